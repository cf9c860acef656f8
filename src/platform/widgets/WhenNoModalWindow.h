#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

// An action that waits until no modal window is open: one that shows windows or ends them (the close
// of the program, the starts another copy handed over, the main window hiding in the tray) must not
// run inside a modal window, which the user answers first. Qt tells no one when the last modal window
// has closed, so while one is open it looks again every interval.
class WhenNoModalWindow : public QObject
{
    Q_OBJECT
public:
    // `timerName` names the timer that looks again, for a test to watch it come due.
    WhenNoModalWindow(QObject* owner, std::chrono::milliseconds interval, std::function<void()> action,
                      const QString& timerName = QString());

    // The action now when no modal window is open, else once none is.
    void Run();
    // The action one interval from now, or once no modal window is open after that.
    void RunLater();

private:
    QTimer* timer_;
    std::function<void()> action_;
};
