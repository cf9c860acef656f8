#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// A folder that everybody may write and that keeps others' files (as /tmp), and symbolic links in
// it owned by another user, as one could plant them there. Only root may hand a link to another
// user: without root the tests that need one are skipped.
namespace fixtures {

// A user that is neither the test's nor any folder's owner here: "nobody".
constexpr uid_t kOtherUser = 65534;

inline bool canPlantLinks()
{
    return ::geteuid() == 0;
}

// Makes `folder` sticky and writable by all, owned by `owner`.
inline bool makeSharedFolder(const QString& folder, uid_t owner = ::geteuid())
{
    const QByteArray native = QFile::encodeName(folder);
    return ::chmod(native.constData(), 01777) == 0 && ::chown(native.constData(), owner, gid_t(-1)) == 0;
}

// A link at `link` to `target`, owned by `owner`.
inline bool plantLink(const QString& target, const QString& link, uid_t owner = kOtherUser)
{
    return QFile::link(target, link) && ::lchown(QFile::encodeName(link).constData(), owner, gid_t(-1)) == 0;
}

}  // namespace fixtures
