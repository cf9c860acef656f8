/*
 * Works out where per-user files and read-only program files live. The default constructor takes
 * the executable's folder, an absolute $XDG_CONFIG_HOME (or empty) and a share folder derived from
 * the executable's folder; the other constructor takes all three directly. userFolder returns the
 * executable's folder when isPortable holds, else creates the config folder privately; userFile
 * builds on it. programFile returns the first existing entry of programFilePlaces.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr char kFolderName[] = "notizenhorst";

// Creates every missing folder of `path` with mode 0700 (the umask can only narrow it).
[[nodiscard]] bool makePrivatePath(const QString& path, QString* error)
{
    const QString clean = QDir::cleanPath(path);
    const QStringList parts = clean.split(u'/');
    // A relative path is rebuilt from ".", so "a/b" yields "./a", then "./a/b". An absolute path
    // starts empty, and the leading "/" comes back with the first part.
    QString current = clean.startsWith(u'/') ? QString() : QStringLiteral(".");
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        current += u'/' + part;
        if (QFileInfo(current).isDir())
            continue;
        // EEXIST counts as success: the folder may appear between the isDir check and mkdir.
        if (::mkdir(QFile::encodeName(current).constData(), S_IRWXU) != 0 && errno != EEXIST) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(current, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    return true;
}

// XDG: an unset, empty or relative $XDG_CONFIG_HOME means ~/.config.
QString environmentConfigHome()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    return QDir::isAbsolutePath(configHome) ? configHome : QString();
}

}  // namespace

AppPaths::AppPaths()
    : AppPaths(QCoreApplication::applicationDirPath(), environmentConfigHome(),
               QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + kFolderName))
{}

AppPaths::AppPaths(QString programFolder, QString configHome, QString shareFolder)
    : programFolder_(std::move(programFolder)),
      configHome_(std::move(configHome)),
      shareFolder_(std::move(shareFolder))
{}

bool AppPaths::isPortable() const
{
    const QFileInfo folder(programFolder_);
    // An empty program folder is never portable, even if the current directory would qualify.
    return !programFolder_.isEmpty() && folder.isDir() && folder.isWritable()
           && QFileInfo(QDir(programFolder_).filePath(kSettingsFileName)).isFile();
}

QString AppPaths::configFolder() const
{
    const QString home = configHome_.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : configHome_;
    return QDir(home).filePath(kFolderName);
}

QString AppPaths::userFolder(QString* error) const
{
    if (isPortable())
        return programFolder_;
    const QString folder = configFolder();
    return makePrivatePath(folder, error) ? folder : QString();
}

QString AppPaths::userFile(const QString& name) const
{
    // Calling this may create the config folder, and the reason for a failure is dropped.
    const QString folder = userFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

QString AppPaths::programFile(const QString& relativePath) const
{
    for (const QString& path : programFilePlaces(relativePath))
        if (QFileInfo::exists(path))
            return path;
    return QString();
}

QStringList AppPaths::programFilePlaces(const QString& relativePath) const
{
    QStringList places;
    // The program folder comes before the share folder, and empty folders are skipped, so there
    // are at most two places.
    for (const QString& folder : {programFolder_, shareFolder_})
        if (!folder.isEmpty())
            places << QDir(folder).filePath(relativePath);
    return places;
}
