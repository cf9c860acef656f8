/*
 * Keeps one shared record of the open listing windows and a single-shot timer. When the last
 * window ends, the timer starts, and its timeout gives the freed heap back through the set
 * function or HeapPolicy::ReturnFreed. Opening a window stops a waiting timer. The timer is made
 * on demand as a child of the application object, so without an application the heap goes back at
 * once.
 */
#include "platform/IdleHeapReturn.h"

#include "platform/HeapPolicy.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <utility>

namespace {

struct State {
    QSet<const void*> open;  // the listing windows open now
    QPointer<QTimer> timer;  // made with the application, which ends it
    std::chrono::milliseconds idle = IdleHeapReturn::kIdleTime;
    std::function<void()> giveBack;
};

State& state()
{
    // A function-local static: it is made on first use, and every call shares it.
    static State shared;
    return shared;
}

void giveBack()
{
    if (state().giveBack)
        state().giveBack();
    else
        HeapPolicy::ReturnFreed();
}

QTimer* timer()
{
    State& s = state();
    // QPointer turns null once the application deletes the timer, so a later call makes a new
    // timer if an application exists then.
    if (s.timer.isNull() && QCoreApplication::instance() != nullptr) {
        s.timer = new QTimer(QCoreApplication::instance());
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, giveBack);
    }
    return s.timer;
}

}  // namespace

void IdleHeapReturn::Opening(const void* window)
{
    state().open.insert(window);
    if (QTimer* waiting = state().timer)
        waiting->stop();
}

void IdleHeapReturn::Ended(const void* window)
{
    State& s = state();
    // Returns early for a window not in the set, and while any other window is still open.
    if (!s.open.remove(window) || !s.open.isEmpty())
        return;
    if (QTimer* wait = timer())
        wait->start(s.idle);
    else
        giveBack();  // no event loop to wait in
}

bool IdleHeapReturn::IsPending()
{
    const QTimer* waiting = state().timer;
    return waiting != nullptr && waiting->isActive();
}

std::chrono::milliseconds IdleHeapReturn::SetIdleTime(std::chrono::milliseconds idle)
{
    if (IsPending())
        state().timer->start(idle);
    return std::exchange(state().idle, idle);
}

std::function<void()> IdleHeapReturn::SetReturn(std::function<void()> giveBack)
{
    return std::exchange(state().giveBack, std::move(giveBack));
}
