#pragma once

#include "data/WDaten.h"

#include <QFile>
#include <QString>

namespace fixtures {

// Entry n (1-based) has the text "Text n", the title "Titel n", keywords "k n,gemeinsam".
inline SDaten sampleEntry(int n)
{
    SDaten entry;
    entry[SDaten::Text] = WString(QString("Text %1").arg(n));
    entry[SDaten::Keywords] = WString(QString("k%1,gemeinsam").arg(n));
    entry[SDaten::Author] = WString(QString("Autor %1").arg(n));
    entry[SDaten::Title] = WString(QString("Titel %1").arg(n));
    return entry;
}

// Writes a data file of `count` sample entries; false when it could not be written.
inline bool writeDataFile(const QString& path, int count)
{
    WDaten data;
    for (int n = 1; n <= count; ++n)
        data.AppendEntry(sampleEntry(n));
    return data.SaveDataFile(path);
}

// The entries of the data file `path`; none where it cannot be read.
inline unsigned entriesIn(const QString& path)
{
    WDaten data;
    data.SetFilePath(path);
    (void)data.LoadDataFile();
    return data.GetEntryCount();
}

// Cuts the file's last `bytes` bytes off, so its last entry is incomplete.
inline bool truncateFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    return file.resize(file.size() - bytes);
}

}  // namespace fixtures
