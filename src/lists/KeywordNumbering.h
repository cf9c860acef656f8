#pragma once

#include "data/SDaten.h"
#include "lists/StringIdTable.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class ProgressSink;

// The keywords of every entry as numbers: each distinct keyword (exactly as written) has one,
// given in order of first appearance, and each entry's keywords stand as a run of numbers in the
// order its field holds them. Read once, it serves every later pass over the card index's
// keywords (the tree's relations, the chooser's four proposal steps).
class KeywordNumbering
{
public:
    // Reads the keywords fields of entries 0 .. count - 1 as `field` gives them.
    [[nodiscard]] static KeywordNumbering Build(qsizetype count,
                                                const std::function<const WString&(qsizetype entry)>& field,
                                                ProgressSink* progress, const QString& progressText);
    // The same for every entry of `entries` (on a worker thread a copy, never the live card index).
    [[nodiscard]] static KeywordNumbering Build(const WArray<SDaten>& entries, ProgressSink* progress,
                                                const QString& progressText);

    // The keywords by number.
    const QStringList& Keywords() const { return keywords_; }
    // The number of `keyword`, or -1.
    [[nodiscard]] int Find(QStringView keyword) const { return ids_.Find(keyword); }
    qsizetype EntryCount() const { return qsizetype(firstOf_.size()) - 1; }
    // The numbers of the keywords of `entry` (0-based), as its field holds them.
    std::span<const int> KeywordsOf(qsizetype entry) const;

private:
    StringIdTable ids_;
    QStringList keywords_;
    std::vector<int> keywordIds_;
    // Entry i's run starts at firstOf_[i]; the last element is the end of the last run.
    std::vector<size_t> firstOf_{0};
};
