#pragma once

#include "platform/WArray.h"

#include <QString>

// The entries an operation covers, as the print dialog, the text export and the export range
// dialog choose them: a closed range of 1-based numbers, or an ordered list of numbers (order and
// duplicates as entered).
class EntryNumberList
{
public:
    // Reads a typed list: parts separated by "," (quotes group, empty parts dropped); a part
    // holding "-" is a range start-end (pieces beyond the second ignored, a missing piece 0, an
    // end below the start appends nothing); any other part is one number. Numbers are read like
    // typed numbers (blanks, sign, digits up to the first other character; none gives 0).
    // A range is checked against 1..count before it is expanded, so "1-2000000000" never fills
    // memory: false when a number or an expanded range leaves 1..count. `numbers` then holds what
    // was read before the refused part.
    [[nodiscard]] static bool Parse(const QString& text, unsigned count, WArray<long>& numbers);

    // True when every number lies within 1..count; an empty list is valid.
    [[nodiscard]] static bool IsValid(const WArray<long>& numbers, unsigned count);

    // Every number from first to last ascending; none when first lies above last.
    [[nodiscard]] static WArray<long> Expand(long first, long last);
};
