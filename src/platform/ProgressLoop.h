#pragma once

#include "platform/Clock.h"

#include <QString>

class ProgressSink;

// The progress idiom of every long loop: a bar, a text ending in the estimated time left
// ("m:ss"), and the estimate itself. Updates reach the sink at most about 25 times a second
// (the first and the last item always), so loops over 100,000 items stay cheap.
class ProgressLoop
{
public:
    enum class BarRange {
        Scaled,   // 0 to 65000, as the card index's own loops show it
        PerItem,  // 0 to items - 1
    };

    static constexpr int kScaledMaximum = 65000;
    static constexpr qint64 kMinimumUpdateMsecs = 40;

    // Sets the bar up for `items` items and starts the clock. `sink` may be null.
    ProgressLoop(ProgressSink* sink, qint64 items, BarRange range, const Clock& clock = Clock::system());

    // After item k (1-based) of the N shown in the text: moves the bar and sets the text,
    // in which %1 stands for k, %2 for N and %3 for the time left.
    void itemDone(qint64 k, qint64 shownTotal, QStringView textTemplate);

    // Seconds left by the estimate after the last itemDone; never negative.
    double remainingSeconds() const;

    // "%d:%02d" of whole minutes and seconds; negative input shows as 0:00.
    [[nodiscard]] static QString formatRemaining(double seconds);

private:
    void updateEstimate(qint64 k, qint64 shownTotal, qint64 nowMsecs);
    int barPosition(qint64 k) const;

    ProgressSink* sink_;
    qint64 items_;
    BarRange range_;
    const Clock& clock_;
    qint64 startMsecs_;
    qint64 lastSentMsecs_ = -1;
    static constexpr qint64 kMaximumReadStride = 64;
    qint64 readStride_ = 1;
    qint64 lastReadItem_ = -1;
    qint64 lastReadMsecs_ = -1;
    double elapsedSeconds_ = 0;
    double lastElapsedSeconds_ = 0;
    double estimatedTotalSeconds_ = 0;
};
