#pragma once
// CrashInChild: runs `crash` in a forked child process and waits for the child to end: the signal that
// ended it, 0 when it exited without one (crash returned). The child never returns into the test
// framework. Set up what the child needs (handlers, paths) before the call: after fork, in a process that
// has other threads, the child should do as little as it can. A child still running after the hang guard is
// killed and the test fails.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace testsupport {

inline int CrashInChild(const std::function<void()>& crash, double hangGuardSeconds = 60.0) {
    const pid_t pid = ::fork();
    EXPECT_GE(pid, 0) << "fork failed";
    if (pid < 0) return 0;
    if (pid == 0) {
        crash();
        ::_exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(hangGuardSeconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "the child did not end within the hang guard";
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace testsupport
