#pragma once
// Child processes killed part-way through what they do (writes cut off at a random moment).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace brakk::test {

// Runs body in a forked child, which ends without the parent's exit handlers.
template <class Body>
pid_t ForkRunning(Body body) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    try {
        body();
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

// True when the child was still running and the kill ended it.
inline bool KillAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace brakk::test
