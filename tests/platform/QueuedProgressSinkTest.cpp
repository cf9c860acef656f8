#include "platform/QueuedProgressSink.h"

#include "support/ThreadRecordingSink.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Long enough for a loaded machine; a test whose updates never come fails instead of hanging.
constexpr int kWaitLimitMs = 60000;

// The worker's updates reach the target on the user-interface thread in the order they were
// made, each while the worker still runs: after each step the worker waits until the test has
// seen that step arrive. Each hand-over is ordered for ThreadSanitizer (scripts/test-threads
// runs this test there).
TEST(QueuedProgressSink, AWorkersUpdatesArriveOnTheUserInterfaceThreadAsTheyCome)
{
    constexpr int kSteps = 20;
    ThreadRecordingSink target;
    QueuedProgressSink queued(target);
    QSemaphore seen;
    std::atomic<bool> ended = false;
    std::thread worker([&] {
        queued.setRange(0, kSteps);
        for (int step = 1; step <= kSteps; ++step) {
            queued.setPosition(step);
            queued.setText(QString("Eintrag %1").arg(step));
            if (!seen.tryAcquire(1, kWaitLimitMs))
                break;
        }
        ended = true;
    });
    QStringList expected{QString("range 0-%1").arg(kSteps)};
    for (int step = 1; step <= kSteps; ++step) {
        expected << QString("pos %1").arg(step) << QString("Eintrag %1").arg(step);
        const bool arrived = QTest::qWaitFor([&] { return target.lines.size() >= expected.size(); }, kWaitLimitMs);
        EXPECT_TRUE(arrived) << "step " << step << " never arrived";
        EXPECT_FALSE(ended) << "step " << step << " arrived only once the worker had ended";
        seen.release();
        if (!arrived)
            break;
    }
    worker.join();
    EXPECT_FALSE(target.offThread);
    EXPECT_EQ(target.lines, expected);
}

// Updates made faster than the user-interface thread takes them are merged: it is handed the
// newest range, position and text once.
TEST(QueuedProgressSink, UpdatesMadeBeforeTheUserInterfaceThreadLooksArriveMergedIntoTheNewest)
{
    ThreadRecordingSink target;
    QueuedProgressSink queued(target);
    std::thread worker([&] {
        queued.setRange(0, 1000);
        for (int position = 1; position <= 1000; ++position) {
            queued.setPosition(position);
            if (position % 100 == 0)
                queued.setText(QString("Eintrag %1").arg(position));
        }
    });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(target.offThread);
    EXPECT_EQ(target.lines, QStringList({"range 0-1000", "pos 1000", "Eintrag 1000"}));
}

}  // namespace
