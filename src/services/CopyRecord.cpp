#include "services/CopyRecord.h"

#include "data/FileKind.h"
#include "platform/AtomicFile.h"
#include "platform/ContentStamp.h"
#include "platform/FileStamp.h"
#include "services/SaveFailureReason.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Which copy the record belongs to, the name of the data file it copies (in the copy's folder,
// percent-encoded), the copy's bookmarks, then the data file's bytes its work began from, one key a
// line. Stored files rely on it byte for byte.
constexpr char kCopyKey[] = "Sicherheitskopie=";
constexpr char kDataFileKey[] = "Originaldatei=";
constexpr char kBookmarksKey[] = "Lesezeichen=";
constexpr char kBaseKey[] = "Grundlage=";
constexpr char kLineEnd[] = "\r\n";
// Kept readable in the file; a line end or a "%" in a file name is encoded all the same.
constexpr char kDataFileNameAsIs[] = " ";

// The value of the line that begins with `key`; none without such a line.
[[nodiscard]] std::optional<QByteArray> valueOf(const QByteArray& contents, const char* key)
{
    for (const QByteArray& line : contents.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        if (trimmed.startsWith(key))
            return trimmed.mid(qsizetype(qstrlen(key)));
    }
    return std::nullopt;
}

[[nodiscard]] QByteArray joined(const WArray<unsigned>& list)
{
    QByteArray numbers;
    for (const unsigned entry : list)
        numbers += (numbers.isEmpty() ? QByteArray() : QByteArray(",")) + QByteArray::number(entry);
    return numbers;
}

}  // namespace

QString CopyRecord::PathOf(const QString& copyPath)
{
    return FileKind::BesideOnDisk(copyPath, FileKind::Kind::CopyBookmarks);
}

std::optional<CopyRecord> CopyRecord::Of(const QString& copyPath)
{
    QByteArray contents;
    if (copyPath.isEmpty() || !AtomicFile::read(PathOf(copyPath), contents, kLargestRecord))
        return std::nullopt;
    const std::optional<QByteArray> stamp = valueOf(contents, kCopyKey);
    if (!stamp)
        return std::nullopt;
    CopyRecord record;
    record.stamp_ = *stamp;
    record.bookmarks_ = valueOf(contents, kBookmarksKey);
    record.base_ = valueOf(contents, kBaseKey);
    if (const std::optional<QByteArray> dataFile = valueOf(contents, kDataFileKey)) {
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(*dataFile));
        if (!name.isEmpty() && !name.contains(u'/'))
            record.dataFile_ = QFileInfo(copyPath).dir().filePath(name);
    }
    return record;
}

bool CopyRecord::Names(const QString& dataPath) const
{
    return !dataFile_.isEmpty() && QFileInfo(dataFile_).fileName() == QFileInfo(dataPath).fileName();
}

std::optional<BytesStamp> CopyRecord::BaseOfCopy() const
{
    if (stamp_.isEmpty() || !base_)
        return std::nullopt;
    return BytesStamp::FromLine(*base_);
}

bool CopyRecord::NamesCopyAsRead(const QString& copyPath, const FileStamp& read) const
{
    // Older versions stamped the copy's name after its rename, with its device and inode: such a
    // stamp still counts as it did for them.
    if (const std::optional<ContentStamp> written = ContentStamp::FromLine(stamp_))
        return FileStamp::of(copyPath) == read && written->Names(copyPath);
    return !stamp_.isEmpty() && stamp_ == read.Fingerprint();
}

bool CopyRecord::Write(const QString& dataPath, const QString& copyPath, const ContentStamp* copy,
                       const WArray<unsigned>& list, QString* error, const std::optional<BytesStamp>& base)
{
    const QByteArray dataFile = QFileInfo(dataPath).fileName().toUtf8().toPercentEncoding(kDataFileNameAsIs);
    QByteArray contents = QByteArray(kCopyKey) + (copy ? copy->Line() : QByteArray()) + kLineEnd
                          + QByteArray(kDataFileKey) + dataFile + kLineEnd + QByteArray(kBookmarksKey) + joined(list)
                          + kLineEnd;
    if (base)
        contents += QByteArray(kBaseKey) + base->Line() + kLineEnd;
    AtomicFile::Failure failure;
    if (AtomicFile::write(PathOf(copyPath), contents, failure, AtomicFile::Links::Protected))
        return true;
    if (error)
        *error = SaveFailureReason::Of(failure);
    return false;
}

void CopyRecord::Remove(const QString& copyPath)
{
    const QString path = PathOf(copyPath);
    QByteArray contents;
    if (AtomicFile::readStart(path, contents, qint64(qstrlen(kCopyKey))) && contents.startsWith(kCopyKey))
        (void)AtomicFile::remove(path);
}
