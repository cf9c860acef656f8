#include "mainwindow/SideFile.h"

QString SideFile::path(const QString& dataPath, QStringView extension)
{
    if (dataPath.isEmpty())
        return {};
    const qsizetype nameStart = dataPath.lastIndexOf(u'/') + 1;
    const qsizetype dot = dataPath.lastIndexOf(u'.');
    const qsizetype stemEnd = dot >= nameStart ? dot : dataPath.size();
    return dataPath.left(stemEnd) + extension.toString();
}
