#pragma once

#include <QString>
#include <QStringView>

// The extension of a path's file name. Paths may still carry Windows separators from files
// written elsewhere, so both "/" and "\" end a folder name.
class FileExtension
{
public:
    // The file name's extension with its point (".nhb"); empty when the name has none.
    [[nodiscard]] static QString of(const QString& path);
    // `path` with the file name's extension replaced by `extension`, or with it appended when the
    // name has none; a missing point in front of `extension` is put on. Empty when the path
    // names no file (it is empty or ends in a separator).
    [[nodiscard]] static QString replaced(const QString& path, QStringView extension);
};
