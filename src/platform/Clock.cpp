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
    static const SystemClock clock;
    return clock;
}
