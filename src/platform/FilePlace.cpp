/*
 * Decides whether two paths name the entry a write replaces. Each place keeps its folder's cleaned
 * absolute path and file name, plus device and inode pairs from stat where the folder or file
 * exists. sameAs prefers those pairs and falls back on the folder path, compared exactly, and on
 * the file name, compared ignoring case.
 */
#include "platform/FilePlace.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

FilePlace::FilePlace(const QString& path) : FilePlace(path, Links::Followed) {}

FilePlace::FilePlace(const QString& path, Links links)
{
    // With links followed, the place is taken from AtomicFile::writtenPath(path), not from the
    // path as given.
    const QFileInfo written(links == Links::Followed ? AtomicFile::writtenPath(path) : path);
    folderPath_ = QDir::cleanPath(written.absolutePath());
    fileName_ = written.fileName();
    folder_ = identityOf(folderPath_);
    file_ = identityOf(written.absoluteFilePath(), links);
}

FilePlace FilePlace::OfName(const QString& path)
{
    return FilePlace(path, Links::NotFollowed);
}

bool FilePlace::sameAs(const FilePlace& other) const
{
    // Identities decide only when both folders have one; otherwise the cleaned absolute paths must
    // match exactly.
    const bool sameFolder = folder_ && other.folder_ ? folder_ == other.folder_ : folderPath_ == other.folderPath_;
    if (!sameFolder)
        return false;
    if (file_ && other.file_)
        return file_ == other.file_;
    // Reached when either file is missing, so a name about to be created matches an existing one
    // differing only in case.
    return fileName_.compare(other.fileName_, Qt::CaseInsensitive) == 0;
}

bool FilePlace::SameFile(const QString& one, const QString& other)
{
    // Two empty paths count as the same; an empty one never matches a name.
    if (one.isEmpty() || other.isEmpty())
        return one.isEmpty() && other.isEmpty();
    return FilePlace(one).sameAs(FilePlace(other));
}

std::optional<FilePlace::Identity> FilePlace::identityOf(const QString& path, Links links)
{
    struct stat facts {};
    const QByteArray native = QFile::encodeName(path);
    // lstat for NotFollowed, so a symbolic link yields its own inode rather than its target's.
    if ((links == Links::Followed ? ::stat(native.constData(), &facts) : ::lstat(native.constData(), &facts)) != 0)
        return std::nullopt;
    return Identity(facts.st_dev, facts.st_ino);
}
