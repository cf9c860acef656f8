/*
 * Runs an action through a single-shot timer that restarts itself while a modal window is open.
 * Run and RunLater share that timer, so the action runs once no modal window is open.
 */
#include "platform/widgets/WhenNoModalWindow.h"

#include <QApplication>
#include <QTimer>

WhenNoModalWindow::WhenNoModalWindow(QObject* owner, std::chrono::milliseconds interval, std::function<void()> action,
                                     const QString& timerName)
    : QObject(owner),
      timer_(new QTimer(this)),
      action_(std::move(action))
{
    timer_->setObjectName(timerName);
    timer_->setSingleShot(true);
    timer_->setInterval(interval);
    connect(timer_, &QTimer::timeout, this, &WhenNoModalWindow::Run);
}

void WhenNoModalWindow::Run()
{
    if (QApplication::activeModalWidget() != nullptr) {
        timer_->start();
        return;
    }
    // Due now: a wait begun before ends here.
    timer_->stop();
    action_();
}

void WhenNoModalWindow::RunLater()
{
    timer_->start();
}
