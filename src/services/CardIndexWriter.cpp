#include "services/CardIndexWriter.h"

#include "data/FileKind.h"
#include "data/WDaten.h"
#include "platform/AtomicFile.h"
#include "platform/ChecksumDevice.h"
#include "platform/ContentStamp.h"
#include "services/CardIndexFiles.h"
#include "services/CopyRecord.h"
#include "services/SaveFailureReason.h"
#include "services/SideFileOwner.h"
#include "services/WLesezeichen.h"
#include "settings/WSettings.h"

#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <utility>
#include <vector>

CardIndexWriter::CardIndexWriter()
    : producer_([](const CardIndexSnapshot& snapshot, QIODevice& device, const std::atomic<bool>& stop) {
          return snapshot.WriteTo(device, &stop);
      })
{}

CardIndexWriter::~CardIndexWriter()
{
    // The card index may outlive the writer: its functions must not reach a writer that is gone.
    if (watched_) {
        watched_->SetBeforeSharedChange({});
        watched_->SetBeforeWorker({});
    }
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

QString CardIndexWriter::CopyPath(const QString& dataPath)
{
    return FileKind::BesideOnDisk(dataPath, FileKind::Kind::BackupCopy);
}

void CardIndexWriter::SetBase(const QString& dataPath, const std::optional<BytesStamp>& stamp)
{
    const std::lock_guard lock(mutex_);
    base_ = Base{dataPath, stamp, base_.load + 1};
}

CardIndexWriter::Base CardIndexWriter::baseOf(const QString& dataPath)
{
    const std::lock_guard lock(mutex_);
    Base base = base_;
    if (base.dataPath != dataPath)
        base.stamp.reset();
    return base;
}

void CardIndexWriter::WriteCopyOf(const WDaten& data, const WSettings& settings)
{
    if (!settings.Autobackup || settings.Datenpfad.isEmpty())
        return;
    // A copy whose name its folder does not take can never be there: its window says so once, rather
    // than a failure at every change.
    if (CardIndexFiles(settings.Datenpfad).SideFilesWithoutRoom().contains(CardIndexFiles::Role::BackupCopy))
        return;
    const QString copyPath = CopyPath(settings.Datenpfad);
    std::optional<WArray<unsigned>> bookmarks;
    if (bookmarks_)
        bookmarks = bookmarks_->GetBookmarks();
    request({data.Snapshot(), copyPath, false, settings.Datenpfad, std::move(bookmarks), false, data.ChangeCount()});
}

void CardIndexWriter::UpdateCopyBookmarks(const WDaten& data, const WSettings& settings)
{
    if (!bookmarks_ || settings.Datenpfad.isEmpty())
        return;
    request({CardIndexSnapshot(), CopyPath(settings.Datenpfad), false, settings.Datenpfad, bookmarks_->GetBookmarks(),
             true, data.ChangeCount()});
}

bool CardIndexWriter::saveUnended()
{
    const std::lock_guard lock(mutex_);
    return save_.has_value();
}

void CardIndexWriter::WriteDataFile(CardIndexSnapshot snapshot, const QString& path, SaveEnd end,
                                    const QString& leftDataFile)
{
    Q_ASSERT_X(savesWithoutWait_ || !saveUnended(), "CardIndexWriter::WriteDataFile",
               "the save before was not waited for");
    // Should a caller not have waited, its save waits here rather than being refused, so it is
    // never lost. An end tells its own failure, and one that saved again from a box's event loop
    // is waited for in turn.
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (!save_) {
                save_ = Save{std::move(end), std::nullopt};
                break;
            }
        }
        (void)WaitForSave();
    }
    request({std::move(snapshot), path, true, QString(), std::nullopt, false, 0, leftDataFile});
}

void CardIndexWriter::Watch(WDaten& data)
{
    watched_ = &data;
    data.SetBeforeSharedChange([this, &data] { LetGo(data.GetEntries()); });
    data.SetBeforeWorker([this] { (void)WaitForSave(); });  // a failure has been told by its end
}

void CardIndexWriter::request(Job job)
{
    std::optional<Job> replaced;
    {
        const std::lock_guard lock(mutex_);
        if (!job.dataFile && !job.bookmarksOnly)
            behindPath_.clear();
        // Bookmarks waiting to be written beside the copy are older than the ones a later copy or
        // a later list takes.
        while (!job.dataFile && !waiting_.empty() && waiting_.back().bookmarksOnly)
            waiting_.pop_back();
        // A copy waiting right before this one is older: only the latest is written. One waiting
        // before a data file stays, so no copy lands after the data file it backs up.
        if (!job.dataFile && !job.bookmarksOnly && !waiting_.empty() && !waiting_.back().dataFile)
            replaced = std::exchange(waiting_.back(), std::move(job));
        else
            waiting_.push_back(std::move(job));
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

bool CardIndexWriter::sharedByWrites(const WArray<SDaten>& entries) const
{
    if (running_ && holding_ && running_->snapshot.entries.isSharedWith(entries))
        return true;
    return std::any_of(waiting_.begin(), waiting_.end(), [&entries](const Job& job) {
        return job.dataFile && job.snapshot.entries.isSharedWith(entries);
    });
}

void CardIndexWriter::LetGo(const WArray<SDaten>& entries)
{
    // Two empty lists count as shared, but an empty snapshot holds nothing to copy.
    if (entries.isEmpty())
        return;
    std::vector<Job> dropped;
    std::unique_lock lock(mutex_);
    for (auto job = waiting_.begin(); job != waiting_.end();) {
        if (job->dataFile || !job->snapshot.entries.isSharedWith(entries)) {
            ++job;
            continue;
        }
        behindPath_ = job->path;
        dropped.push_back(std::move(*job));
        job = waiting_.erase(job);
    }
    if (running_ && !running_->dataFile && holding_ && running_->snapshot.entries.isSharedWith(entries)) {
        behindPath_ = running_->path;
        stop_ = true;
        stop_.notify_all();  // for a producer that waits on the flag
    }
    // A stopped copy lets go at once; a data file keeps its snapshot until its bytes are made, and
    // the change waits for that rather than copying every entry.
    if (waitHook_ && sharedByWrites(entries)) {
        lock.unlock();
        waitHook_();
        lock.lock();
    }
    changed_.wait(lock, [this, &entries] { return !sharedByWrites(entries); });
}

void CardIndexWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty())
            return;
        running_ = std::move(waiting_.front());
        waiting_.pop_front();
        holding_ = !running_->snapshot.entries.isEmpty();
        stop_ = false;
        lock.unlock();
        QString error;
        const bool written = write(error);
        releaseSnapshot();
        lock.lock();
        const bool stopped = stop_;
        const bool dataFile = running_->dataFile;
        const bool bookmarksOnly = running_->bookmarksOnly;
        running_.reset();
        if (bookmarksOnly) {
            // A side file that could not be written leaves the copy's bookmarks unknown, as with
            // the copy: no warning of a copy missing.
        } else if (dataFile && save_) {
            save_->result = SaveResult{written, error};
            // The data file holds what a copy that failed before it missed: told after the save,
            // that failure would warn of a loss that is no longer there.
            if (written)
                failure_.reset();
            ended_.Post();
        } else if (!dataFile && !written && !stopped) {
            failure_ = error;
            lastCopyFailed_ = true;
            copyWritten_ = false;
            ended_.Post();
        } else if (!dataFile && written && std::exchange(lastCopyFailed_, false)) {
            copyWritten_ = true;
            ended_.Post();
        }
        changed_.notify_all();
    }
}

bool CardIndexWriter::write(QString& error)
{
    const Job& job = *running_;
    if (job.bookmarksOnly) {
        updateCopyBookmarks(job);
        return true;
    }
    Base base;
    if (!job.dataFile) {
        error = refusalOfCopy(job);
        if (!error.isEmpty()) {
            lastCopy_.reset();
            return false;
        }
        base = baseOf(job.dataPath);
        recordBaseAhead(job, base);
    }
    AtomicFile::Failure failure;
    // The copy is a file beside the data file, which the user never chose.
    const AtomicFile::Links links = job.dataFile ? AtomicFile::Links::All : AtomicFile::Links::Protected;
    if (job.snapshot.entries.isEmpty()) {
        const bool removed = AtomicFile::remove(job.path, failure, links);
        if (removed)
            removeCopyBookmarks(job);
        else
            error = SaveFailureReason::Of(failure);
        return removed;
    }
    std::optional<ChecksumDevice> summed;
    const bool written = AtomicFile::write(
        job.path,
        [this, &job, &summed](QIODevice& device) {
            // Summed as they are made: a copy's stamp names these bytes, whoever writes the name next,
            // and the data file's are the bytes the copies written after it begin from.
            QIODevice& target = summed.emplace(device, !job.dataFile);
            const bool made = producer_(job.snapshot, target, stop_);
            // The rest (sync, rename) needs no snapshot: a change waits for none of it.
            releaseSnapshot();
            return made && !stop_;
        },
        failure, links);
    if (!written) {
        error = SaveFailureReason::Of(failure);
        if (!job.dataFile) {
            lastCopy_.reset();  // the copy on disk is older than the entries now
            // A stopped copy is written later, and its record stays in place before it.
            if (!stop_)
                dropRecordOfMissingCopy(job);
        }
    } else if (job.dataFile) {
        noteSavedDataFile(job, *summed);
    } else {
        recordWrittenCopy(job, *summed, base);
    }
    return written;
}

void CardIndexWriter::recordWrittenCopy(const Job& job, const ChecksumDevice& summed, const Base& base)
{
    const std::optional<ContentStamp> copy = ContentStamp::OfWritten(job.path, summed.Written(), summed.Checksum());
    if (copy)
        lastCopy_ = WrittenCopy{job.path, *copy, job.changeCount, job.dataPath, base};
    else
        lastCopy_.reset();
    // A side file that could not be written leaves the copy without known bookmarks: its recovery
    // says so, and the copy itself holds the work.
    if (copy && job.bookmarks)
        (void)WriteCopyRecord(job.dataPath, job.path, *copy, *job.bookmarks, nullptr, base.stamp);
}

void CardIndexWriter::recordBaseAhead(const Job& job, const Base& base)
{
    // A crash between the copy and its record would leave the new copy with the old base: offered to
    // no data file, or to one it was not made from. A record naming no copy leaves it to the times,
    // as an older version's.
    const std::optional<CopyRecord> record = CopyRecord::Of(job.path);
    if (!record || !record->NamesACopy() || record->BaseOfCopy() == base.stamp)
        return;
    if (refusalOfRecord(job.dataPath, job.path).isEmpty())
        (void)CopyRecord::Write(job.dataPath, job.path, nullptr, {}, nullptr, base.stamp);
}

void CardIndexWriter::noteSavedDataFile(const Job& job, const ChecksumDevice& summed)
{
    quint64 load = 0;
    {
        const std::lock_guard lock(mutex_);
        base_.dataPath = job.path;
        base_.stamp = BytesStamp::Of(summed.Bytes());
        load = base_.load;
    }
    // Only the copy of the card index as this load has it: one written before it (work whose save
    // the user declined) stays for that file.
    if (job.leftDataFile.isEmpty() || !lastCopy_ || lastCopy_->dataPath != job.leftDataFile
        || lastCopy_->base.load != load)
        return;
    const WrittenCopy left = *std::exchange(lastCopy_, std::nullopt);
    AtomicFile::Failure failure;
    // Only the bytes this writer wrote: another program's copy of that name stays.
    if (CardIndexFiles(left.dataPath).RefusalOf(CardIndexFiles::Role::BackupCopy, CardIndexFiles::Use::Write).isEmpty()
        && left.stamp.Names(left.path) && AtomicFile::remove(left.path, failure, AtomicFile::Links::Protected))
        RemoveCopyRecord(left.dataPath, left.path);
}

void CardIndexWriter::dropRecordOfMissingCopy(const Job& job)
{
    if (!QFileInfo(job.path).isFile())
        RemoveCopyRecord(job.dataPath, job.path);
}

void CardIndexWriter::updateCopyBookmarks(const Job& job) const
{
    // The copy's bytes are the ones stamped then: should another program have written the copy
    // since, the stamp names none of its bytes and its recovery takes none of these.
    if (job.bookmarks && lastCopy_ && lastCopy_->path == job.path && lastCopy_->changeCount == job.changeCount)
        (void)WriteCopyRecord(job.dataPath, job.path, lastCopy_->stamp, *job.bookmarks, nullptr,
                              lastCopy_->base.stamp);
}

void CardIndexWriter::removeCopyBookmarks(const Job& job)
{
    if (job.dataFile)
        return;
    lastCopy_.reset();
    if (job.bookmarks)
        RemoveCopyRecord(job.dataPath, job.path);
}

void CardIndexWriter::RemoveCopyRecord(const QString& dataPath, const QString& copyPath)
{
    // Only a record, under the name that the write would take: a card index or any other file of
    // that name stays. One that stays names a copy that is gone: its bookmarks are never taken.
    if (!refusalOfRecord(dataPath, copyPath).isEmpty())
        return;
    // A card index whose side files only the record keeps its own keeps it, without a copy.
    if (SideFileOwner::NeedsRecord(dataPath))
        (void)CopyRecord::Write(dataPath, copyPath, nullptr, {});
    else
        CopyRecord::Remove(copyPath);
}

QString CardIndexWriter::refusalOfCopy(const Job& job)
{
    // Asked at each write: a link made meanwhile counts as well. A copy to be written has its
    // record in place first.
    const CardIndexFiles files(job.dataPath);
    return job.snapshot.entries.isEmpty()
               ? files.RefusalOf(CardIndexFiles::Role::BackupCopy, CardIndexFiles::Use::Write)
               : files.ReadyToWrite(CardIndexFiles::Role::BackupCopy);
}

QString CardIndexWriter::refusalOfRecord(const QString& dataPath, const QString& copyPath)
{
    return CardIndexFiles(dataPath).RefusalFor(CopyRecord::PathOf(copyPath), CardIndexFiles::Writer::CopyBookmarks);
}

bool CardIndexWriter::WriteCopyRecord(const QString& dataPath, const QString& copyPath, const ContentStamp& copy,
                                      const WArray<unsigned>& list, QString* error,
                                      const std::optional<BytesStamp>& base)
{
    if (const QString refusal = refusalOfRecord(dataPath, copyPath); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    return CopyRecord::Write(dataPath, copyPath, &copy, list, error, base);
}

void CardIndexWriter::releaseSnapshot()
{
    // A waiter in LetGo may go on once `holding_` is false, so the reference must be gone by then:
    // dropped under the lock. Only a snapshot nobody else shares is freed outside it (freeing every
    // entry takes long), and no waiter waits for that one.
    CardIndexSnapshot soleOwner;
    {
        const std::lock_guard lock(mutex_);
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

bool CardIndexWriter::WaitForWrites(QString* failure)
{
    if (waitHook_)
        waitHook_();
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !running_ && waiting_.empty(); });
    }
    return deliverFailure(failure);
}

void CardIndexWriter::WaitForWritesTo(const QString& path)
{
    {
        const std::lock_guard lock(mutex_);
        const bool writing =
            (running_ && running_->path == path)
            || std::any_of(waiting_.begin(), waiting_.end(), [&path](const Job& job) { return job.path == path; });
        if (!writing)
            return;
    }
    (void)WaitForWrites();  // a failure is told through Failed, as any other
}

void CardIndexWriter::CatchUp(const WDaten& data, const WSettings& settings)
{
    QString behind;
    {
        const std::lock_guard lock(mutex_);
        behind = std::exchange(behindPath_, QString());
    }
    if (!behind.isEmpty() && !settings.Datenpfad.isEmpty() && behind == CopyPath(settings.Datenpfad))
        WriteCopyOf(data, settings);
}

bool CardIndexWriter::Finish(const WDaten& data, const WSettings& settings, QString* failure)
{
    CatchUp(data, settings);
    return WaitForWrites(failure);
}

bool CardIndexWriter::WaitForSave()
{
    {
        const std::lock_guard lock(mutex_);
        if (!save_)
            return true;
    }
    if (waitHook_)
        waitHook_();
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !save_ || save_->result; });
    }
    return endSave();
}

bool CardIndexWriter::endSave()
{
    std::optional<Save> ended;
    {
        const std::lock_guard lock(mutex_);
        if (!save_ || !save_->result)
            return true;
        ended = std::exchange(save_, std::nullopt);
    }
    // Taken before it runs: a wait inside it (a box's event loop) finds nothing more to end.
    return ended->end(*ended->result);
}

void CardIndexWriter::deliver()
{
    (void)deliverFailure(nullptr);  // told through Failed
    bool written = false;
    {
        const std::lock_guard lock(mutex_);
        written = std::exchange(copyWritten_, false);
    }
    // After the failure told just before it: the later copy is the one that holds.
    if (written)
        emit CopyWritten();
    (void)endSave();  // a failure has been told by the end itself
}

bool CardIndexWriter::deliverFailure(QString* failure)
{
    std::optional<QString> reason;
    {
        const std::lock_guard lock(mutex_);
        reason = std::exchange(failure_, std::nullopt);
    }
    if (!reason)
        return true;
    if (failure)
        *failure = *reason;
    emit Failed(*reason);
    return false;
}
