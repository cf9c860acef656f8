#pragma once

#include "support/CardIndexFixture.h"
#include "support/FolderWithoutNewFiles.h"
#include "support/UnprivilegedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mainwindowtest {

// A writable data file "a.nhn" of three entries in a folder that takes no new file, while it lives.
// Made before the window starts: the window's writer thread, started later from this thread, is
// held to the folder's permissions as this thread is.
struct ClosedDataFolder {
    explicit ClosedDataFolder(const QString& name)
        : folder(QFileInfo(name).absoluteFilePath()),
          path(QDir(folder).filePath("a.nhn")),
          written(QDir().mkpath(folder) && fixtures::writeDataFile(path, 3)),
          bytes(fileBytes()),
          closed(folder)
    {}

    bool holds() const { return written && closed.holds() && unprivileged.holds(); }
    // The file on disk now.
    QByteArray fileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // The folder holds the data file and nothing else.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    const QString folder;
    const QString path;
    const bool written;
    const QByteArray bytes;  // as written
    const FolderWithoutNewFiles closed;
    const UnprivilegedFiles unprivileged;
};

}  // namespace mainwindowtest
