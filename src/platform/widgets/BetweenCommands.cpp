/*
 * Runs an action after a single-shot delay, but only when no modal widget is open and no event
 * loop deeper than the program's registered one is running. Otherwise the timer restarts and the
 * check repeats after each interval. ProgramLoop records which loop level counts as the program's
 * own.
 */
#include "platform/widgets/BetweenCommands.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

// How many event loops run on this thread now, one inside the other.
int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

}  // namespace

BetweenCommands::BetweenCommands(QObject* owner, std::chrono::milliseconds interval, std::function<void()> action,
                                 const QString& timerName)
    : QObject(owner),
      timer_(new QTimer(this)),
      action_(std::move(action))
{
    timer_->setObjectName(timerName);
    timer_->setSingleShot(true);
    timer_->setInterval(interval);
    connect(timer_, &QTimer::timeout, this, &BetweenCommands::Run);
}

void BetweenCommands::Run()
{
    // While a dialog or a nested loop runs, the action is postponed by one more interval, not
    // dropped.
    if (!Now()) {
        timer_->start();
        return;
    }
    // Due now: a wait begun before ends here.
    timer_->stop();
    action_();
}

void BetweenCommands::RunLater()
{
    timer_->start();
}

bool BetweenCommands::Now()
{
    // loopLevel counts running loops, so a dialog's exec inside the main loop exceeds the
    // program's level.
    return QApplication::activeModalWidget() == nullptr && loopLevel() <= programLoopLevel_;
}

// Sets the program's level to the current level plus one, the loop about to run: from level 0 it
// becomes 1, and the previous value comes back when the guard is destroyed.
BetweenCommands::ProgramLoop::ProgramLoop() : previousLevel_(std::exchange(programLoopLevel_, loopLevel() + 1)) {}

BetweenCommands::ProgramLoop::~ProgramLoop()
{
    programLoopLevel_ = previousLevel_;
}
