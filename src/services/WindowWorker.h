#pragma once

#include "platform/WThread.h"

#include <QList>
#include <QPointer>

#include <atomic>
#include <functional>

class ProgressSink;
class QAbstractButton;
class QProgressBar;
class QWidget;

// Runs a window's long work (a list's build, an export) on the window's own worker thread. The
// body works on what it was handed (its own copy of the entries, never the live card index),
// reports progress through the sink it gets (queued to the window's bar) and never touches a
// widget: the window fills its controls after Run returns. Meanwhile the window's controls take
// no input, except its stop button, and the window refuses to close (IsBusy).
class WindowWorker
{
public:
    using Body = std::function<void(ProgressSink& progress)>;

    WindowWorker() = default;

    // The window whose controls are held off, the bar that shows the progress (shown while the
    // body runs) and the button that stays usable to stop the body (may be null).
    void SetWindow(QWidget* window, QProgressBar* bar, QAbstractButton* stopButton = nullptr);
    // Runs `body` to its end (on the calling thread when no thread could start).
    void Run(const Body& body);
    bool IsBusy() const { return busy_; }
    // True while any window's worker runs (on the user-interface thread): such a window cannot close
    // before its work is over, so the end of the program waits for it.
    static bool AnyBusy() { return running_ > 0; }

    // The stop button's handler: the body sees StopFlag set and ends early.
    void RequestStop() { stop_.store(true, std::memory_order_relaxed); }
    // Set once a stop was asked during the last Run; the body tests it between its steps.
    const std::atomic<bool>& StopFlag() const { return stop_; }
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }

    // Tests only: runs on the worker thread before every body, so a test can hold a body.
    using Gate = std::function<void()>;
    [[nodiscard]] static Gate SetGate(Gate gate);

private:
    void HoldInput(bool hold);
    void GiveBackFocus();

    QPointer<QWidget> window_;
    QPointer<QProgressBar> bar_;
    QPointer<QAbstractButton> stopButton_;
    WThread thread_;
    bool busy_ = false;
    std::atomic<bool> stop_{false};
    QList<std::pair<QPointer<QWidget>, bool>> held_;
    static inline int running_ = 0;
    QPointer<QWidget> focus_;  // the control that had the keyboard when the input was held
};
