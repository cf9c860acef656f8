#include "services/CardIndexFiles.h"

#include "platform/AtomicFile.h"
#include "platform/widgets/MessageBox.h"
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
// folder); in it, two names of one file are taken as one, as a file system that ignores case has
// them.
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
        return sameFolder && (fileName == other.fileName || (file && file == other.file));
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

bool CardIndexFiles::Refuses(QWidget* owner, const QString& title, const QString& target) const
{
    const Role role = RoleOf(target);
    if (role == Role::None)
        return false;
    MessageBox::warning(
        owner, title, RefusalText(target, role) + QStringLiteral("\r\n\r\nBitte wählen Sie einen anderen Dateinamen."));
    return true;
}

QString CardIndexFiles::RefusalText(const QString& target, Role role)
{
    QString what;
    switch (role) {
    case Role::BackupCopy: what = QStringLiteral("die Backup-Datei"); break;
    case Role::Bookmarks: what = QStringLiteral("die Lesezeichen-Datei"); break;
    case Role::DataFile:
    case Role::None: what = QStringLiteral("die Datei"); break;
    }
    return QStringLiteral("Die Datei \"%1\" ist %2 des geöffneten Notizenhorsts. Sie wird nur beim Speichern des "
                          "Notizenhorsts geschrieben.")
        .arg(target, what);
}
