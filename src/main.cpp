// Brakk: the game program. Configuration is the data files and saved settings; the command line
// only asks for help or the version.
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/FilePreferenceStore.h"

namespace {

eng::Engine* running = nullptr;
void OnSignal(int) {
    if (running) running->Quit();
}

constexpr const char* kUsage =
    "Usage: brakk [--help | --version]\n"
    "Starts the game. Its settings come from its data files and the saved preferences.\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n";

// The exit code when the command line ends the program before the game starts.
std::optional<int> ReadCommandLine(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    auto is = [](std::string_view word, const char* shortForm, const char* longForm) {
        return word == shortForm || word == longForm;
    };
    const std::string_view first = argv[1];
    const bool help = is(first, "-h", "--help"), version = is(first, "-V", "--version");
    if (argc == 2 && help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && version) {
        std::printf("brakk %s\n", eng::Application::version().c_str());
        return 0;
    }
    std::fprintf(stderr, "brakk: unknown option '%s'\n%s", help || version ? argv[2] : argv[1], kUsage);
    return 2;
}

// Beside the preference store, so a player who reports a problem finds both in one place.
void OpenLogFile() {
    auto store = eng::FilePreferenceStore::DefaultPath("brakk");
    if (!store.empty()) eng::Log::SetFile(store.replace_filename("brakk.log"));
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = ReadCommandLine(argc, argv)) return *code;
    OpenLogFile();
    try {
        eng::EngineConfig config;
        config.headless = false;
        config.fixedFrameTime = 0;
        // On the heap: in the browser the frame loop goes on after main's stack is gone.
        auto engine = std::make_unique<eng::Engine>(config);
        running = engine.get();
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        int code = engine->scenes().LoadScene("StartUp") ? engine->Run() : 1;
        running = nullptr;
        return code;
    } catch (const std::exception& e) {
        // Without a window or GL 3.3 there is nowhere else to say it.
        running = nullptr;
        eng::Log::Error(e.what());
        return 1;
    }
}
