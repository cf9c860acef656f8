/*
 * Runs one worker body at a time on a QThread. A queued finished signal, caught by a relay object
 * on the calling thread, sets ended_ and quits the local event loop that Wait spins. RunReporting
 * combines Start and Wait, running the body inline when no thread starts.
 */
#include "platform/WThread.h"

#include "platform/QueuedProgressSink.h"

#include <QEventLoop>
#include <QThread>

WThread::WThread() = default;

WThread::~WThread()
{
    // Joining here keeps the QThread from being destroyed while its lambda, which captures this,
    // still runs.
    if (thread_)
        thread_->wait();
}

bool WThread::Start(std::function<void()> body)
{
    // Replacing thread_ destroys the old QThread, so it must be joined first.
    if (thread_)
        thread_->wait();
    bodyEnded_.store(false, std::memory_order_relaxed);
    thread_.reset(QThread::create([this, body = std::move(body)] {
        body();
        bodyEnded_.store(true, std::memory_order_release);
    }));
    // A new relay drops the finished connection of any earlier thread together with the old relay.
    relay_ = std::make_unique<QObject>();
    ended_ = false;
    // Queued to this thread, so `ended_` changes only here and a wait cannot miss the end.
    QObject::connect(
        thread_.get(), &QThread::finished, relay_.get(),
        [this] {
            ended_ = true;
            if (waitLoop_)
                waitLoop_->quit();
        },
        Qt::QueuedConnection);
    thread_->start();
    // Neither running nor finished means start failed: all state is cleared and the body never
    // runs.
    if (!thread_->isRunning() && !thread_->isFinished()) {
        ended_ = true;
        relay_.reset();
        thread_.reset();
        return false;
    }
    return true;
}

void WThread::Wait()
{
    if (!thread_)
        return;
    // If the queued end has already arrived, no loop runs; otherwise the finished slot quits this
    // loop.
    if (!ended_) {
        QEventLoop loop;
        waitLoop_ = &loop;
        loop.exec();
        waitLoop_ = nullptr;
    }
    // Joins the thread, which the queued signal alone does not do.
    thread_->wait();
    (void)bodyEnded_.load(std::memory_order_acquire);  // orders the body's writes before ours
}

void WThread::RunReporting(const std::function<void(ProgressSink& progress)>& body, ProgressSink& progress)
{
    QueuedProgressSink queued(progress);
    // flush is called on both paths, after the body has ended.
    if (Start([&] { body(queued); }))
        Wait();
    else
        body(progress);
    queued.flush();
}

bool WThread::IsRunning() const
{
    return thread_ && thread_->isRunning();
}

void WThread::Sleep(int msecs)
{
    QThread::msleep(ulong(msecs));
}
