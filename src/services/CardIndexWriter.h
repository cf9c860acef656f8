#pragma once

#include "data/CardIndexSnapshot.h"
#include "platform/BytesStamp.h"
#include "platform/ContentStamp.h"
#include "platform/ThreadRelay.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class ChecksumDevice;
class QIODevice;
class WDaten;
class WLesezeichen;
class WSettings;

// Writes the card index's files on a thread of its own, from snapshots of the card index, so a
// change or a save is finished for the user as soon as it is asked for: the backup copy (the data
// file's name ending in ".nhb") and the data file itself. Both go through AtomicFile as every file
// does, and the copy holds byte for byte what the save writes.
//
// One write runs at a time, the others wait in the order they were asked for; of the copies
// asked for one after another only the latest waits. A change of the entries in place while a
// copy's snapshot still shares them (Watch) stops the running copy without touching the file and
// drops the waiting one rather than copying every entry: the copy then stays behind until the
// next one is asked for or Finish writes it. A data file is never stopped or dropped: such a
// change waits until its bytes are made. A copy whose name leads to the data file itself (a link,
// or a data file named like its copy) is never written: it would put every change into the data
// file, which only a save writes; it fails with that reason. The copy's record, naming its data
// file, is in place before the copy (CardIndexFiles::ReadyToWrite), so a crash between the two
// leaves no copy that another card index's name would take. The bookmarks as they are when a copy
// is asked for are written into the record once the copy is written (WriteCopyRecord),
// so a copy recovered after a crash gets the bookmarks of its own entries; a bookmark changed later
// is written beside it at once while the copy still holds the entries as they are (UpdateCopyBookmarks). A failed copy
// is told through Failed (unless a data file written after it holds what it missed), a copy written after it through
// CopyWritten, and a save ends in the function it was asked with, all on the thread that owns the writer.
class CardIndexWriter : public QObject
{
    Q_OBJECT
public:
    // Writes a snapshot's bytes to the device; false when a write failed or `stop` was set. Tests
    // hold a write open or fail it with their own.
    using Producer =
        std::function<bool(const CardIndexSnapshot& snapshot, QIODevice& device, const std::atomic<bool>& stop)>;

    // How a data file's write ended.
    struct SaveResult {
        bool written = false;
        QString reason;  // why it failed (may be empty)
    };
    // The end of a save, on the thread that owns the writer; WaitForSave returns what it returns.
    using SaveEnd = std::function<bool(const SaveResult& result)>;

    CardIndexWriter();
    // Writes what is still asked for before it goes, and no longer watches the card index.
    ~CardIndexWriter() override;
    CardIndexWriter(const CardIndexWriter&) = delete;
    CardIndexWriter& operator=(const CardIndexWriter&) = delete;

    // The backup copy beside the data file `dataPath`, whatever the case of its ending (FileKind::BesideOnDisk).
    [[nodiscard]] static QString CopyPath(const QString& dataPath);
    // Writes the copy's record (CopyRecord) beside the backup copy `copyPath` of the data file
    // `dataPath`, once the copy is written: the stamp of the bytes written (`copy`), `list`, the
    // bookmarks taken with the copy's snapshot, which count only for that copy, and `base`, the data
    // file's bytes the copy's work began from where they are known. A record whose name is a card
    // index's (the data file's own, another card index) or another card index's side file is neither
    // written nor removed. False, with the reason in `error`, when it was not written.
    [[nodiscard]] static bool WriteCopyRecord(const QString& dataPath, const QString& copyPath,
                                              const ContentStamp& copy, const WArray<unsigned>& list,
                                              QString* error = nullptr,
                                              const std::optional<BytesStamp>& base = std::nullopt);
    // Removes the record beside the backup copy `copyPath` of `dataPath` that is gone (a card index
    // without entries), where the write would take it and it holds a record: any other file of its
    // name stays. A data file that keeps its side files only by the record keeps one naming it,
    // without stamp or bookmarks (SideFileOwner::NeedsRecord).
    static void RemoveCopyRecord(const QString& dataPath, const QString& copyPath);

    // The bytes the card index's entries begin from: the data file `dataPath` as a load just read it
    // (`stamp`; none where they are not known), a load of its own (the copies written before belong
    // to another). Every copy of that data file records them (CopyRecord::BaseOfCopy) until a save of
    // the data file puts other bytes there. Called while no write of that data file or its copy waits,
    // as after a load.
    void SetBase(const QString& dataPath, const std::optional<BytesStamp>& stamp);

    // Asks for the backup copy of `data` when "Autobackup" is on and the settings name a data
    // file whose copy's name its folder takes (CardIndexFiles::HasRoomFor): the snapshot is taken
    // now and written on the writer's thread.
    void WriteCopyOf(const WDaten& data, const WSettings& settings);
    // Lets `data` tell the writer before it changes entries that a snapshot still shares, and
    // before a job hands it to a worker (the save being written ends first, so its end never
    // reads the card index while a worker changes it), until the writer goes; `data` must live
    // as long.
    void Watch(WDaten& data);
    // Keeps `bookmarks` with every copy asked for from now on, until the writer goes; `bookmarks`
    // must live as long.
    void WatchBookmarks(const WLesezeichen& bookmarks) { bookmarks_ = &bookmarks; }
    // Writes the bookmarks as they are now beside the backup copy of the data file the settings
    // name, behind the writes asked for before: a bookmark set or removed reaches the copy's side
    // file at once, not with the next copy. Only where this writer wrote that copy last, of the
    // card index as it is now: the numbers then name the copy's entries (a copy behind the entries,
    // or another program's, keeps its side file).
    void UpdateCopyBookmarks(const WDaten& data, const WSettings& settings);
    // Stops using snapshots that share `entries` (see the class comment); returns once none does.
    void LetGo(const WArray<SDaten>& entries);

    // Returns once no write runs or waits and tells a failed write not told yet (Failed); returns
    // whether every write since the last report succeeded, and otherwise the reason in `failure`.
    [[nodiscard]] bool WaitForWrites(QString* failure = nullptr);
    // The same, but only when a write to `path` runs or waits.
    void WaitForWritesTo(const QString& path);
    // Asks again for a copy that stayed behind, when it belongs to the data file the settings name.
    void CatchUp(const WDaten& data, const WSettings& settings);
    // At the end of the run: CatchUp, then WaitForWrites.
    [[nodiscard]] bool Finish(const WDaten& data, const WSettings& settings, QString* failure = nullptr);

    // Writes `snapshot` as the data file `path` behind the writes asked for before; once it is
    // written, `end` runs with how it ended: as soon as the owner's events run, or in WaitForSave,
    // whichever comes first. One save at a time, and the caller waits for the one before
    // (WaitForSave) before it takes the snapshot and names the path: that save's end decides what
    // the next starts from (the data file's name after a failure, its stamp). A debug build asserts
    // the wait; without it a save still being written is waited for here, its own end first, so every
    // save ends once, with its own result, but the snapshot and path stay the ones the caller fixed.
    // `leftDataFile`: the data file the card index was saved in before, where this save gives it
    // another (Save as). Once the save is written, the copy of that file this writer wrote last of
    // the card index since its load is removed with its record: its work is in the new file, and the
    // old one must not be offered it.
    void WriteDataFile(CardIndexSnapshot snapshot, const QString& path, SaveEnd end,
                       const QString& leftDataFile = QString());
    // Returns once no data file is being written, after running the end of the last save unless
    // it ran already: what the end returned, else true.
    [[nodiscard]] bool WaitForSave();

    void SetProducer(Producer producer) { producer_ = std::move(producer); }
    // Tests: a save handed over while the one before is still written is taken without the
    // assertion, so the wait WriteDataFile keeps for it can be seen in a debug build.
    void AllowSavesWithoutWait() { savesWithoutWait_ = true; }
    // Tests: runs as a caller starts to wait for the writes (a change waiting for a data file's
    // bytes too), so a held write can be let go then.
    void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

signals:
    void Failed(const QString& reason);
    // A copy was written (or removed for an empty card index) after the last failure told.
    void CopyWritten();

private:
    struct Job {
        CardIndexSnapshot snapshot;
        QString path;
        bool dataFile = false;
        // A copy's data file, which the copy must not reach.
        QString dataPath;
        // The bookmarks a copy is written with, taken with its snapshot; none when nobody keeps any.
        std::optional<WArray<unsigned>> bookmarks;
        // Only the bookmarks beside the copy, written anew (UpdateCopyBookmarks); no snapshot.
        bool bookmarksOnly = false;
        // The card index's change count (WDaten::ChangeCount) when the job was asked for.
        quint64 changeCount = 0;
        // A data file's: the one the card index leaves (WriteDataFile).
        QString leftDataFile{};
    };
    // The bytes the copies of `dataPath` begin from, and the load they began with (SetBase counts).
    struct Base {
        QString dataPath;
        std::optional<BytesStamp> stamp;
        quint64 load = 0;
    };
    // The copy this writer wrote last: the bytes its stamp names, the change count of its snapshot,
    // and the data file it backs up with the base its work began from. The writer's thread's own.
    struct WrittenCopy {
        QString path;
        ContentStamp stamp;
        quint64 changeCount = 0;
        QString dataPath;
        Base base;
    };

    void request(Job job);
    // The running write, or a data file waiting, still reads a snapshot sharing `entries` (with
    // the lock held).
    [[nodiscard]] bool sharedByWrites(const WArray<SDaten>& entries) const;
    void run();
    // Writes the running job; its snapshot is let go as soon as its bytes are made.
    [[nodiscard]] bool write(QString& error);
    // Why the copy `job` must not be written: its name leads to its data file or another of the
    // card index's files, or through a link planted by someone else; else empty.
    [[nodiscard]] static QString refusalOfCopy(const Job& job);
    // Notes the copy `job` that has just been written through `summed` from `base` as the one this
    // writer wrote last (its stamp), and writes beside it the bookmarks taken with its snapshot.
    void recordWrittenCopy(const Job& job, const ChecksumDevice& summed, const Base& base);
    // The base of the copies of `dataPath` now (its stamp none where it is another data file's).
    [[nodiscard]] Base baseOf(const QString& dataPath);
    // Before a copy that begins from `base` replaces one whose record vouches for another base: the
    // record names no copy until the new copy's own follows it.
    static void recordBaseAhead(const Job& job, const Base& base);
    // After the data file `job` was written through `summed`: its bytes are the base from now on,
    // and the copy of the file the card index left goes (WriteDataFile).
    void noteSavedDataFile(const Job& job, const ChecksumDevice& summed);
    // Why the record beside the copy `copyPath` of `dataPath` may not be written or removed; empty when it may.
    [[nodiscard]] static QString refusalOfRecord(const QString& dataPath, const QString& copyPath);
    // The copy of a failed write that left no file at its name leaves no record either.
    static void dropRecordOfMissingCopy(const Job& job);
    // Writes the bookmarks of the job anew beside the copy written last, when it is of the card
    // index as the job found it.
    void updateCopyBookmarks(const Job& job) const;
    // Removes them with a copy removed for a card index without entries.
    void removeCopyBookmarks(const Job& job);
    void releaseSnapshot();
    // Tells a failure noted by the writer's thread; false when there was one.
    bool deliverFailure(QString* failure);
    // Runs the end of the save that has been written, once; what it returned, else true.
    bool endSave();
    // The owner's thread: what the writer's thread noted since it last posted `ended_`.
    void deliver();

    // A save has been asked for whose end has not run yet.
    [[nodiscard]] bool saveUnended();

    Producer producer_;
    std::function<void()> waitHook_;
    bool savesWithoutWait_ = false;

    std::mutex mutex_;
    // The writer's thread waits here for work; callers wait on `changed_` for the writes.
    std::condition_variable work_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    std::optional<Job> running_;
    // The running job still reads its snapshot.
    bool holding_ = false;
    std::atomic<bool> stop_ = false;
    // The copy whose write LetGo stopped or dropped, until a newer one is asked for.
    QString behindPath_;
    // The reason of a failed copy not told yet (it may be empty).
    std::optional<QString> failure_;
    // The last copy's write failed (the writer's thread's own note).
    bool lastCopyFailed_ = false;
    // A copy was written after a failed one, and that is not told yet.
    bool copyWritten_ = false;
    // The save asked for last, until its end has run: the end, and how the write ended once it has.
    struct Save {
        SaveEnd end;
        std::optional<SaveResult> result;
    };
    std::optional<Save> save_;
    // The card index that tells this writer before a shared change.
    WDaten* watched_ = nullptr;
    // The bookmarks kept with the copies, read on the owner's thread only.
    const WLesezeichen* bookmarks_ = nullptr;
    std::optional<WrittenCopy> lastCopy_;
    // Guarded by the mutex: set by the owner's thread at a load, by the writer's at a save.
    Base base_;
    bool ending_ = false;
    // The writer's thread posts it as a write ends that the owner's thread is told of.
    ThreadRelay ended_{[this] { deliver(); }};
    std::thread thread_;
};
