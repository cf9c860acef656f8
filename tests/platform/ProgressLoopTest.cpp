/*
 * Checks that ProgressLoop turns each finished item into a bar position and a text with an
 * estimate of the time left, reading time from a ManualClock that the test advances by hand.
 * RecordingSink stands in for the progress display. With a Scaled range the bar spans 0 to 65000
 * whatever the item count; with a PerItem range it has one step per item. Texts are held back when
 * items finish faster than the loop passes them on.
 */
#include "platform/ProgressLoop.h"
#include "platform/ManualClock.h"
#include "platform/ProgressSink.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Fields start at -1 so a value the loop never set stays visible. Each text is appended rather
// than replaced, so a test can count how many updates got through.
struct RecordingSink : ProgressSink {
    int minimum = -1, maximum = -1, position = -1;
    QStringList texts;
    void setRange(int lo, int hi) override
    {
        minimum = lo;
        maximum = hi;
    }
    void setPosition(int p) override { position = p; }
    void setText(const QString& t) override { texts << t; }
};

constexpr char16_t kTemplate[] = u"Verschiebe Eintrag %1 von %2... Restdauer noch ca. %3";

TEST(ProgressLoop, EstimatesTheTimeLeftFromThePartDone)
{
    ManualClock clock;
    RecordingSink sink;
    ProgressLoop loop(&sink, 4, ProgressLoop::BarRange::Scaled, clock);
    // A Scaled bar gets the fixed range 65000 here, not one step for each of the 4 items.
    EXPECT_EQ(sink.maximum, 65000);
    for (int k = 1; k <= 4; ++k) {
        clock.advance(30000);  // 30 s an item
        loop.itemDone(k, 4, kTemplate);
    }
    // After item 2: 60 s for 1/4 done -> 240 s total, 180 s left; after item 4: 120 s for 3/4 -> 40 s left.
    ASSERT_EQ(sink.texts.size(), 4);
    // After the first item nothing is yet counted as done, so no estimate is made and the time
    // left reads 0:00.
    EXPECT_EQ(sink.texts[0], QString("Verschiebe Eintrag 1 von 4... Restdauer noch ca. 0:00"));
    EXPECT_EQ(sink.texts[1], QString("Verschiebe Eintrag 2 von 4... Restdauer noch ca. 3:00"));
    EXPECT_EQ(sink.texts[3], QString("Verschiebe Eintrag 4 von 4... Restdauer noch ca. 0:40"));
    EXPECT_EQ(sink.position, 65000);
}

TEST(ProgressLoop, NeverNegativeNeverDividesByZero)
{
    ManualClock clock;
    RecordingSink sink;
    ProgressLoop empty(&sink, 0, ProgressLoop::BarRange::Scaled, clock);
    empty.itemDone(1, 0, u"%3");
    EXPECT_EQ(sink.texts.last(), QString("0:00"));

    ProgressLoop slowStart(&sink, 2, ProgressLoop::BarRange::Scaled, clock);
    clock.advance(10000);
    slowStart.itemDone(1, 2, u"%3");  // no estimate yet after 10 s: 0:00, not 0:-10
    EXPECT_EQ(sink.texts.last(), QString("0:00"));
    EXPECT_EQ(ProgressLoop::formatRemaining(-5), QString("0:00"));
    // 3599.9 gives 59:59, not 60:00: the seconds are cut off rather than rounded.
    EXPECT_EQ(ProgressLoop::formatRemaining(3599.9), QString("59:59"));
}

TEST(ProgressLoop, BarMovesWithMoreItemsThanBarSteps)
{
    ManualClock clock;
    RecordingSink sink;
    ProgressLoop loop(&sink, 100000, ProgressLoop::BarRange::Scaled, clock);
    clock.advance(1000);
    loop.itemDone(50000, 100000, u"%1");
    // Item 50000 of 100000 maps to 32500, half of the 65000 steps, so the bar moves even when
    // items outnumber its steps.
    EXPECT_EQ(sink.position, 32500);
}

TEST(ProgressLoop, PerItemRangeAndThrottledUpdates)
{
    ManualClock clock;
    RecordingSink sink;
    ProgressLoop loop(&sink, 1000, ProgressLoop::BarRange::PerItem, clock);
    // A PerItem bar spans one step per item: 0 to 999 for 1000 items.
    EXPECT_EQ(sink.maximum, 999);
    for (int k = 1; k <= 1000; ++k) {
        clock.advance(1);  // a millisecond an item: one update every 40 items at most
        loop.itemDone(k, 1000, u"%1");
    }
    // 1000 items at 1 ms each leave room for about 25 held-back updates, plus the first and the
    // last item, which are both shown.
    EXPECT_LE(sink.texts.size(), 27);
    EXPECT_EQ(sink.texts.first(), QString("1"));
    EXPECT_EQ(sink.texts.last(), QString("1000"));
    EXPECT_EQ(sink.position, 999);
}

}  // namespace
