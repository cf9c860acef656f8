#include "data/FileKind.h"

#include "platform/FileExtension.h"
#include "platform/FilePlace.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<FileKind::Kind, QStringView>, 7> kEndings{{
    {FileKind::Kind::DataFile, u".nhn"},
    {FileKind::Kind::BackupCopy, u".nhb"},
    {FileKind::Kind::Bookmarks, u".nhl"},
    {FileKind::Kind::Exchange, u".nhx"},
    {FileKind::Kind::Csv, u".csv"},
    {FileKind::Kind::SavedResults, u".nhs"},
    {FileKind::Kind::CopyBookmarks, u".nhbl"},
}};

bool writtenInCapitals(const QString& ending)
{
    return ending != ending.toLower() && ending == ending.toUpper();
}

// A name is taken by a file, a folder or a link (one that leads nowhere yet included).
bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// `ending` in every spelling of its letters' cases, lower case first and capitals second.
QStringList spellingsOf(QStringView ending)
{
    QStringList spellings{ending.toString().toLower(), ending.toString().toUpper()};
    const qsizetype letters = ending.size();
    for (quint32 mask = 1; mask + 1 < (quint32(1) << letters); ++mask) {
        QString spelled = ending.toString().toLower();
        for (qsizetype i = 0; i < letters; ++i)
            if (mask & (quint32(1) << i))
                spelled[i] = spelled.at(i).toUpper();
        if (!spellings.contains(spelled))
            spellings.append(spelled);
    }
    return spellings;
}

}  // namespace

FileKind::Kind FileKind::Of(const QString& path)
{
    const QString ending = FileExtension::of(path);
    for (const auto& [kind, known] : kEndings)
        if (ending.compare(known, Qt::CaseInsensitive) == 0)
            return kind;
    return Kind::Other;
}

bool FileKind::IsSideFile(Kind kind)
{
    return kind == Kind::BackupCopy || kind == Kind::Bookmarks || kind == Kind::SavedResults
           || kind == Kind::CopyBookmarks;
}

QStringView FileKind::EndingOf(Kind kind)
{
    for (const auto& [known, ending] : kEndings)
        if (known == kind)
            return ending;
    return {};
}

namespace {

// A data file of the card index's own ending, and its backup copy, name their side files by that
// ending replaced: "U.nhn" and "U.nhb" keep "U.nhl" and "U.nhbl", as files from older versions and
// other machines have them; a name without an ending gets one. Any other data file ("Kartei.nhx",
// "Rezepte.bak", "Kartei.csv") adds the side file's ending to its whole name ("Kartei.nhx.nhb"), so
// it never takes the side files of the card index whose name differs from it only in the ending.
bool namedByReplacing(const QString& path)
{
    const FileKind::Kind kind = FileKind::Of(path);
    return FileExtension::of(path).isEmpty() || kind == FileKind::Kind::DataFile || kind == FileKind::Kind::BackupCopy;
}

QString withEnding(const QString& path, const QString& ending)
{
    return namedByReplacing(path) ? FileExtension::replaced(path, ending) : path + ending;
}

// Another file whose name differs from `path`'s in the case of its ending only: the side files in
// another spelling are that file's own then.
bool otherSpellingIsAFile(const QString& path)
{
    const QFileInfo named(path);
    const QString name = named.fileName();
    const QString ending = FileExtension::of(name);
    const QStringView stem = QStringView(name).chopped(ending.size());
    // Where case does not count, the other spelling is the path's own file, and it exists.
    const bool exists = taken(path);
    const QStringList entries = named.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0 && entry.startsWith(stem)
            && (!exists || !FilePlace::SameFile(named.dir().filePath(entry), path)))
            return true;
    return false;
}

// The side file of `kind` in the spelling of its ending that a file has, where the own spelling
// names none.
QString otherSpellingTaken(const QString& path, QStringView ending)
{
    for (const QString& spelled : spellingsOf(ending))
        if (const QString other = withEnding(path, spelled); taken(other))
            return other;
    return {};
}

}  // namespace

QString FileKind::BesideOnDisk(const QString& path, Kind kind)
{
    const QStringView ending = EndingOf(kind);
    const QString own = writtenInCapitals(FileExtension::of(path)) ? ending.toString().toUpper() : ending.toString();
    QString named = withEnding(path, own);
    if (!named.isEmpty() && !taken(named)) {
        // A file spelled otherwise: the side file of a card index written where case does not
        // count ("U.nhb" of "U.NHN"), unless a data file of that other spelling is there to own it.
        if (const QString other = otherSpellingTaken(path, ending); !other.isEmpty() && !otherSpellingIsAFile(path))
            named = other;
    }
    return named;
}

QString FileKind::DataFileNaming(const QString& sidePath)
{
    const Kind kind = Of(sidePath);
    if (!IsSideFile(kind))
        return {};
    for (const QString& spelled : spellingsOf(EndingOf(Kind::DataFile))) {
        const QString dataFile = FileExtension::replaced(sidePath, spelled);
        if (!QFileInfo(dataFile).isFile())
            continue;
        // The copy's bookmarks are named after the copy, whose ending may be spelled otherwise.
        const QString named = kind == Kind::CopyBookmarks
                                  ? BesideOnDisk(BesideOnDisk(dataFile, Kind::BackupCopy), Kind::CopyBookmarks)
                                  : BesideOnDisk(dataFile, kind);
        if (named == sidePath)
            return dataFile;
    }
    return {};
}

bool FileKind::Gives(const QString& dataPath, const QString& sidePath)
{
    if (dataPath.isEmpty() || !IsSideFile(Of(sidePath)))
        return false;
    const QString ending = FileExtension::of(sidePath);
    return FileExtension::replaced(dataPath, ending) == sidePath
           || (!namedByReplacing(dataPath) && dataPath + ending == sidePath);
}

bool FileKind::OwnsSideFilesByName(const QString& dataPath)
{
    const QString ending = FileExtension::of(dataPath);
    const QString own = EndingOf(Kind::DataFile).toString();
    return ending == own || ending == own.toUpper();
}
