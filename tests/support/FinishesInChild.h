#pragma once

#include "platform/ReleaseThread.h"

#include <cstdio>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fixtures {

// Runs `body` in a forked child that an alarm ends after `seconds`, so a body that waits for ever (an
// open of a named pipe that no writer answers) fails the test instead of hanging the test program.
// The child prints its own failed expectations; they fail the test through its exit status.
// The child has none of the process's other threads: the release thread is idle first, so none of
// its locks is held at the fork.
inline void expectFinishesInChild(const std::function<void()>& body, unsigned seconds = 10)
{
    ReleaseThread::WaitUntilIdle();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(seconds);
        // Only what fails in the child counts: the test may have failed before.
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result.total_part_count();
        body();
        bool failed = false;
        for (int part = before; part < result.total_part_count(); ++part)
            failed = failed || result.GetTestPartResult(part).failed();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(failed ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "waited until the alarm ended it";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "failed in the child (see above)";
}

}  // namespace fixtures
