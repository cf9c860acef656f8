#pragma once

#include "data/SDaten.h"

#include <QList>
#include <QStringList>
#include <QStringView>

class RtfWriter;

// The first pass of a continuous RTF file, which collects the font and colour tables before the
// head is written. Only font and colour tags add to the tables, and most entries hold none, or
// only tags whose font and colour the tables hold already: such an entry need not be laid out
// and rendered for the tables. What cannot be told from the fields is left to rendering.
class RtfTableScan
{
public:
    explicit RtfTableScan(const RtfWriter& writer) : writer_(writer) {}

    // Whether `entry`, laid out by EntryLayout, may add to the writer's tables as they stand;
    // false only when it certainly adds nothing.
    [[nodiscard]] bool MayAdd(const SDaten& entry);

private:
    // The same for one field's text.
    [[nodiscard]] bool mayAdd(QStringView field);

    const RtfWriter& writer_;
    QList<QStringView> tags_;
    // Tags whose font and colour the tables hold: the tables only grow, so they stay known.
    QStringList knownTags_;
};
