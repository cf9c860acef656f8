#pragma once

#include <QDateTime>

// Time as the program sees it; tests inject a ManualClock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 msecsSinceStart() const = 0;
    virtual QDateTime localNow() const = 0;

    // The real clock, started with the program.
    static const Clock& system();
};
