/*
 * A single releaser for the whole process holds a queue of shared pointers. Its thread, started by
 * the first post, pops each pointer and drops the queue's reference outside the lock, so the
 * destruction runs there. waitUntilIdle blocks until the queue is empty and nothing is being
 * released.
 */
#include "platform/ReleaseThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// The one release thread of the process, started with the first structure handed over. It ends
// with the process's static objects, after destroying what is still waiting.
class Releaser
{
public:
    ~Releaser()
    {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        arrived_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void post(std::shared_ptr<void> held)
    {
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(held));
            // The thread is started under the mutex, so two posts that both come first cannot each
            // start one.
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
        }
        arrived_.notify_one();
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex_);
        // releasing_ counts as well: the queue is already empty while its last object is still
        // being destroyed.
        idle_.wait(lock, [this] { return waiting_.empty() && !releasing_; });
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            arrived_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
            // If woken by ending_ with an empty queue, the thread returns. If items are left when
            // ending_ is set, they are released first.
            if (waiting_.empty())
                return;
            std::shared_ptr<void> held = std::move(waiting_.front());
            waiting_.pop_front();
            releasing_ = true;
            lock.unlock();
            held.reset();
            lock.lock();
            releasing_ = false;
            if (waiting_.empty())
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<void>> waiting_;
    bool releasing_ = false;
    bool ending_ = false;
    std::thread thread_;
};

Releaser& releaser()
{
    static Releaser instance;
    return instance;
}

}  // namespace

void ReleaseThread::Post(std::shared_ptr<void> held)
{
    releaser().post(std::move(held));
}

void ReleaseThread::WaitUntilIdle()
{
    releaser().waitUntilIdle();
}
