/*
 * Turns an absolute attachment path into one relative to a base folder by dropping the folders
 * both share and climbing out of the rest of the base with "../".
 */
#include "editor/AttachmentPath.h"

#include <QStringList>

bool AttachmentPath::IsAbsoluteFile(const QString& item)
{
    // Only a leading "/" counts, so "C:/x" and web addresses stay unchanged.
    return item.startsWith(u'/');
}

WString AttachmentPath::MakeRelative(const QString& base, const QString& path)
{
    if (path.isEmpty())
        return {};
    if (!IsAbsoluteFile(path) || !IsAbsoluteFile(base))
        return path;
    QStringList baseFolders = base.split(u'/', Qt::SkipEmptyParts);
    QStringList pathFolders = path.split(u'/', Qt::SkipEmptyParts);
    // A trailing "/" leaves no file name, and every part is a folder.
    const QString name = path.endsWith(u'/') || pathFolders.isEmpty() ? QString() : pathFolders.takeLast();
    while (!baseFolders.isEmpty() && !pathFolders.isEmpty() && baseFolders.first() == pathFolders.first()) {
        baseFolders.removeFirst();
        pathFolders.removeFirst();
    }
    // Example: base "/home/a/docs" and path "/home/a/pics/x.png" leave [docs] and [pics], giving
    // "../pics/x.png".
    QString relative = QStringLiteral("../").repeated(baseFolders.size());
    for (const QString& folder : std::as_const(pathFolders))
        relative += folder + u'/';
    return WString(relative + name);
}
