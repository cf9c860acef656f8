#pragma once

#include <QString>

// The files that travel with a data file share its folder and base name and differ only in
// their extension: the backup copy ".nhb", the bookmarks ".nhl", the saved results ".nhs".
class SideFile
{
public:
    // `dataPath` with the extension of its file name replaced by `extension` (".nhl"); a name
    // without an extension gets it appended. A path that names no file gives an empty path.
    static QString path(const QString& dataPath, QStringView extension);
};
