/*
 * Checks that ReleaseThread::Drop hands objects to a thread of its own that destroys them in the
 * order they came. It also checks that WaitUntilIdle waits until that thread is done. Witness
 * records each destruction with its number and thread.
 */
#include "platform/ReleaseThread.h"
#include "support/HeldReleases.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Notes on which thread and in which order the objects handed over are destroyed.
struct Witness {
    struct Log {
        std::mutex mutex;
        std::vector<std::pair<int, std::thread::id>> destroyed;
    };
    Witness(Log& log, int number) : log(&log), number(number) {}
    // Moving clears the source's log, so the temporaries passed to Drop log nothing and each
    // number is logged once, by the object finally destroyed.
    Witness(Witness&& other) noexcept : log(std::exchange(other.log, nullptr)), number(other.number) {}
    ~Witness()
    {
        if (!log)
            return;
        const std::lock_guard lock(log->mutex);
        log->destroyed.emplace_back(number, std::this_thread::get_id());
    }
    Log* log;
    int number;
};

TEST(ReleaseThread, DestroysWhatIsHandedOverOnItsOwnThreadInOrder)
{
    Witness::Log log;
    ReleaseThread::Drop(Witness(log, 1));
    ReleaseThread::Drop(Witness(log, 2));
    ReleaseThread::WaitUntilIdle();
    ASSERT_EQ(log.destroyed.size(), 2u);
    EXPECT_EQ(log.destroyed[0].first, 1);
    EXPECT_EQ(log.destroyed[1].first, 2);
    EXPECT_NE(log.destroyed[0].second, std::this_thread::get_id());
}

TEST(ReleaseThread, TheCallerGoesOnWhileTheReleaseThreadIsBusy)
{
    HeldReleases releases;
    Witness::Log log;
    ReleaseThread::Drop(Witness(log, 1));
    {
        // Read under the lock, since the release thread writes the same log.
        const std::lock_guard lock(log.mutex);
        EXPECT_TRUE(log.destroyed.empty());
    }
    releases.open();
    ReleaseThread::WaitUntilIdle();
    EXPECT_EQ(log.destroyed.size(), 1u);
}

}  // namespace
