#include "services/CardIndexFiles.h"

#include "data/DataFileHeader.h"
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
// folder); in it, names differing only in case are taken as one, as a file system that ignores
// case has them, and so are two names of one file.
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
        return sameFolder
               && (fileName.compare(other.fileName, Qt::CaseInsensitive) == 0 || (file && file == other.file));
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
    const std::array<std::pair<Role, QString>, 3> files{{{Role::DataFile, dataPath_},
                                                         {Role::BackupCopy, CardIndexWriter::CopyPath(dataPath_)},
                                                         {Role::Bookmarks, WLesezeichen::SidePath(dataPath_)}}};
    for (const auto& [role, path] : files)
        if (written.sameAs(Place(path)))
            return role;
    return Role::None;
}

namespace {

bool isExchangeFileName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("nhx"), Qt::CaseInsensitive) == 0;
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
    // Only a file is read: a pipe of that name would never answer.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && DataFileHeader::BeginsACardIndex(file.read(DataFileHeader::kStartBytes), countedLayout);
}
