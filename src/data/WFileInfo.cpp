/*
 * Answers questions about files by looking them up afresh on every call: German time text and size
 * text for the bound path through QFileInfo, and static comparisons of two files for backup
 * decisions. Write times are compared at two grains: a minute stamp built from local time, with
 * seconds and milliseconds as a tiebreak (IsNewer), and stat nanoseconds (IsWrittenLater,
 * IsNewerThanCopy), the latter rounded down to the time step of the copy's folder. HoldSameBytes
 * and IsKeptCopy tell whether a copy still matches its original, and read bytes only when the
 * times leave it open.
 */
#include "data/WFileInfo.h"

#include "platform/FolderFileSystem.h"
#include "platform/GermanCalendar.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <optional>

#include <sys/stat.h>

namespace {

// Every month counts as 31 days, so stamps keep date order but leave gaps: Jan 31 23:59 gives
// 44640 + 44640 + 1439 = 90719, and Feb 1 00:00 gives 2 * 44640 + 1440 = 90720.
constexpr qint64 kMinutesPerDay = 1440;
constexpr qint64 kMinutesPerMonth = 31 * kMinutesPerDay;
constexpr qint64 kMinutesPerYear = 12 * kMinutesPerMonth;

// The local last write time; nothing when the file is missing.
std::optional<QDateTime> lastWrite(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.lastModified();
}

// The last write time in nanoseconds since 1970; nothing when the file is missing.
std::optional<qint64> lastWriteNanoseconds(const QString& path)
{
    // stat follows symbolic links; st_mtim carries the nanosecond part that QFileInfo does not
    // give.
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // For example, tv_sec 2 and tv_nsec 500000000 give 2500000000.
    return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + qint64(status.st_mtim.tv_nsec);
}

// Worked case: 2005-12-04 14:05 gives 5 * 535680 + 12 * 44640 + 4 * 1440 + 845 = 3220685; years
// before 2000 give negative stamps.
qint64 minutesOf(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return (date.year() - 2000) * kMinutesPerYear + date.month() * kMinutesPerMonth + date.day() * kMinutesPerDay
           + clock.hour() * 60 + clock.minute();
}

// Ranges from 0 to 59999, so 0 is also a real value at the start of a minute and cannot mark a
// missing file.
int subMinuteOf(const QDateTime& time)
{
    return time.time().second() * 1000 + time.time().msec();
}

// Takes the QFileInfo time getter as a member pointer; an invalid result, for instance a birth
// time the file system does not keep, falls back to the last write time.
QString textOf(const QString& path, QDateTime (QFileInfo::*time)() const)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QDateTime value = (info.*time)();
    return WFileInfo::FormatGermanDate(value.isValid() ? value : info.lastModified());
}

}  // namespace

QString WFileInfo::GetCreationTimeText() const
{
    return textOf(path_, &QFileInfo::birthTime);
}

QString WFileInfo::GetLastAccessTimeText() const
{
    return textOf(path_, &QFileInfo::lastRead);
}

QString WFileInfo::GetLastWriteTimeText() const
{
    return textOf(path_, &QFileInfo::lastModified);
}

// A folder exists but FileSize gives it 0, so it reads "0.00 KBytes (0 Bytes)"; 1536 bytes read
// "1.50 KBytes (1536 Bytes)".
QString WFileInfo::GetSizeText() const
{
    if (path_.isEmpty() || !QFileInfo::exists(path_))
        return {};
    const qint64 bytes = FileSize(path_);
    return QString::asprintf("%.02f KBytes (%lld Bytes)", double(bytes) / 1024.0, static_cast<long long>(bytes));
}

QString WFileInfo::FormatGermanDate(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    QString text;
    // Without a valid date only the clock part is written.
    if (date.isValid()) {
        text += GermanCalendar::weekdayName(date) + QStringLiteral(", ");
        text += QString::asprintf("%d. ", date.day());
        text += GermanCalendar::monthName(date.month()) + QLatin1Char(' ');
        text += QString::asprintf("%d, ", date.year());
    }
    text += QString::asprintf("%.2d:%.2d:%.2d", clock.hour(), clock.minute(), clock.second());
    return text;
}

qint64 WFileInfo::MinuteStamp(const QString& path)
{
    const std::optional<QDateTime> time = lastWrite(path);
    return time ? minutesOf(*time) : 0;
}

int WFileInfo::SubMinuteStamp(const QString& path)
{
    const std::optional<QDateTime> time = lastWrite(path);
    return time ? subMinuteOf(*time) : 0;
}

// Folders and other non-regular files count as 0 bytes, the same as a missing file.
qint64 WFileInfo::FileSize(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

bool WFileInfo::IsNewer(const QString& first, const QString& second, int sameMinute)
{
    // Each file is looked up once: minutes and seconds come from the same reading.
    constexpr qint64 kMissing = std::numeric_limits<qint64>::min();
    const std::optional<QDateTime> firstTime = lastWrite(first);
    const std::optional<QDateTime> secondTime = lastWrite(second);
    // The lowest qint64 makes a missing file older than any existing one, and two missing files
    // equal, so sameMinute decides.
    const qint64 a = firstTime ? minutesOf(*firstTime) : kMissing;
    const qint64 b = secondTime ? minutesOf(*secondTime) : kMissing;
    if (a != b)
        return b < a;
    switch (sameMinute) {
    case SameMinuteNewer: return true;
    // Example: first at 14:05:30.200 and second at 14:05:10.000 give 10000 < 30200, so first is
    // newer; two missing files give 0 < 0, not newer.
    case SameMinuteBySeconds:
        return (secondTime ? subMinuteOf(*secondTime) : 0) < (firstTime ? subMinuteOf(*firstTime) : 0);
    // Any other sameMinute value answers false.
    default: return false;
    }
}

bool WFileInfo::IsNewerThanCopy(const QString& original, const QString& copy)
{
    // The step is subtracted from the nanosecond times below, so it is used in that unit; 0 means
    // the folder keeps full times.
    const qint64 step = FolderFileSystem::Measured(QFileInfo(copy).absolutePath()).timeStep().count();
    if (step == 0)
        return IsNewer(original, copy, SameMinuteBySeconds);
    const std::optional<qint64> originalTime = lastWriteNanoseconds(original);
    const std::optional<qint64> copyTime = lastWriteNanoseconds(copy);
    // Without an original there is nothing newer to copy.
    if (!originalTime)
        return false;
    // Cut down towards the past, as FAT does also before 1970.
    const qint64 keptTime = *originalTime - ((*originalTime % step) + step) % step;
    // With a 2 s step, 5.7 s becomes 4 s; -1.5 s gives -1.5 % 2 = -1.5, plus 2 is 0.5, so the kept
    // time is -2 s. A missing copy always leaves the original newer.
    return !copyTime || *copyTime < keptTime;
}

bool WFileInfo::IsWrittenLater(const QString& first, const QString& second)
{
    const std::optional<qint64> firstTime = lastWriteNanoseconds(first);
    const std::optional<qint64> secondTime = lastWriteNanoseconds(second);
    // A missing first is never later; an existing first beats a missing second.
    return firstTime && (!secondTime || *secondTime < *firstTime);
}

bool WFileInfo::HoldSameBytes(const QString& first, const QString& second)
{
    const QFileInfo one(first);
    const QFileInfo other(second);
    // Unequal sizes answer without opening either file.
    if (!one.isFile() || !other.isFile() || one.size() != other.size())
        return false;
    // Only regular files are opened: a pipe of either name would never answer.
    QFile oneFile;
    QFile otherFile;
    if (!RegularFile::openForReading(first, oneFile) || !RegularFile::openForReading(second, otherFile))
        return false;
    // Pieces of 1 MiB keep memory flat for large files.
    constexpr qint64 kPieceBytes = qint64(1) << 20;
    for (;;) {
        const QByteArray piece = oneFile.read(kPieceBytes);
        if (piece != otherFile.read(kPieceBytes))
            return false;
        // Both reads empty at the same time marks the common end; a read error then still turns
        // the answer false.
        if (piece.isEmpty())
            return oneFile.error() == QFileDevice::NoError && otherFile.error() == QFileDevice::NoError;
    }
}

bool WFileInfo::IsKeptCopy(const QString& original, const QString& copy)
{
    const QFileInfo one(original);
    const QFileInfo other(copy);
    if (!one.isFile() || !other.isFile() || one.size() != other.size())
        return false;
    // Equal size plus a copy not written later is taken unread; only a later copy has its bytes
    // compared.
    return !IsWrittenLater(copy, original) || HoldSameBytes(original, copy);
}
