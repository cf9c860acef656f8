/*
 * Decides whether a symbolic link may be followed by comparing lstat of the link with stat of its
 * folder, and words the refusal for a box.
 */
#include "platform/ProtectedLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool keepsOthersFiles(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

}  // namespace

bool ProtectedLinks::MayFollow(const QFileInfo& link)
{
    struct stat named {};
    struct stat folder {};
    if (::lstat(QFile::encodeName(link.absoluteFilePath()).constData(), &named) != 0 || !S_ISLNK(named.st_mode))
        return true;  // gone or replaced meanwhile: the write takes what is there then
    // A link owned by the effective user is followed, whatever folder it is in.
    if (named.st_uid == ::geteuid())
        return true;
    // If the folder cannot be examined, the link is refused.
    if (::stat(QFile::encodeName(link.absolutePath()).constData(), &folder) != 0)
        return false;
    // Otherwise the link is followed unless the folder is sticky and writable by others and its
    // owner is not the link's owner.
    return !keepsOthersFiles(folder) || folder.st_uid == named.st_uid;
}

QString ProtectedLinks::RefusalOf(const QFileInfo& link)
{
    return QStringLiteral("\"%1\" ist ein symbolischer Link in dem Ordner \"%2\", in dem alle Benutzer "
                          "Dateien anlegen dürfen. Er gehört weder Ihnen noch dem Besitzer des Ordners, "
                          "darum wird ihm nicht gefolgt und nichts durch ihn geschrieben.")
        .arg(link.absoluteFilePath(), QDir::toNativeSeparators(link.absolutePath()));
}
