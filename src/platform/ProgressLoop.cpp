/*
 * Sets the sink's range once at construction. Each itemDone then reads the clock at a stride that
 * widens while readings come fast, refreshes the time estimate and, when due, sends the bar
 * position and the filled-in text. The estimate extrapolates the whole run from the share of items
 * done; the time left is that total minus the elapsed time.
 */
#include "platform/ProgressLoop.h"

#include "platform/ProgressSink.h"

#include <algorithm>
#include <cmath>

ProgressLoop::ProgressLoop(ProgressSink* sink, qint64 items, BarRange range, const Clock& clock)
    : sink_(sink),
      items_(std::max<qint64>(items, 0)),
      range_(range),
      clock_(clock),
      startMsecs_(clock.msecsSinceStart())
{
    if (!sink_)
        return;
    // Per-item bars end at items - 1, so an empty or one-item loop gets a range of 0 to 0.
    const qint64 maximum = range_ == BarRange::Scaled ? kScaledMaximum : std::max<qint64>(items_ - 1, 0);
    sink_->setRange(0, int(std::min<qint64>(maximum, INT_MAX)));
    sink_->setPosition(0);
}

void ProgressLoop::itemDone(qint64 k, qint64 shownTotal, QStringView textTemplate)
{
    // Loops over 100,000 items call this for each, faster than the clock moves: while readings
    // come less than a millisecond apart, the clock is read only every few items (the first and
    // the last item always). Nothing is sent between readings, so the texts stay the same.
    if (k < shownTotal && lastReadItem_ >= 0 && k - lastReadItem_ < readStride_)
        return;
    const qint64 now = clock_.msecsSinceStart();
    // A reading less than a millisecond after the last one doubles the stride (1, 2, 4, up to 64);
    // a slower reading resets it to 1.
    readStride_ = now - lastReadMsecs_ < 1 ? std::min(readStride_ * 2, kMaximumReadStride) : 1;
    lastReadItem_ = k;
    lastReadMsecs_ = now;
    updateEstimate(k, shownTotal, now);
    if (!sink_)
        return;
    // An update is due on the first send, on the last item, or 40 ms or more after the last send.
    const bool due = lastSentMsecs_ < 0 || k >= shownTotal || now - lastSentMsecs_ >= kMinimumUpdateMsecs;
    if (!due)
        return;
    lastSentMsecs_ = now;
    sink_->setPosition(barPosition(k));
    QString text = textTemplate.toString();
    text.replace(QLatin1String("%1"), QString::number(k));
    text.replace(QLatin1String("%2"), QString::number(shownTotal));
    text.replace(QLatin1String("%3"), formatRemaining(remainingSeconds()));
    sink_->setText(text);
}

void ProgressLoop::updateEstimate(qint64 k, qint64 shownTotal, qint64 nowMsecs)
{
    elapsedSeconds_ = double(nowMsecs - startMsecs_) / 1000.0;
    if (elapsedSeconds_ > 0 && elapsedSeconds_ != lastElapsedSeconds_ && shownTotal > 0) {
        // Here k - 1 items count as done: item 11 of 100 after 2 s gives 0.1 and an estimated
        // total of 20 s. Item 1 gives 0 and leaves the old estimate.
        const double partDone = double(k - 1) / double(shownTotal);
        if (partDone > 0)
            estimatedTotalSeconds_ = elapsedSeconds_ / partDone;
        lastElapsedSeconds_ = elapsedSeconds_;
    }
}

double ProgressLoop::remainingSeconds() const
{
    return std::max(0.0, estimatedTotalSeconds_ - elapsedSeconds_);
}

int ProgressLoop::barPosition(qint64 k) const
{
    const qint64 done = std::clamp<qint64>(k, 0, items_);
    if (range_ == BarRange::PerItem)
        return int(std::min<qint64>(done, std::max<qint64>(items_ - 1, 0)));
    // Example: item 5 of 10 gives 5 * 65000 / 10 = 32500; a loop with no items shows the bar full.
    return items_ == 0 ? kScaledMaximum : int(done * kScaledMaximum / items_);
}

QString ProgressLoop::formatRemaining(double seconds)
{
    const auto whole = seconds > 0 ? qint64(std::trunc(seconds)) : 0;
    return QString::asprintf("%d:%02d", int(whole / 60), int(whole % 60));
}
