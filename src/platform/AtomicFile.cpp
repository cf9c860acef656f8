#include "platform/AtomicFile.h"

#include "platform/FolderFileSystem.h"
#include "platform/ProtectedLinks.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcFiles, "notizenhorst.files")

constexpr QLatin1String kMarker(".notizenhorst-");
constexpr QLatin1String kSuffix(".tmp");
constexpr qsizetype kRandomLength = 6;
constexpr int kAttempts = 16;

QString randomPart()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        part += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof(kAlphabet) - 1))]);
    return part;
}

// The temporary files of a target are named after it: "<name>.notizenhorst-XXXXXX.tmp". A name
// too long for that (its folder does not take it) gets a short hidden one that still names
// it, by a checksum of the name: ".<16 hex digits>.notizenhorst-XXXXXX.tmp".
QString longPrefixOf(const QString& targetName)
{
    return targetName + kMarker;
}

QString shortPrefixOf(const QString& targetName)
{
    const QByteArray sum = QCryptographicHash::hash(QFile::encodeName(targetName), QCryptographicHash::Sha256);
    return QLatin1Char('.') + QString::fromLatin1(sum.left(8).toHex()) + kMarker;
}

// Whether a temporary file of the target needs the short form of its name: its folder does not take
// the long one (FAT counts UTF-16 units where others count bytes).
bool needsShortName(const QFileInfo& target)
{
    return !FolderFileSystem::Of(target.absolutePath())
                .takesName(longPrefixOf(target.fileName()) + QString(kRandomLength, u'x') + kSuffix);
}

bool hasTemporaryForm(const QString& prefix, const QString& name)
{
    if (name.size() != prefix.size() + kRandomLength + kSuffix.size() || !name.startsWith(prefix)
        || !name.endsWith(kSuffix))
        return false;
    const QStringView random = QStringView(name).sliced(prefix.size(), kRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

bool isTemporaryOf(const QString& targetName, const QString& name)
{
    return hasTemporaryForm(longPrefixOf(targetName), name) || hasTemporaryForm(shortPrefixOf(targetName), name);
}

QString systemError()
{
    return qt_error_string(errno);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool earlier(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

AtomicFile::FolderSync& replacedFolderSync()
{
    static AtomicFile::FolderSync sync;
    return sync;
}

AtomicFile::WriteStart& replacedWriteStart()
{
    static AtomicFile::WriteStart start;
    return start;
}

AtomicFile::WriteStart& replacedTargetFound()
{
    static AtomicFile::WriteStart found;
    return found;
}

// What the one walk along the links at a name reached: the file the rename replaces, and the
// permissions of the regular file it found there. A link planted at that name since lends the new
// file nothing: the rename replaces the link, and the file it leads to is none of the writer's.
struct Reached {
    QFileInfo target;
    std::optional<mode_t> mode;  // none: no file was there, the new one is made as any new file
};

// The file a write of `path` replaces, found in one walk along the links at its name: what the walk
// followed is what the rename replaces. A link that `links` does not follow stops the walk with the
// reason in `refusal`; a chain too long to end is not followed at all (the name itself is replaced).
bool walkToTarget(const QString& path, AtomicFile::Links links, Reached& reached, QString* refusal)
{
    QFileInfo info(path);
    for (int depth = ProtectedLinks::kLongestChain; depth > 0; --depth) {
        struct stat named {};
        const bool there = ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &named) == 0;
        if (!there || !S_ISLNK(named.st_mode)) {
            reached.target = QFileInfo(info.absoluteFilePath());
            if (there && S_ISREG(named.st_mode))
                reached.mode = named.st_mode & 07777;
            return true;
        }
        if (links == AtomicFile::Links::Protected && !ProtectedLinks::MayFollow(info)) {
            *refusal = ProtectedLinks::RefusalOf(info);
            return false;
        }
        info.setFile(info.symLinkTarget());
    }
    reached.target = QFileInfo(QFileInfo(path).absoluteFilePath());
    return true;
}

QFileInfo resolvedTarget(const QString& path)
{
    Reached reached;
    QString unused;
    (void)walkToTarget(path, AtomicFile::Links::All, reached, &unused);  // every link is followed
    return reached.target;
}

// A new temporary file beside the target, open for writing and locked while this save lives.
struct Temporary {
    QString path;
    int fd = -1;
    struct timespec created {};
};

// Locks the new file (a cleaning save skips locked files) and checks that its name is still ours:
// a cleaning save may have taken it in the moment between creating and locking.
bool lockAndConfirm(Temporary& temporary)
{
    // Held: a cleaning save is about to remove it. Where the file system has no locks, flock fails
    // otherwise; the file is then written unlocked, and no cleaning save removes anything there.
    if (::flock(temporary.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat opened {};
    struct stat named {};
    if (::fstat(temporary.fd, &opened) != 0 || ::lstat(QFile::encodeName(temporary.path).constData(), &named) != 0
        || !sameFile(opened, named))
        return false;
    temporary.created = opened.st_mtim;
    return true;
}

// Creates the temporary file; the file the walk reached lends it its permissions, as the rename
// will put it in that file's place.
bool createTemporary(const Reached& reached, Temporary& temporary, AtomicFile::Failure& failure)
{
    const QFileInfo& target = reached.target;
    bool shortName = needsShortName(target);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString prefix = shortName ? shortPrefixOf(target.fileName()) : longPrefixOf(target.fileName());
        temporary.path = target.dir().filePath(prefix + randomPart() + kSuffix);
        const QByteArray native = QFile::encodeName(temporary.path);
        temporary.fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, reached.mode ? 0600 : 0666);
        if (temporary.fd < 0 && errno == EEXIST)
            continue;
        // A file system that takes shorter names than most says so at the first try.
        if (temporary.fd < 0 && errno == ENAMETOOLONG && !shortName) {
            shortName = true;
            continue;
        }
        if (temporary.fd < 0) {
            const int refusal = errno;
            failure.reason = qt_error_string(refusal);
            // Also where the file itself could be written: a safe write needs a new file beside it.
            if (refusal == EACCES || refusal == EPERM) {
                failure.kind = AtomicFile::Failure::Kind::NoNewFileInFolder;
                failure.folder = target.absolutePath();
            }
            return false;
        }
        if (reached.mode)
            ::fchmod(temporary.fd, *reached.mode);
        if (lockAndConfirm(temporary))
            return true;
        ::close(temporary.fd);
        temporary.fd = -1;
    }
    failure.reason = QCoreApplication::translate("QTemporaryFile", "Unable to create a unique file name");
    return false;
}

// Whether the file at `path` is certainly a leftover of an earlier save: a regular file of this
// user with no other link, older than `saveCreated`, that no writer holds locked. Such a file is
// removed while the lock is held.
bool removeIfLeftover(const QString& path, const struct timespec& saveCreated)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    if (::lstat(native.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    const bool leftover = ::fstat(fd, &opened) == 0 && sameFile(opened, named) && S_ISREG(opened.st_mode)
                          && opened.st_uid == ::geteuid() && opened.st_nlink == 1
                          && earlier(opened.st_mtim, saveCreated) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                          && ::lstat(native.constData(), &named) == 0 && sameFile(opened, named);
    const bool removed = leftover && ::unlink(native.constData()) == 0;
    ::close(fd);
    return removed;
}

void removeLeftovers(const QFileInfo& target, const struct timespec& saveCreated)
{
    QDirIterator entries(target.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (isTemporaryOf(target.fileName(), entries.fileName()))
            removeIfLeftover(entries.filePath(), saveCreated);
    }
}

// The temporary file's data on the disk before the rename makes it the file. A file system that
// cannot sync says so with EINVAL or EROFS; any other failure may have lost data.
bool syncData(int fd, QString* error)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return true;
    *error = systemError();
    return false;
}

// The temporary file as a device with a write buffer of its own. A write that stops part-way (a
// full disk, a quota, a size limit) keeps the system's reason here: QFile reports such a short
// write without any error, so the reason would be lost. The data goes to the disk every few MiB
// while the content is still being made, so the sync before the rename finds little left to write:
// large exports and saves wait for the disk once, at the end, for the last few MiB only.
class TemporaryFileDevice : public QIODevice
{
public:
    explicit TemporaryFileDevice(int fd) : fd_(fd)
    {
        buffer_.reserve(kBufferBytes);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Writes out what the buffer still holds; false with the reason in errorString().
    [[nodiscard]] bool flushBuffer()
    {
        if (failed_)
            return false;
        const bool written = writeOut(buffer_.constData(), buffer_.size());
        buffer_.resize(0);
        return written;
    }
    bool failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (failed_)
            return -1;
        if (buffer_.size() + length <= kBufferBytes) {
            buffer_.append(data, qsizetype(length));
            return length;
        }
        if (!flushBuffer())
            return -1;
        if (length < kBufferBytes) {
            buffer_.append(data, qsizetype(length));
            return length;
        }
        return writeOut(data, length) ? length : -1;
    }

private:
    bool writeOut(const char* data, qint64 length)
    {
        while (length > 0) {
            const ssize_t written = ::write(fd_, data, size_t(std::min<qint64>(length, kLargestWrite)));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A write that takes nothing without an error is as good as a full disk.
                return fail(written < 0 ? errno : ENOSPC);
            }
            data += written;
            length -= written;
            startWriteback(written);
        }
        return true;
    }

    void startWriteback(qint64 written)
    {
        unstarted_ += written;
        if (unstarted_ < kWritebackBytes)
            return;
        unstarted_ = 0;
        // Only a hint: it starts writing and never waits; a failure changes nothing, the sync decides.
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }

    bool fail(int error)
    {
        failed_ = true;
        setErrorString(qt_error_string(error));
        return false;
    }

    static constexpr qint64 kBufferBytes = qint64(64) << 10;
    static constexpr qint64 kWritebackBytes = qint64(4) << 20;
    static constexpr qint64 kLargestWrite = qint64(1) << 30;
    int fd_;
    QByteArray buffer_;
    qint64 unstarted_ = 0;
    bool failed_ = false;
};

QString cancelled()
{
    return QCoreApplication::translate("QSaveFile", "Writing canceled by application");
}

// Makes the new content in the temporary file; false with a reason when it is incomplete.
using Fill = std::function<bool(const Temporary&, QString* error)>;

// The new content through `produce`, as a QIODevice over the temporary file.
bool produceInto(int fd, const std::function<bool(QIODevice&)>& produce, QString* error)
{
    TemporaryFileDevice file(fd);
    const bool produced = produce(file);
    // A producer stops at the first write that failed: the device knows why.
    if (file.failed() || (produced && !file.flushBuffer())) {
        *error = file.errorString();
        return false;
    }
    if (!produced) {
        *error = cancelled();
        return false;
    }
    return true;
}

bool renameOver(const QString& from, const QString& to, QString* error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = systemError();
    return false;
}

// Writes, syncs and renames; on failure the temporary file goes again. The lock ends after the
// rename, so no cleaning save can take the file before it has its name.
bool writeAndRename(const Temporary& temporary, const QFileInfo& target, const Fill& fill, QString* error)
{
    const bool ok =
        fill(temporary, error) && syncData(temporary.fd, error) && renameOver(temporary.path, target.filePath(), error);
    if (!ok)
        ::unlink(QFile::encodeName(temporary.path).constData());
    ::close(temporary.fd);
    return ok;
}

bool refused(const QFileInfo& target, QString* error)
{
    if (target.isDir())
        *error = RegularFile::folderRefusal();
    else if (target.exists() && !target.isWritable())
        *error = QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(target.filePath());
    else if (target.exists() && !target.isFile())
        // A device, a pipe or a socket: the rename would put a file in its place (for a user who may
        // write /dev, /dev/null itself).
        *error = RegularFile::notAFileRefusal(target.filePath());
    else
        return false;
    return true;
}

// Where a test acts as another program as a write or a removal of `path` starts.
void writeStarts(const QString& path)
{
    if (const AtomicFile::WriteStart& start = replacedWriteStart())
        start(path);
}

// The temporary file, filled, takes the target's place; leftovers of earlier writes then go.
bool writeThrough(const QString& path, AtomicFile::Links links, const Fill& fill, AtomicFile::Failure& failure)
{
    failure = AtomicFile::Failure();
    writeStarts(path);
    Reached reached;
    if (!walkToTarget(path, links, reached, &failure.reason))
        return false;
    if (const AtomicFile::WriteStart& found = replacedTargetFound())
        found(path);
    const QFileInfo& target = reached.target;
    Temporary temporary;
    if (refused(target, &failure.reason) || !createTemporary(reached, temporary, failure)
        || !writeAndRename(temporary, target, fill, &failure.reason))
        return false;
    const AtomicFile::FolderSync& sync = replacedFolderSync();
    QString syncError;
    if (!(sync ? sync(target.absolutePath(), &syncError) : AtomicFile::syncFolder(target.absolutePath(), &syncError)))
        qCWarning(lcFiles,
                  "Der Ordner \"%s\" konnte nach dem Speichern von \"%s\" nicht auf die Platte "
                  "geschrieben werden: %s",
                  qUtf8Printable(target.absolutePath()), qUtf8Printable(target.fileName()), qUtf8Printable(syncError));
    removeLeftovers(target, temporary.created);
    return true;
}

constexpr qint64 kWholeFile = -1;

// How much of a file a read takes: all of it, its first bytes, or all of a file no larger than a bound.
struct ReadLength {
    qint64 bytes;    // kWholeFile, or the most bytes taken
    bool wholeOnly;  // a larger file is refused rather than cut
};

QString tooLargeText(const QString& path, qint64 largest)
{
    return QStringLiteral("Die Datei \"%1\" ist größer als jede Datei ihrer Art (%2 Bytes).").arg(path).arg(largest);
}

bool failRead(QByteArray& bytes, const QString& reason, QString* error)
{
    bytes.clear();
    if (error)
        *error = reason;
    return false;
}

// The one way the program reads a file whole or in part: only a regular file, opened without waiting.
bool readRegular(const QString& path, QByteArray& bytes, ReadLength length, QString* error)
{
    bytes.clear();
    QFile file;
    if (!RegularFile::openForReading(path, file, error))
        return false;
    if (length.wholeOnly && file.size() > length.bytes)
        return failRead(bytes, tooLargeText(path, length.bytes), error);
    // One byte more than the bound tells a file that grew past it since it was looked at.
    bytes = length.bytes == kWholeFile ? file.readAll() : file.read(length.bytes + (length.wholeOnly ? 1 : 0));
    if (file.error() != QFileDevice::NoError)
        return failRead(bytes, file.errorString(), error);
    if (length.wholeOnly && bytes.size() > length.bytes)
        return failRead(bytes, tooLargeText(path, length.bytes), error);
    return true;
}

std::function<bool(QIODevice&)> producerOf(QByteArrayView bytes)
{
    return [bytes](QIODevice& device) { return device.write(bytes.data(), bytes.size()) == bytes.size(); };
}

}  // namespace

bool AtomicFile::write(const QString& path, QByteArrayView bytes, QString* error)
{
    return write(path, producerOf(bytes), error);
}

bool AtomicFile::write(const QString& path, QByteArrayView bytes, Failure& failure, Links links)
{
    return write(path, producerOf(bytes), failure, links);
}

bool AtomicFile::write(const QString& path, const std::function<bool(QIODevice&)>& produce, QString* error)
{
    Failure failure;
    if (write(path, produce, failure))
        return true;
    if (error)
        *error = failure.explained();
    return false;
}

bool AtomicFile::write(const QString& path, const std::function<bool(QIODevice&)>& produce, Failure& failure,
                       Links links)
{
    return writeThrough(
        path, links,
        [&produce](const Temporary& temporary, QString* error) { return produceInto(temporary.fd, produce, error); },
        failure);
}

bool AtomicFile::WriteFailed(const QIODevice& device)
{
    const auto* file = dynamic_cast<const TemporaryFileDevice*>(&device);
    return file && file->failed();
}

bool AtomicFile::writeByName(const QString& path, const std::function<bool(const QString& temporaryPath)>& produce,
                             QString* error)
{
    Failure failure;
    const bool written = writeThrough(
        path, Links::All,
        [&produce](const Temporary& temporary, QString* reason) {
            if (produce(temporary.path))
                return true;
            *reason = cancelled();
            return false;
        },
        failure);
    if (!written && error)
        *error = failure.explained();
    return written;
}

QString AtomicFile::writtenPath(const QString& path)
{
    return resolvedTarget(path).filePath();
}

void AtomicFile::removeLeftoversOf(const QString& path)
{
    struct timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) == 0)
        removeLeftovers(resolvedTarget(path), now);
}

bool AtomicFile::syncFolder(const QString& folder, QString* error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced && error)
        *error = systemError();
    if (fd >= 0)
        ::close(fd);
    return synced;
}

AtomicFile::FolderSync AtomicFile::setFolderSync(FolderSync sync)
{
    return std::exchange(replacedFolderSync(), std::move(sync));
}

AtomicFile::WriteStart AtomicFile::setWriteStart(WriteStart start)
{
    return std::exchange(replacedWriteStart(), std::move(start));
}

AtomicFile::WriteStart AtomicFile::setTargetFound(WriteStart found)
{
    return std::exchange(replacedTargetFound(), std::move(found));
}

bool AtomicFile::remove(const QString& path, QString* error)
{
    Failure failure;
    if (remove(path, failure))
        return true;
    if (error)
        *error = failure.explained();
    return false;
}

bool AtomicFile::remove(const QString& path, Failure& failure, Links links)
{
    failure = Failure();
    writeStarts(path);
    // A save of nothing never takes a folder's or a device's name away (a link to one is only a name).
    const QFileInfo named(path);
    // Someone else's link stays where it was planted, and what it took the place of is not gone.
    if (links == Links::Protected && !ProtectedLinks::MayFollow(named)) {
        failure.reason = ProtectedLinks::RefusalOf(named);
        return false;
    }
    if (named.exists() && !named.isFile() && !named.isSymLink()) {
        failure.reason = named.isDir() ? RegularFile::folderRefusal() : RegularFile::notAFileRefusal(path);
        return false;
    }
    if (!QFile::exists(path) || ::unlink(QFile::encodeName(path).constData()) == 0)
        return true;
    const int refusal = errno;
    failure.reason = qt_error_string(refusal);
    if (refusal == EACCES || refusal == EPERM) {
        failure.kind = Failure::Kind::NoRemovalFromFolder;
        failure.folder = QFileInfo(path).absolutePath();
    }
    return false;
}

QString AtomicFile::Failure::explained() const
{
    switch (kind) {
    case Kind::NoNewFileInFolder:
        return QStringLiteral("Der Ordner \"%1\" erlaubt keine neuen Dateien. Ein sicheres Speichern legt dort aber "
                              "zuerst eine neue Datei an und ersetzt erst mit ihr die alte, damit ein Absturz keine "
                              "halb geschriebene Datei hinterlässt.")
            .arg(folder);
    case Kind::NoRemovalFromFolder:
        return QStringLiteral("Der Ordner \"%1\" erlaubt es nicht, Dateien darin zu entfernen.").arg(folder);
    case Kind::Other: break;
    }
    return reason;
}

bool AtomicFile::read(const QString& path, QByteArray& bytes, QString* error)
{
    return readRegular(path, bytes, ReadLength{kWholeFile, false}, error);
}

bool AtomicFile::read(const QString& path, QByteArray& bytes, qint64 largest, QString* error)
{
    return readRegular(path, bytes, ReadLength{largest, true}, error);
}

bool AtomicFile::readStart(const QString& path, QByteArray& bytes, qint64 length, QString* error)
{
    return readRegular(path, bytes, ReadLength{length, false}, error);
}
