#include "services/CardIndexFiles.h"

#include "data/DataFileHeader.h"
#include "data/FileKind.h"
#include "platform/AtomicFile.h"
#include "services/CardIndexWriter.h"
#include "services/WLesezeichen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <array>
#include <optional>
#include <utility>

namespace {

// The entry a write of a path replaces: a name in a folder, once symbolic links are followed. The
// folder is known by its identity on disk (another way to it, a folder mounted twice, is the same
// folder). Where both names exist, the file itself decides: two names of one file are one, and
// "A.nhn" beside "a.nhn" on a disk that keeps case apart is another file. Where one does not exist
// yet, names differing only in case are taken as one: on a disk that ignores case they will be.
struct Place {
    QString folderPath;
    QString fileName;
    std::optional<std::pair<dev_t, ino_t>> folder;
    std::optional<std::pair<dev_t, ino_t>> file;

    explicit Place(const QString& path)
    {
        const QFileInfo written(AtomicFile::writtenPath(path));
        folderPath = QDir::cleanPath(written.absolutePath());
        fileName = written.fileName();
        folder = identityOf(folderPath);
        file = identityOf(written.absoluteFilePath());
    }

    [[nodiscard]] bool sameAs(const Place& other) const
    {
        const bool sameFolder = folder && other.folder ? folder == other.folder : folderPath == other.folderPath;
        if (!sameFolder)
            return false;
        if (file && other.file)
            return file == other.file;
        return fileName.compare(other.fileName, Qt::CaseInsensitive) == 0;
    }

    [[nodiscard]] static std::optional<std::pair<dev_t, ino_t>> identityOf(const QString& path)
    {
        struct stat facts {};
        if (::stat(QFile::encodeName(path).constData(), &facts) != 0)
            return std::nullopt;
        return std::pair(facts.st_dev, facts.st_ino);
    }
};

}  // namespace

CardIndexFiles::Role CardIndexFiles::RoleOf(const QString& target) const
{
    if (dataPath_.isEmpty() || target.isEmpty())
        return Role::None;
    const Place written(target);
    const QString copyPath = CardIndexWriter::CopyPath(dataPath_);
    // The copy's own bookmarks belong to the bookmarks store too: a recovery needs them.
    const std::array<std::pair<Role, QString>, 4> files{{{Role::DataFile, dataPath_},
                                                         {Role::BackupCopy, copyPath},
                                                         {Role::Bookmarks, WLesezeichen::SidePath(dataPath_)},
                                                         {Role::Bookmarks, WLesezeichen::CopySidePath(copyPath)}}};
    for (const auto& [role, path] : files)
        if (written.sameAs(Place(path)))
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

}  // namespace

QString CardIndexFiles::RefusalFor(const QString& target, Writer writer) const
{
    if (writer == Writer::CardIndexSave)
        return {};
    QString what;
    switch (RoleOf(target)) {
    case Role::DataFile: what = QStringLiteral("die Datei"); break;
    case Role::BackupCopy: what = QStringLiteral("die Backup-Datei"); break;
    case Role::Bookmarks:
        if (writer != Writer::Bookmarks) {
            what = QStringLiteral("die Lesezeichen-Datei");
            break;
        }
        [[fallthrough]];  // the bookmarks store's own file, unless a card index took its name
    case Role::None:
        if ((writer == Writer::ExchangeExport && isExchangeFileName(target))
            || !HoldsCardIndex(target, writer != Writer::SavedResults))
            return {};
        // Saved results begin with a bare count as the oldest card indexes do; their name tells them.
        if (isSavedResultsFileName(target) && !DataFileHeader::FileHoldsCardIndex(target, false))
            return QStringLiteral("Die Datei \"%1\" enthält gespeicherte Suchergebnisse. Sie wird nur beim Speichern "
                                  "von Suchergebnissen überschrieben.")
                .arg(target);
        return QStringLiteral("Die Datei \"%1\" ist ein Notizenhorst. Sie wird nur beim Speichern eines "
                              "Notizenhorsts überschrieben.")
            .arg(target);
    }
    return QStringLiteral("Die Datei \"%1\" ist %2 des geöffneten Notizenhorsts. Sie wird nur beim Speichern des "
                          "Notizenhorsts geschrieben.")
        .arg(target, what);
}

bool CardIndexFiles::HoldsCardIndex(const QString& path, bool countedLayout)
{
    return DataFileHeader::FileHoldsCardIndex(path, countedLayout);
}
