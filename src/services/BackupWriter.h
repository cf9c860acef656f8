#pragma once

#include "data/CardIndexSnapshot.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class QIODevice;
class WDaten;
class WSettings;

// Writes the backup copy (the data file's name ending in ".nhb") on a thread of its own, from a
// snapshot of the card index, so a change is finished for the user as soon as it is made. The
// copy goes through AtomicFile as every file does, byte for byte what saving the card index writes.
//
// One write runs at a time; a copy asked for meanwhile waits behind it, and only the latest one
// waits. A change of the entries in place while a snapshot still shares them (Watch) stops the
// running write without touching the file and drops the waiting one rather than copying every
// entry: the copy then stays behind until the next one is asked for or Finish writes it. A
// failed write is told through Failed on the thread that owns the writer.
class BackupWriter : public QObject
{
    Q_OBJECT
public:
    // Writes a snapshot's bytes to the device; false when a write failed or `stop` was set. Tests
    // hold a write open or fail it with their own.
    using Producer =
        std::function<bool(const CardIndexSnapshot& snapshot, QIODevice& device, const std::atomic<bool>& stop)>;

    BackupWriter();
    // Writes what is still asked for before it goes.
    ~BackupWriter() override;
    BackupWriter(const BackupWriter&) = delete;
    BackupWriter& operator=(const BackupWriter&) = delete;

    // The backup copy beside the data file `dataPath`.
    [[nodiscard]] static QString CopyPath(const QString& dataPath);

    // Asks for the backup copy of `data` when "Autobackup" is on and the settings name a data
    // file: the snapshot is taken now and written on the writer's thread.
    void WriteCopyOf(const WDaten& data, const WSettings& settings);
    // Lets `data` tell the writer before it changes entries that a snapshot still shares.
    void Watch(WDaten& data);
    // Stops using snapshots that share `entries` (see the class comment); returns once none does.
    void LetGo(const WArray<SDaten>& entries);

    // Returns once no write runs or waits and tells a failed write not told yet (Failed); returns
    // whether every write since the last report succeeded, and otherwise the reason in `failure`.
    [[nodiscard]] bool WaitForWrites(QString* failure = nullptr);
    // The same, but only when a write to `path` runs or waits.
    void WaitForWritesTo(const QString& path);
    // Before the data file is written and at the end of the run: a copy that stayed behind is
    // written first, when it belongs to the data file the settings name; then WaitForWrites.
    [[nodiscard]] bool Finish(const WDaten& data, const WSettings& settings, QString* failure = nullptr);

    void SetProducer(Producer producer) { producer_ = std::move(producer); }
    // Tests: runs as a caller starts to wait for the writes, so a held write can be let go then.
    void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

signals:
    void Failed(const QString& reason);

private:
    struct Job {
        CardIndexSnapshot snapshot;
        QString path;
    };

    void request(CardIndexSnapshot snapshot, const QString& path);
    void run();
    // Writes the running job; its snapshot is let go as soon as its bytes are made.
    [[nodiscard]] bool write(QString& error);
    void releaseSnapshot();
    // Tells a failure noted by the writer's thread; false when there was one.
    bool deliverFailure(QString* failure);

    Producer producer_;
    std::function<void()> waitHook_;

    std::mutex mutex_;
    // The writer's thread waits here for work; callers wait on `changed_` for the writes.
    std::condition_variable work_;
    std::condition_variable changed_;
    std::optional<Job> waiting_;
    std::optional<Job> running_;
    // The running job still reads its snapshot.
    bool holding_ = false;
    std::atomic<bool> stop_ = false;
    // The copy whose write LetGo stopped or dropped, until a newer one is asked for.
    QString behindPath_;
    // The reason of a failed write not told yet (it may be empty).
    std::optional<QString> failure_;
    bool ending_ = false;
    std::thread thread_;
};
