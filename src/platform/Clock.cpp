#include "platform/Clock.h"

#include <QElapsedTimer>

namespace {

class SystemClock : public Clock
{
public:
    SystemClock() { timer_.start(); }
    qint64 msecsSinceStart() const override { return timer_.elapsed(); }
    QDateTime localNow() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer timer_;
};

}  // namespace

const Clock& Clock::system()
{
    // Never destroyed: the process may end with exit() (a connection it cannot go on without broke)
    // while a job's worker still reads the time, after the destructors of statics have run.
    static const SystemClock* const clock = new SystemClock;
    return *clock;
}
