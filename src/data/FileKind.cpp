#include "data/FileKind.h"

#include "platform/FileExtension.h"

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

QStringView FileKind::EndingOf(Kind kind)
{
    for (const auto& [known, ending] : kEndings)
        if (known == kind)
            return ending;
    return {};
}

QString FileKind::Beside(const QString& path, Kind kind)
{
    const QStringView ending = EndingOf(kind);
    const QString own = writtenInCapitals(FileExtension::of(path)) ? ending.toString().toUpper() : ending.toString();
    const QString named = FileExtension::replaced(path, own);
    if (named.isEmpty() || taken(named))
        return named;
    for (const QString& spelled : spellingsOf(ending))
        if (const QString other = FileExtension::replaced(path, spelled); taken(other))
            return other;
    return named;
}
