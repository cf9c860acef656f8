#include "services/CardIndexFiles.h"

#include "data/DataFileHeader.h"
#include "data/FileKind.h"
#include "platform/FilePlace.h"
#include "platform/FolderFileSystem.h"
#include "services/CardIndexWriter.h"
#include "services/SideFileOwner.h"
#include "services/WLesezeichen.h"

#include <QFileInfo>

#include <utility>

QList<std::pair<CardIndexFiles::Role, QString>> CardIndexFiles::files() const
{
    if (dataPath_.isEmpty())
        return {};
    const QString copyPath = CardIndexWriter::CopyPath(dataPath_);
    return {{Role::DataFile, dataPath_},
            {Role::BackupCopy, copyPath},
            {Role::Bookmarks, WLesezeichen::SidePath(dataPath_)},
            {Role::CopyBookmarks, WLesezeichen::CopySidePath(copyPath)}};
}

CardIndexFiles::Role CardIndexFiles::RoleOf(const QString& target) const
{
    if (target.isEmpty())
        return Role::None;
    const FilePlace written(target);
    for (const auto& [role, path] : files())
        if (written.sameAs(FilePlace(path)))
            return role;
    return Role::None;
}

namespace {

bool isExchangeFileName(const QString& path)
{
    return FileKind::Of(path) == FileKind::Kind::Exchange;
}

bool isSavedResultsFileName(const QString& path)
{
    return FileKind::Of(path) == FileKind::Kind::SavedResults;
}

QString wordsFor(CardIndexFiles::Role role)
{
    switch (role) {
    case CardIndexFiles::Role::DataFile: return QStringLiteral("die Datei");
    case CardIndexFiles::Role::BackupCopy: return QStringLiteral("die Backup-Datei");
    case CardIndexFiles::Role::Bookmarks: return QStringLiteral("die Lesezeichen-Datei");
    case CardIndexFiles::Role::CopyBookmarks: return QStringLiteral("die Lesezeichen-Datei der Backup-Datei");
    case CardIndexFiles::Role::None: break;
    }
    return {};
}

// A file of the open card index, for a writer that is not its own.
QString ownFileText(const QString& target, CardIndexFiles::Role role)
{
    return QStringLiteral("Die Datei \"%1\" ist %2 des geöffneten Notizenhorsts. Sie wird nur beim Speichern des "
                          "Notizenhorsts geschrieben.")
        .arg(target, wordsFor(role));
}

QString anotherCardIndexText(const QString& target)
{
    return QStringLiteral("Die Datei \"%1\" ist ein Notizenhorst. Sie wird nur beim Speichern eines "
                          "Notizenhorsts überschrieben.")
        .arg(target);
}

// A side file that another card index beside this one owns (its copy may hold its work of a crash).
QString othersSideFileText(const QString& target, const QString& owner)
{
    return QStringLiteral("Die Datei \"%1\" gehört zum Notizenhorst \"%2\". Sie wird für diesen Notizenhorst "
                          "weder geschrieben noch gelöscht, damit ihr Inhalt erhalten bleibt.")
        .arg(target, owner);
}

// Side files whose names do not fit beside the data file (`names`: "die Backup-Datei", ...).
QString withoutRoomText(const QStringList& names)
{
    QString listed = names.value(0);
    for (qsizetype at = 1; at < names.size(); ++at)
        listed += (at + 1 == names.size() ? QStringLiteral(" und ") : QStringLiteral(", ")) + names.at(at);
    return QStringLiteral("Der Dateiname des Notizenhorsts ist zu lang, um daneben %1 anzulegen. Bitte speichern "
                          "Sie den Notizenhorst mit \"Speichern unter\" unter einem kürzeren Namen.")
        .arg(listed);
}

CardIndexFiles::Role ownRoleOf(CardIndexFiles::Writer writer)
{
    switch (writer) {
    case CardIndexFiles::Writer::Bookmarks: return CardIndexFiles::Role::Bookmarks;
    case CardIndexFiles::Writer::CopyBookmarks: return CardIndexFiles::Role::CopyBookmarks;
    case CardIndexFiles::Writer::BackupCopy: return CardIndexFiles::Role::BackupCopy;
    default: return CardIndexFiles::Role::None;
    }
}

}  // namespace

QString CardIndexFiles::RefusalFor(const QString& target, Writer writer) const
{
    if (writer == Writer::CardIndexSave)
        return {};
    if (const Role own = ownRoleOf(writer); own != Role::None)
        return sideFileRefusal(target, own);
    if (const Role role = RoleOf(target); role != Role::None)
        return ownFileText(target, role);
    if (writer == Writer::SavedResults) {
        if (!HasRoomFor(target))
            return withoutRoomText({QStringLiteral("die Datei der gespeicherten Suchergebnisse")});
        if (const QString owner = SideFileOwner::OtherOwner(target, dataPath_); !owner.isEmpty())
            return othersSideFileText(target, owner);
    }
    if ((writer == Writer::ExchangeExport && isExchangeFileName(target))
        || !HoldsCardIndex(target, writer != Writer::SavedResults))
        return {};
    // Saved results begin with a bare count as the oldest card indexes do; their name tells them.
    if (isSavedResultsFileName(target) && !DataFileHeader::FileHoldsCardIndex(target, false))
        return QStringLiteral("Die Datei \"%1\" enthält gespeicherte Suchergebnisse. Sie wird nur beim Speichern "
                              "von Suchergebnissen überschrieben.")
            .arg(target);
    return anotherCardIndexText(target);
}

QString CardIndexFiles::sideFileRefusal(const QString& target, Role own) const
{
    if (!HasRoomFor(target))
        return WithoutRoomText({own});
    if (const QString owner = SideFileOwner::OtherOwner(target, dataPath_); !owner.isEmpty())
        return othersSideFileText(target, owner);
    // Another side file is another only by its own name: a link there leads elsewhere, but what
    // this one's name leads to must not be that name's file. The data file is the save's however
    // it is reached.
    const FilePlace written(target);
    for (const auto& [role, path] : files()) {
        if (role == own || !written.sameAs(role == Role::DataFile ? FilePlace(path) : FilePlace::OfName(path)))
            continue;
        if (role == Role::DataFile)
            return ownFileText(target, role);
        return QStringLiteral("Die Datei \"%1\" ist zugleich %2 des geöffneten Notizenhorsts, etwa über einen Link. "
                              "Sie wird hier nicht geschrieben, damit deren Inhalt erhalten bleibt.")
            .arg(target, wordsFor(role));
    }
    // The copy is a card index itself; a card index under a bookmarks file's name is not theirs.
    if (own != Role::BackupCopy && HoldsCardIndex(target))
        return anotherCardIndexText(target);
    return {};
}

QList<CardIndexFiles::Role> CardIndexFiles::SideFilesWithoutRoom() const
{
    QList<Role> without;
    for (const auto& [role, path] : files())
        if (role != Role::DataFile && !HasRoomFor(path))
            without.append(role);
    return without;
}

bool CardIndexFiles::HasRoomFor(const QString& sidePath)
{
    const QFileInfo named(sidePath);
    return FolderFileSystem::Of(named.absolutePath()).takesName(named.fileName());
}

QString CardIndexFiles::WithoutRoomText(const QList<Role>& roles)
{
    QStringList names;
    for (const Role role : roles)
        names.append(wordsFor(role));
    return withoutRoomText(names);
}

bool CardIndexFiles::HoldsCardIndex(const QString& path, bool countedLayout)
{
    return DataFileHeader::FileHoldsCardIndex(path, countedLayout);
}
