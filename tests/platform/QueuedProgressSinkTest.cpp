#include "platform/QueuedProgressSink.h"

#include "support/ThreadRecordingSink.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The worker's updates reach the target on the user-interface thread while the worker still
// runs, each hand-over ordered for ThreadSanitizer (scripts/test-threads runs this test there).
TEST(QueuedProgressSink, AWorkersUpdatesArriveOnTheUserInterfaceThreadAsTheyCome)
{
    for (int round = 0; round < 50; ++round) {
        ThreadRecordingSink target;
        QueuedProgressSink queued(target);
        std::atomic<bool> done = false;
        std::thread worker([&] {
            queued.setRange(0, 1000);
            for (int position = 1; position <= 1000; ++position) {
                queued.setPosition(position);
                if (position % 100 == 0)
                    queued.setText(QString("Eintrag %1").arg(position));
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents();
        worker.join();
        queued.flush();
        EXPECT_FALSE(target.offThread);
        ASSERT_FALSE(target.lines.isEmpty());
        EXPECT_EQ(target.lines.first(), "range 0-1000");
        EXPECT_TRUE(target.lines.contains("pos 1000"));
        EXPECT_EQ(target.lines.last(), "Eintrag 1000");
    }
}

}  // namespace
