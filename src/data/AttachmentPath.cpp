/*
 * Classifies an attachment item as an address or a file path. It resolves relative file items
 * against a base folder and the program folder, and writes files relative to a base. Backslashes
 * become slashes before any path is examined. Drive letters are folded so that only matching
 * drives are related.
 */
#include "data/AttachmentPath.h"

#include "platform/TextRules.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char16_t*, 7> kSchemes = {u"http://", u"https://", u"ftp://",  u"telnet://",
                                                     u"news:",   u"mailto:",  u"outlook:"};

bool hasDriveLetter(QStringView path)
{
    // A single A-Z letter followed by a colon, such as "C:" or "d:x"; "1:" is not a drive.
    return path.size() >= 2 && path[1] == u':' && (TextRules::isUpperAZ(path[0]) || TextRules::isLowerAZ(path[0]));
}

// The drive part, folded to lower case: "c:", or "" for a path without one.
QString driveOf(QStringView path)
{
    return hasDriveLetter(path) ? TextRules::foldedAZ(path.left(2)) : QString();
}

QString joined(const QString& folder, const QString& item)
{
    // An empty folder leaves the item unchanged, so the result can still be relative.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + item;
    return folder + u'/' + item;
}

}  // namespace

bool AttachmentPath::IsAddress(const QString& item)
{
    return std::any_of(kSchemes.begin(), kSchemes.end(),
                       [&item](const char16_t* scheme) { return TextRules::startsWithFoldingAZ(item, scheme); });
}

bool AttachmentPath::IsOutlookAddress(const QString& item)
{
    return TextRules::startsWithFoldingAZ(item, u"outlook:");
}

QString AttachmentPath::WithSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

bool AttachmentPath::IsAbsolute(const QString& path)
{
    return path.startsWith(u'/') || path.startsWith(u'\\') || hasDriveLetter(path);
}

QString AttachmentPath::Resolve(const QString& item, const QString& baseFolder, const QString& programFolder)
{
    const QString path = WithSlashes(item);
    if (IsAbsolute(path))
        return path;
    const QString underProgram = joined(WithSlashes(programFolder), path);
    if (baseFolder.isEmpty())
        return underProgram;
    const QString underBase = joined(WithSlashes(baseFolder), path);
    // The base path wins unless a program folder is given, nothing exists below the base, and the
    // file does exist below the program folder.
    if (programFolder.isEmpty() || QFileInfo::exists(underBase) || !QFileInfo::exists(underProgram))
        return underBase;
    return underProgram;
}

QString AttachmentPath::MakeRelative(const QString& base, const QString& file)
{
    // Compares the drives after folding: a base without a drive and a file on "c:" do not match,
    // so the file is returned unchanged.
    if (file.isEmpty() || base.isEmpty() || !IsAbsolute(file) || driveOf(base) != driveOf(file))
        return file;
    const QString filePath = WithSlashes(file);
    const qsizetype nameStart = filePath.lastIndexOf(u'/') + 1;
    const QString name = filePath.mid(nameStart);
    // The base is a folder, with or without its closing "/".
    const QStringList baseFolders = WithSlashes(base).mid(driveOf(base).size()).split(u'/', Qt::SkipEmptyParts);
    const QStringList fileFolders = filePath.left(nameStart).mid(driveOf(file).size()).split(u'/', Qt::SkipEmptyParts);
    qsizetype common = 0;
    // Folder names match case-sensitively. For example, base "c:/data/cards" and file
    // "c:/data/pics/x.jpg" share one folder and give "../pics/x.jpg".
    while (common < baseFolders.size() && common < fileFolders.size() && baseFolders[common] == fileFolders[common])
        ++common;
    QString relative;
    for (qsizetype up = common; up < baseFolders.size(); ++up)
        relative += QStringLiteral("../");
    for (qsizetype down = common; down < fileFolders.size(); ++down)
        relative += fileFolders[down] + u'/';
    return relative + name;
}
