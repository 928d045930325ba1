/*
 * Starts the program at BRAKK_GAME_PROGRAM with a rebuilt environment and its two output streams
 * sent to temporary files, polls until it ends or the time limit passes, then reads the files back
 * and deletes them. Output goes through files because the parent reads only after the end: a full
 * pipe would block the child meanwhile.
 */
#include "main/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace brakk::test {

namespace {

std::string ReadAndRemove(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    in.close();
    std::filesystem::remove(path);
    return s.str();
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment, int secondsAllowed) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // "DISPLAY=:0" is looked up as "DISPLAY". Names to be set are dropped here as well, so
        // that each appears once, with its new value.
        if (!environment.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        if (value) env.push_back(name + "=" + *value);
    std::vector<char*> envp, argv;
    // The pointers lead into the strings of env, so they are taken only once env has stopped
    // growing; the list must end in a null pointer.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = BRAKK_GAME_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> args = arguments;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto base = std::filesystem::temp_directory_path() / ("brakk-run-" + std::to_string(getpid()));
    const std::string outPath = base.string() + ".out", errPath = base.string() + ".err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Runs in one process share these names, so truncating keeps an earlier run's output out.
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ProgramResult result;
    int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0) {
        result.err = std::string("cannot start ") + program + ": " + std::strerror(spawned);
        return result;
    }
    // A safety limit for a program that does not end, not a measure of its speed.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(secondsAllowed);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid, SIGKILL);
            // The killed child must still be waited for, or it would stay behind as a zombie; -1
            // then marks the run as having no exit code.
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A program ended by a signal of its own leaves exitCode empty too.
    if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadAndRemove(outPath);
    result.err = ReadAndRemove(errPath);
    return result;
}

}  // namespace brakk::test
