#pragma once

#include "data/Ssearchtabs.h"
#include "platform/WArray.h"

#include <QByteArray>
#include <QString>

// The saved results file beside a data file (its extension replaced by ".nhs"): NUL-terminated
// Windows-1252 strings, the tab count, then per tab its numbers joined by ",", term 1, field
// code 1, term 2 and field code 2. The AND flag is not kept; tabs read back are AND-linked.
class SavedResults
{
public:
    // The file's path; empty when the data file has no path, so nothing is read or written.
    [[nodiscard]] static QString PathFor(const QString& dataFilePath);

    [[nodiscard]] static QByteArray Bytes(const WArray<Ssearchtabs>& tabs);
    // The tabs a file's bytes hold. Tabs are added as they are read, so a count the bytes cannot
    // hold sizes nothing; a tab cut off by the file's end keeps what was read. Entry numbers
    // outside 1..`entryCount` are dropped.
    [[nodiscard]] static WArray<Ssearchtabs> Parse(const QByteArray& bytes, unsigned entryCount);
};
