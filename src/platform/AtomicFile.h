#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Every file the program writes goes through a temporary file beside it and a rename, so a failed
// write never leaves a half-written file behind. The temporary file is named
// "<file name>.notizenhorst-XXXXXX.tmp" (six letters or digits): a name no user gives a file, so a
// copy left by a save that was killed before its rename is known to be ours. Where that name would
// be longer than the system takes, a file whose own name fits still gets a short hidden one beside
// it, ".<checksum of the file name>.notizenhorst-XXXXXX.tmp". A later successful
// save of the same file, and opening it (removeLeftoversOf), remove such leftovers when they are
// certainly no running save's: regular files of this user with one link, older than the save or
// the opening, that no writer holds locked (every save, of any instance, locks its file while it
// writes). Every other file stays untouched. Content written piece by piece goes to the disk every few MiB while it is
// being made, so the sync before the rename waits for the last few MiB only.
class AtomicFile
{
public:
    // Writes `bytes` as the whole new content of `path`. On failure returns false and,
    // when `error` is given, a reason for the user (Failure::explained).
    [[nodiscard]] static bool write(const QString& path, QByteArrayView bytes, QString* error = nullptr);
    // The same for content written piece by piece by `produce` (large files that should not be
    // built in memory first). The file on disk changes only when `produce` returns true and
    // every write succeeded.
    [[nodiscard]] static bool write(const QString& path, const std::function<bool(QIODevice&)>& produce,
                                    QString* error = nullptr);

    // Whether a write to the device that `produce` is handed has failed (a full disk, a quota, a size
    // limit): nothing more reaches the file, so a producer that writes for long stops there. False for
    // any other device.
    [[nodiscard]] static bool WriteFailed(const QIODevice& device);

    // The same for content that another writer makes under a file name (a printer writing a PDF
    // file): `produce` writes the temporary file at `temporaryPath` in place (opens it, does not
    // replace it) and has closed it when it returns true; false leaves `path` as it was.
    [[nodiscard]] static bool writeByName(const QString& path,
                                          const std::function<bool(const QString& temporaryPath)>& produce,
                                          QString* error = nullptr);

    // Why a write failed, for callers that tell one failure apart from the others.
    struct Failure {
        enum class Kind {
            Other,
            // The folder lets no new file be made in it, so the temporary file beside the file was
            // refused: the file itself may well be writable, but is not written in place (a crash
            // would leave it torn).
            NoNewFileInFolder,
            // The folder lets no file in it be removed (a save of nothing removes its file).
            NoRemovalFromFolder,
        };
        Kind kind = Kind::Other;
        QString reason;  // in the system's words
        QString folder;  // the folder that refused (NoNewFileInFolder, NoRemovalFromFolder)

        // What the user reads: the system's reason, or which folder refused and why, where the
        // system's "access denied" would leave the user wondering about a file that is writable.
        [[nodiscard]] QString explained() const;
    };
    // Which symbolic links at the name a write follows to the file it replaces: all of them (a file
    // the user chose, and every link the user made), or, for a file beside the chosen one, only those
    // that ProtectedLinks follows. The links are walked once, and the file the walk reached is the
    // one replaced and lends the new file its permissions: a link planted after the walk is
    // replaced, never followed, and lends nothing.
    enum class Links {
        All,
        Protected,
    };
    // The writes, telling on failure what kind of failure it was.
    [[nodiscard]] static bool write(const QString& path, QByteArrayView bytes, Failure& failure,
                                    Links links = Links::All);
    [[nodiscard]] static bool write(const QString& path, const std::function<bool(QIODevice&)>& produce,
                                    Failure& failure, Links links = Links::All);
    // Removes the file when there is one (a save of nothing leaves no file); false with a reason
    // when it stays. A folder, a device, a pipe or a socket of that name is never removed. A link
    // that `links` would not follow is someone else's: it stays, and the removal is refused with the
    // reason (ProtectedLinks::RefusalOf), as a write there is.
    [[nodiscard]] static bool remove(const QString& path, QString* error = nullptr);
    [[nodiscard]] static bool remove(const QString& path, Failure& failure, Links links = Links::All);
    // Removes what saves of `path` killed before their rename left behind (see the class comment),
    // for a file as it is opened: its next save may be far off.
    static void removeLeftoversOf(const QString& path);
    // The file a write of `path` replaces: symbolic links followed (a user's link stays a link),
    // absolute.
    [[nodiscard]] static QString writtenPath(const QString& path);
    // Reads the whole file; false (and no bytes) when it cannot be opened or read, and when it is no regular file:
    // what is at the name is opened without waiting and looked at first, so a pipe there (which would
    // never answer) or a device is refused and never read.
    [[nodiscard]] static bool read(const QString& path, QByteArray& bytes, QString* error = nullptr);
    // The same for a kind of file that is never larger than `largest` bytes: a larger one is not read
    // (it would take the memory and the time of its size) and counts as unreadable.
    [[nodiscard]] static bool read(const QString& path, QByteArray& bytes, qint64 largest, QString* error = nullptr);
    // The first `length` bytes of the file (all of a shorter one), under the same rules: what tells
    // which kind of file it is, without reading the rest.
    [[nodiscard]] static bool readStart(const QString& path, QByteArray& bytes, qint64 length,
                                        QString* error = nullptr);

    // Makes the entries of `folder` durable (fsync of the folder), so a rename survives a power
    // cut; false with a reason when that failed. After a save's rename a failure does not fail the
    // save (the file is complete under its name; some file systems cannot sync folders): it is
    // logged as a warning in the category "notizenhorst.files".
    [[nodiscard]] static bool syncFolder(const QString& folder, QString* error = nullptr);
    using FolderSync = std::function<bool(const QString& folder, QString* error)>;
    // Tests replace the folder sync to see a failure handled; an empty function restores
    // `syncFolder`. Returns the previous one.
    static FolderSync setFolderSync(FolderSync sync);
    using WriteStart = std::function<void(const QString& path)>;
    // Tests act as another program at the moment a write or a removal of `path` starts, before it
    // looks at what is at the name; an empty function ends that. Returns the previous one.
    static WriteStart setWriteStart(WriteStart start);
    // The same at the moment a write's walk along the links at `path` has found the file it
    // replaces, before anything is made beside that file.
    static WriteStart setTargetFound(WriteStart found);
};
