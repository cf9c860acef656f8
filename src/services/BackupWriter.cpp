/*
 * Runs backup writes on one worker thread started by the first request: request fills the single
 * waiting slot, run moves the job to the running slot and writes it outside the lock, and the
 * snapshot goes as soon as its bytes are made. LetGo, called before entries change in place, drops
 * or stops jobs sharing them and notes their path for Finish. A failure is stored and told once,
 * by a queued deliverFailure or by WaitForWrites.
 */
#include "services/BackupWriter.h"

#include "data/WDaten.h"
#include "platform/AtomicFile.h"
#include "platform/FileExtension.h"
#include "settings/WSettings.h"

#include <QIODevice>

#include <utility>

BackupWriter::BackupWriter()
    : producer_([](const CardIndexSnapshot& snapshot, QIODevice& device, const std::atomic<bool>& stop) {
          return snapshot.WriteTo(device, &stop);
      })
{}

BackupWriter::~BackupWriter()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the worker's wait sees it; the worker still writes a waiting job
        // before it returns, so the join waits for that write.
        ending_ = true;
    }
    work_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

QString BackupWriter::CopyPath(const QString& dataPath)
{
    return FileExtension::replaced(dataPath, u".nhb");
}

void BackupWriter::WriteCopyOf(const WDaten& data, const WSettings& settings)
{
    if (settings.Autobackup && !settings.Datenpfad.isEmpty())
        request(data.Snapshot(), CopyPath(settings.Datenpfad));
}

void BackupWriter::Watch(WDaten& data)
{
    data.SetBeforeSharedChange([this, &data] { LetGo(data.GetEntries()); });
}

void BackupWriter::request(CardIndexSnapshot snapshot, const QString& path)
{
    std::optional<Job> replaced;
    {
        const std::lock_guard lock(mutex_);
        behindPath_.clear();
        // The replaced job is freed when the function ends, after the lock is gone; a new request
        // also clears any copy left behind.
        replaced = std::exchange(waiting_, Job{std::move(snapshot), path});
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

void BackupWriter::LetGo(const WArray<SDaten>& entries)
{
    // Two empty lists count as shared, but an empty snapshot holds nothing to copy.
    if (entries.isEmpty())
        return;
    std::optional<Job> dropped;
    std::unique_lock lock(mutex_);
    // The dropped job is freed after the lock, as it is declared first; the wait below releases
    // the lock until releaseSnapshot clears holding_ right after the producer returns.
    if (waiting_ && waiting_->snapshot.entries.isSharedWith(entries)) {
        behindPath_ = waiting_->path;
        dropped = std::exchange(waiting_, std::nullopt);
    }
    if (running_ && holding_ && running_->snapshot.entries.isSharedWith(entries)) {
        behindPath_ = running_->path;
        stop_ = true;
        stop_.notify_all();  // for a producer that waits on the flag
        changed_.wait(lock, [this] { return !holding_; });
    }
}

void BackupWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return ending_ || waiting_; });
        if (!waiting_)
            return;
        running_ = std::exchange(waiting_, std::nullopt);
        // An empty snapshot only removes the file and holds no entries, so LetGo has nothing to
        // wait on.
        holding_ = !running_->snapshot.entries.isEmpty();
        stop_ = false;
        lock.unlock();
        QString error;
        const bool written = write(error);
        releaseSnapshot();
        lock.lock();
        // Read before the reset: a write LetGo stopped is no failure; of unreported failures only
        // the latest reason is kept.
        const bool stopped = stop_;
        running_.reset();
        if (!written && !stopped) {
            failure_ = error;
            QMetaObject::invokeMethod(
                this, [this] { (void)deliverFailure(nullptr); }, Qt::QueuedConnection);
        }
        changed_.notify_all();
    }
}

bool BackupWriter::write(QString& error)
{
    const Job& job = *running_;
    if (job.snapshot.entries.isEmpty())
        return AtomicFile::remove(job.path, &error);
    return AtomicFile::write(
        job.path,
        [this, &job](QIODevice& device) {
            const bool made = producer_(job.snapshot, device, stop_);
            // The rest (sync, rename) needs no snapshot: a change waits for none of it.
            releaseSnapshot();
            return made && !stop_;
        },
        &error);
}

void BackupWriter::releaseSnapshot()
{
    // A waiter in LetGo may go on once `holding_` is false, so the reference must be gone by then:
    // dropped under the lock. Only a snapshot nobody else shares is freed outside it (freeing every
    // entry takes long), and no waiter waits for that one.
    CardIndexSnapshot soleOwner;
    {
        const std::lock_guard lock(mutex_);
        // A written job comes here twice, from the producer's callback and after write; the second
        // call returns at once.
        if (!holding_)
            return;
        if (running_->snapshot.entries.isDetached())
            soleOwner = std::exchange(running_->snapshot, CardIndexSnapshot());
        else
            running_->snapshot = CardIndexSnapshot();
        holding_ = false;
    }
    changed_.notify_all();
}

bool BackupWriter::WaitForWrites(QString* failure)
{
    if (waitHook_)
        waitHook_();
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !running_ && !waiting_; });
    }
    return deliverFailure(failure);
}

void BackupWriter::WaitForWritesTo(const QString& path)
{
    {
        const std::lock_guard lock(mutex_);
        // A match only decides whether to wait; the wait then covers every write, to any path.
        const bool writing = (running_ && running_->path == path) || (waiting_ && waiting_->path == path);
        if (!writing)
            return;
    }
    (void)WaitForWrites();  // a failure is told through Failed, as any other
}

bool BackupWriter::Finish(const WDaten& data, const WSettings& settings, QString* failure)
{
    QString behind;
    {
        const std::lock_guard lock(mutex_);
        behind = std::exchange(behindPath_, QString());
    }
    // Only a copy of the data file the settings name now is rewritten; one left behind for another
    // path is dropped.
    if (!behind.isEmpty() && !settings.Datenpfad.isEmpty() && behind == CopyPath(settings.Datenpfad))
        WriteCopyOf(data, settings);
    return WaitForWrites(failure);
}

bool BackupWriter::deliverFailure(QString* failure)
{
    std::optional<QString> reason;
    {
        const std::lock_guard lock(mutex_);
        // Taken under the lock, so a queued call arriving after WaitForWrites finds nothing and
        // each failure is told once.
        reason = std::exchange(failure_, std::nullopt);
    }
    if (!reason)
        return true;
    if (failure)
        *failure = *reason;
    emit Failed(*reason);
    return false;
}
