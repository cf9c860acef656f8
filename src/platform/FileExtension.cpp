/*
 * Finds and swaps a path's extension, taking whichever of "/" or "\" comes last as the end of the
 * folder part.
 */
#include "platform/FileExtension.h"

#include <algorithm>

namespace {

qsizetype fileNameStart(const QString& path)
{
    // lastIndexOf gives -1 when absent, so a bare name starts at 0; for "a\b/c.txt" this is max(1,
    // 3) + 1 = 4.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

}  // namespace

QString FileExtension::of(const QString& path)
{
    const qsizetype point = path.lastIndexOf(u'.');
    // A point in a folder part doesn't count: "x.d/file" has its point at 3, before the name's
    // start at 4.
    return point < fileNameStart(path) ? QString() : path.mid(point);
}

QString FileExtension::replaced(const QString& path, QStringView extension)
{
    if (fileNameStart(path) >= path.size())
        return {};
    QString changed = path.left(path.size() - of(path).size());
    if (!extension.startsWith(u'.'))
        changed += u'.';
    return changed.append(extension);
}
