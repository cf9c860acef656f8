#pragma once

#include "data/SDaten.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <QList>
#include <QStringList>

class ProgressSink;

// What the keyword list shows, collected from every entry's keywords field: the distinct
// keywords in the list's order (letter case ignored, the spelling met first), or every keyword
// as written with how often it occurs, in order of first appearance.
class KeywordCounts
{
public:
    enum class Kind {
        Distinct,
        Frequencies,
    };

    // Reads every entry of `entries`: on a worker thread the window's own copy, never the live card
    // index, which the user-interface thread may change meanwhile.
    [[nodiscard]] static KeywordCounts Collect(const WArray<SDaten>& entries, Kind kind, ProgressSink* progress);

    QStringList sorted;         // Distinct
    QStringList keywords;       // Frequencies
    QList<qint64> frequencies;  // parallel to keywords

    // The keywords field without every item equal to `keyword` (with case), rejoined; the field
    // unchanged (the same bytes) when it holds no such item.
    [[nodiscard]] static WString WithoutKeyword(const WString& field, const QString& keyword, bool* changed);
};
