#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

// An action that waits until the program is between commands: no modal window is open, and no
// command is in progress beneath the event loop that would run it. One that shows windows or ends
// them (the close of the program, the starts another copy handed over, the main window hiding in the
// tray) must not run inside a modal window, which the user answers first, nor inside a command that
// has not finished: a box is answered and hidden while its own event loop still runs, and the
// command that asked makes its change only once that loop has returned. Qt tells no one when either
// is over, so the action looks again every interval, from a timer: it never waits in a loop of its
// own above the command's.
class BetweenCommands : public QObject
{
    Q_OBJECT
public:
    // `timerName` names the timer that looks again, for a test to watch it come due.
    BetweenCommands(QObject* owner, std::chrono::milliseconds interval, std::function<void()> action,
                    const QString& timerName = QString());

    // The action now when the program is between commands, else once it is.
    void Run();
    // The action one interval from now, or once the program is between commands after that.
    void RunLater();

    // Whether the program is between commands: no modal window is open, and the event loop that
    // dispatches now is the program's own (no local one runs above it: a modal window's, a wait for a
    // worker, a menu's).
    [[nodiscard]] static bool Now();

    // Marks the program's own event loop while it lives, made just before that loop runs. Without
    // one the outermost level counts as the program's loop (tests that run the windows by hand).
    class ProgramLoop
    {
    public:
        ProgramLoop();
        ~ProgramLoop();
        ProgramLoop(const ProgramLoop&) = delete;
        ProgramLoop& operator=(const ProgramLoop&) = delete;

    private:
        int previousLevel_;
    };

private:
    static inline int programLoopLevel_ = 0;

    QTimer* timer_;
    std::function<void()> action_;
};
