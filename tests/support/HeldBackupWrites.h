#pragma once

#include "services/CardIndexWriter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Holds the writes it is given until the test opens it (or, for a held write, until the writer
// stops it), then writes the real bytes. It notes each write's description and how it ended.
class HeldBackupWrites
{
public:
    enum class Hold {
        UntilOpened,
        UntilStopped
    };

    CardIndexWriter::Producer producer(Hold hold)
    {
        return [this, hold](const CardIndexSnapshot& snapshot, QIODevice& device, const std::atomic<bool>& stop) {
            {
                std::unique_lock lock(mutex_);
                ++entered_;
                changed_.notify_all();
            }
            if (hold == Hold::UntilStopped && entered_ == 1) {
                stop.wait(false);
                noteEnd(snapshot, "stopped");
                return false;
            }
            {
                std::unique_lock lock(mutex_);
                // A bound, so a test whose writer never lets go fails instead of hanging.
                if (!changed_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; }))
                    return false;
            }
            const bool written = snapshot.WriteTo(device, &stop);
            noteEnd(snapshot, written ? "written" : "failed");
            return written && !failing_;
        };
    }

    void waitUntilEntered(int writes)
    {
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(changed_.wait_for(lock, std::chrono::seconds(60), [&] { return entered_ >= writes; }));
    }
    // How many writes have begun, without waiting (for a thread that must keep its events going).
    int entered() const
    {
        const std::lock_guard lock(mutex_);
        return entered_;
    }
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void failFromNowOn() { failing_ = true; }
    QStringList ends() const
    {
        const std::lock_guard lock(mutex_);
        return ends_;
    }

private:
    void noteEnd(const CardIndexSnapshot& snapshot, const char* how)
    {
        const std::lock_guard lock(mutex_);
        ends_ << snapshot.description + u':' + QString::fromLatin1(how);
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
    std::atomic<bool> failing_ = false;
    QStringList ends_;
};
