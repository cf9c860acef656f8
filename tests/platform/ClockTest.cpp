#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A worker may still read the time while the process ends with exit() and the destructors of
// statics run: the clock is still there for it. An exit handler registered before the clock was
// first used runs after those destructors, as such a worker would.
TEST(ClockDeathTest, TheSystemClockOutlivesTheEndOfTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process of its own, the clock not yet used
    EXPECT_EXIT(
        {
            std::atexit(
                [] { std::fprintf(stderr, "noch %lld\n", Clock::system().msecsSinceStart() >= 0 ? 1LL : 0LL); });
            (void)Clock::system().msecsSinceStart();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "noch 1");
}

}  // namespace
