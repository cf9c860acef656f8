/*
 * Builds a side file's path by swapping the data path's extension.
 */
#include "mainwindow/SideFile.h"

#include "platform/FileExtension.h"

QString SideFile::path(const QString& dataPath, QStringView extension)
{
    return FileExtension::replaced(dataPath, extension);
}
