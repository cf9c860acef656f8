#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

// A folder nobody may write into, for the writers' failure paths. Root writes into read-only
// folders anyway, so there the "folder" is a regular file, under which nothing can be made either.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path)
    {
        if (::geteuid() == 0) {
            QFile file(path_);
            (void)file.open(QIODevice::WriteOnly);  // an empty file is all it takes
            return;
        }
        QDir().mkpath(path_);
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // With a trailing "/", as the folder picker hands folders over.
    QString folder() const { return path_ + u'/'; }
    QString file(const QString& name) const { return path_ + u'/' + name; }

private:
    QString path_;
};
