#pragma once

#include "platform/WThread.h"

#include <QList>
#include <QPointer>

#include <functional>

class ProgressSink;
class QProgressBar;
class QWidget;

// Builds a list window's contents on the window's own worker thread. The body computes plain
// values and reports progress through the sink it gets (queued to the window's bar); it never
// touches a widget: the window fills its controls after Run returns. Meanwhile the window's
// controls take no input and the window refuses to close (IsBusy).
class ListWorker
{
public:
    using Body = std::function<void(ProgressSink& progress)>;

    ListWorker() = default;

    // The window whose controls are held off and the bar that shows the progress (shown while
    // the body runs).
    void SetWindow(QWidget* window, QProgressBar* bar);
    // Runs `body` to its end (on the calling thread when no thread could start).
    void Run(const Body& body);
    bool IsBusy() const { return busy_; }
    // True while any list window builds (on the user-interface thread): such a window cannot close
    // before its build is over, so the end of the program waits for it.
    static bool AnyBusy() { return running_ > 0; }

    // Tests only: runs on the worker thread before every body, so a test can hold a build.
    using Gate = std::function<void()>;
    [[nodiscard]] static Gate SetGate(Gate gate);

private:
    void HoldInput(bool hold);
    void GiveBackFocus();

    QPointer<QWidget> window_;
    QPointer<QProgressBar> bar_;
    WThread thread_;
    bool busy_ = false;
    QList<std::pair<QPointer<QWidget>, bool>> held_;
    static inline int running_ = 0;
    QPointer<QWidget> focus_;  // the control that had the keyboard when the input was held
};
