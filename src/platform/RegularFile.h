#pragma once

#include <QString>

class QFile;

// Files from outside the program (a data file, an import, an attachment, a desktop file, a side file)
// are read only when they are regular files. What is at the name is opened without waiting and looked
// at before anything is read: an ordinary open of a named pipe waits until some writer comes, for good
// when none does, and a device would be read without end.
class RegularFile
{
public:
    // Opens the closed `file` for reading the file at `path` (links followed) when a regular file is
    // there. False otherwise, with the reason in `error` when given: the system's words, or that the
    // name is a folder or no regular file. The file opened has no name (fileName() is empty): what
    // was opened is read, whatever the name holds meanwhile. Safe on any thread.
    [[nodiscard]] static bool openForReading(const QString& path, QFile& file, QString* error = nullptr);

    // The refusals, also of the writes that never put a file in a folder's or a device's place.
    [[nodiscard]] static QString folderRefusal();
    [[nodiscard]] static QString notAFileRefusal(const QString& path);
};
