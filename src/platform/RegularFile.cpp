#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool refuse(int fd, const QString& reason, QString* error)
{
    ::close(fd);
    if (error)
        *error = reason;
    return false;
}

}  // namespace

bool RegularFile::openForReading(const QString& path, QFile& file, QString* error)
{
    // O_NONBLOCK: the open of a pipe returns at once, writer or not. What was opened decides, so a name
    // replaced meanwhile changes nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        // A socket cannot be opened at all (ENXIO); it is no file, whatever the system calls it.
        struct stat named {};
        const bool socket =
            openError == ENXIO && ::stat(QFile::encodeName(path).constData(), &named) == 0 && S_ISSOCK(named.st_mode);
        if (error)
            *error = socket ? notAFileRefusal(path) : qt_error_string(openError);
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return refuse(fd, qt_error_string(errno), error);
    if (!S_ISREG(opened.st_mode))
        return refuse(fd, S_ISDIR(opened.st_mode) ? folderRefusal() : notAFileRefusal(path), error);
    // A regular file reads the same either way; the flag goes so the descriptor is an ordinary one.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(fd, qt_error_string(errno), error);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return refuse(fd, file.errorString(), error);
    return true;
}

QString RegularFile::folderRefusal()
{
    return QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
}

QString RegularFile::notAFileRefusal(const QString& path)
{
    return QStringLiteral("\"%1\" ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket.")
        .arg(path);
}
