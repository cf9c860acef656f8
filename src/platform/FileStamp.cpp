/*
 * Records a file's stat facts and compares them later: of() fills a stamp, changedOnDisk() stamps
 * the same path again and compares every field, and Fingerprint() prints the stored facts as text.
 */
#include "platform/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    stamp.path_ = path;
    struct stat status {};
    // A missing file or empty path leaves exists_ false and every number zero; the path is still
    // kept so changedOnDisk can look again.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists_ = true;
    stamp.size_ = status.st_size;
    stamp.modifiedSeconds_ = status.st_mtim.tv_sec;
    stamp.modifiedNanoseconds_ = status.st_mtim.tv_nsec;
    stamp.device_ = status.st_dev;
    stamp.inode_ = status.st_ino;
    return stamp;
}

bool FileStamp::changedOnDisk() const
{
    if (path_.isEmpty())
        return false;
    const FileStamp now = of(path_);
    // The defaulted == compares all fields; a file gone now gives exists_ false and so counts as
    // unchanged.
    return now.exists_ && now != *this;
}

QByteArray FileStamp::Fingerprint() const
{
    if (!exists_)
        return {};
    // Nanoseconds padded to nine digits, so 5 s and 120 ns read "5.000000120", not "5.120".
    return QByteArray::number(qint64(size_)) + ' ' + QByteArray::number(qint64(modifiedSeconds_)) + '.'
           + QByteArray::number(qint64(modifiedNanoseconds_)).rightJustified(9, '0') + ' '
           + QByteArray::number(quint64(device_)) + ' ' + QByteArray::number(quint64(inode_));
}
