#include "services/CardIndexFiles.h"

#include "data/DataFileHeader.h"
#include "data/FileKind.h"
#include "platform/FilePlace.h"
#include "platform/FolderFileSystem.h"
#include "services/CopyRecord.h"
#include "services/SideFileOwner.h"

#include <QFileInfo>

#include <optional>
#include <utility>

QList<std::pair<CardIndexFiles::Role, QString>> CardIndexFiles::files() const
{
    if (dataPath_.isEmpty())
        return {};
    const QString copyPath = FileKind::BesideOnDisk(dataPath_, FileKind::Kind::BackupCopy);
    return {{Role::DataFile, dataPath_},
            {Role::BackupCopy, copyPath},
            {Role::Bookmarks, FileKind::BesideOnDisk(dataPath_, FileKind::Kind::Bookmarks)},
            {Role::CopyBookmarks, CopyRecord::PathOf(copyPath)}};
}

QString CardIndexFiles::PathOf(Role role) const
{
    if (role == Role::SavedResults)
        return dataPath_.isEmpty() ? QString() : FileKind::BesideOnDisk(dataPath_, FileKind::Kind::SavedResults);
    for (const auto& [known, path] : files())
        if (known == role)
            return path;
    return {};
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
    case CardIndexFiles::Role::SavedResults: return QStringLiteral("die Datei der gespeicherten Suchergebnisse");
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
    // The owner ends the text, where a shortened pane still shows it.
    return QStringLiteral("Die Datei \"%1\" wird für diesen Notizenhorst weder geschrieben noch gelöscht, damit "
                          "ihr Inhalt erhalten bleibt. Sie gehört zum Notizenhorst \"%2\".")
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
        if (!HasRoomFor(target) || recordWithoutRoom())
            return WithoutRoomText({Role::SavedResults});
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

QString CardIndexFiles::RefusalOf(Role role, Use use) const
{
    const QString path = PathOf(role);
    if (path.isEmpty() || role == Role::DataFile)
        return {};
    return sideFileRefusal(path, role, use);
}

QString CardIndexFiles::ReadyToWrite(Role role) const
{
    if (QString refusal = RefusalOf(role, Use::Write); !refusal.isEmpty() || role == Role::CopyBookmarks)
        return refusal;
    // A data file that the name rule gives its side files keeps a record only beside its copy.
    const bool needed = SideFileOwner::NeedsRecord(dataPath_);
    const QString copyPath = PathOf(Role::BackupCopy);
    if (!needed && role != Role::BackupCopy)
        return {};
    if (const std::optional<CopyRecord> record = CopyRecord::Of(copyPath); record && record->Names(dataPath_))
        return {};
    QString failure = RefusalOf(Role::CopyBookmarks, Use::Write);
    if (failure.isEmpty() && CopyRecord::Write(dataPath_, copyPath, nullptr, {}, &failure))
        return {};
    return needed ? failure : QString();
}

bool CardIndexFiles::recordWithoutRoom() const
{
    return SideFileOwner::NeedsRecord(dataPath_) && !HasRoomFor(PathOf(Role::CopyBookmarks));
}

QString CardIndexFiles::sideFileRefusal(const QString& target, Role own, Use use) const
{
    if (!HasRoomFor(target) || (own != Role::CopyBookmarks && recordWithoutRoom()))
        return WithoutRoomText({own});
    if (const QString owner = SideFileOwner::OtherOwner(target, dataPath_); !owner.isEmpty())
        return othersSideFileText(target, owner);
    if (use == Use::Read)
        return {};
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
    // Saved results begin with a bare count, as the oldest card indexes do.
    if (own != Role::BackupCopy && HoldsCardIndex(target, own != Role::SavedResults))
        return anotherCardIndexText(target);
    return {};
}

QList<CardIndexFiles::Role> CardIndexFiles::SideFilesWithoutRoom() const
{
    QList<Role> without;
    const bool recordWithout = recordWithoutRoom();
    for (const auto& [role, path] : files())
        if (role != Role::DataFile && (recordWithout || !HasRoomFor(path)))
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
