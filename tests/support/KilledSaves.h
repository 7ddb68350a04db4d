#pragma once
// KillDuringSaves: the crash test of a save path. A forked child saves over and over (rounds 0, 1, 2, ...)
// and is killed with SIGKILL at an assorted moment, `kills` times in a row; after each kill `check` looks at
// what the killed child left on disk. Half the kills first wait until the child has completed a save (it
// reports each one down a pipe), so most of them land in the middle of a later save rather than before the
// first; `check` is told whether any save has completed so far. The delays come from a random seed, shown
// with any failure. A save that fails in the child fails the test. Stops at the first fatal failure.
// Returns whether any save completed at all. The child never returns into the test framework.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include <gtest/gtest.h>

namespace testsupport {

inline bool KillDuringSaves(int kills, const std::function<bool(int round)>& save,
                            const std::function<void(int kill, bool anySaveCompleted)>& check) {
    std::random_device seedSource;
    const unsigned seed = seedSource();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 8000);

    bool anySaveCompleted = false;
    for (int kill = 0; kill < kills; ++kill) {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        if (::testing::Test::HasFailure()) return anySaveCompleted;
        const pid_t pid = ::fork();
        EXPECT_GE(pid, 0);
        if (pid < 0) return anySaveCompleted;
        if (pid == 0) {
            ::close(fds[0]);
            ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
            for (int round = 0;; ++round) {
                if (!save(round)) ::_exit(2);
                ssize_t ignored = ::write(fds[1], "s", 1);  // one byte per completed save
                (void)ignored;
            }
        }
        ::close(fds[1]);
        if (kill % 2 == 1) {
            pollfd ready{fds[0], POLLIN, 0};
            ::poll(&ready, 1, 20'000);
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child's save failed";

        char buffer[256];
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        if (::read(fds[0], buffer, sizeof buffer) > 0) anySaveCompleted = true;
        ::close(fds[0]);

        check(kill, anySaveCompleted);
        if (::testing::Test::HasFatalFailure()) return anySaveCompleted;
    }
    return anySaveCompleted;
}

}  // namespace testsupport
