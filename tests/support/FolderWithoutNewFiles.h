#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// While it lives, the folder takes no new file (mode 0555); the files in it stay as writable as
// they were. Root passes over that unless UnprivilegedFiles holds. The folder's mode is given back
// at the end, so the test's folder can be removed.
//
//     FolderWithoutNewFiles closed(dir.filePath("ordner"));   // made when missing
//     ASSERT_TRUE(closed.holds());
class FolderWithoutNewFiles
{
public:
    explicit FolderWithoutNewFiles(const QString& folder) : folder_(QFile::encodeName(folder))
    {
        closed_ = QDir().mkpath(folder) && ::chmod(folder_.constData(), 0555) == 0;
    }
    ~FolderWithoutNewFiles()
    {
        if (closed_)
            (void)::chmod(folder_.constData(), 0755);
    }
    FolderWithoutNewFiles(const FolderWithoutNewFiles&) = delete;
    FolderWithoutNewFiles& operator=(const FolderWithoutNewFiles&) = delete;

    bool holds() const { return closed_; }

private:
    QByteArray folder_;
    bool closed_ = false;
};
