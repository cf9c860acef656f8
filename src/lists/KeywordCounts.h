#pragma once

#include "platform/WString.h"

#include <QList>
#include <QStringList>

class ProgressSink;
class WDaten;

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

    // Reads every entry; runs on a worker thread while the card index is left alone.
    [[nodiscard]] static KeywordCounts Collect(const WDaten& data, Kind kind, ProgressSink* progress);

    QStringList sorted;         // Distinct
    QStringList keywords;       // Frequencies
    QList<qint64> frequencies;  // parallel to keywords

    // The keywords field without every item equal to `keyword` (with case), rejoined; the field
    // unchanged (the same bytes) when it holds no such item.
    [[nodiscard]] static WString WithoutKeyword(const WString& field, const QString& keyword, bool* changed);
};
