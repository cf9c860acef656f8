#pragma once

#include "platform/Clock.h"

#include <atomic>

// A clock that moves only when told to: for tests of estimates, stamps and throttling.
class ManualClock : public Clock
{
public:
    explicit ManualClock(QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(9, 30))) : now_(std::move(now)) {}

    qint64 msecsSinceStart() const override { return msecs_; }
    QDateTime localNow() const override { return now_.addMSecs(msecs_); }

    void advance(qint64 msecs) { msecs_ += msecs; }
    void setNow(const QDateTime& now)
    {
        now_ = now;
        msecs_ = 0;
    }

private:
    QDateTime now_;
    std::atomic<qint64> msecs_ = 0;
};
