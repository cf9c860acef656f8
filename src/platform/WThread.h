#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class ProgressSink;
class QEventLoop;
class QThread;

// One worker thread for a long operation. The user-interface thread waits for it in a local
// event loop, so windows keep repainting and buttons keep working meanwhile.
class WThread
{
public:
    WThread();
    virtual ~WThread();
    WThread(const WThread&) = delete;
    WThread& operator=(const WThread&) = delete;

    // Runs `body` on a new thread. False when no thread could be started (the body never runs).
    // Call from the user-interface thread; a running thread must have been waited for first.
    [[nodiscard]] virtual bool Start(std::function<void()> body);
    // Returns when the body has ended; events are dispatched meanwhile. No time limit.
    void Wait();
    // Runs `body` to its end on a new thread and waits as Wait does; the body's progress reaches
    // `progress` (a sink of the user-interface thread) queued. Without a thread the body runs
    // here, reporting to `progress` directly.
    void RunReporting(const std::function<void(ProgressSink& progress)>& body, ProgressSink& progress);
    bool IsRunning() const;

    static void Sleep(int msecs);

private:
    std::unique_ptr<QThread> thread_;
    // Lives on the user-interface thread: the end of the worker reaches the wait through it.
    std::unique_ptr<QObject> relay_;
    QEventLoop* waitLoop_ = nullptr;
    bool ended_ = true;
    // Set by the worker as its body ends, read after the wait: the body's writes are seen through
    // it by tools that cannot see into Qt's own thread end (ThreadSanitizer).
    std::atomic<bool> bodyEnded_{false};
};
