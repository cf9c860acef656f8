/*
 * Counts the card index's keywords from a keyword numbering, either as a sorted list of distinct
 * keywords or as every keyword with the number of entries that carry it, and removes one keyword
 * from a comma-separated field.
 */
#include "lists/KeywordCounts.h"

#include "data/SDaten.h"
#include "lists/KeywordNumbering.h"
#include "lists/SortedList.h"

namespace {

const QString kProgressText = QStringLiteral("Erstelle Stichwortliste... Restdauer noch ca. %3");

}  // namespace

KeywordCounts KeywordCounts::Collect(const WArray<SDaten>& entries, Kind kind, ProgressSink* progress)
{
    // The numbering lists every keyword as written in order of first appearance: the distinct
    // keywords are its first spellings of each key, the frequencies its numbers counted.
    const KeywordNumbering numbering = KeywordNumbering::Build(entries, progress, kProgressText);
    const QStringList& keywords = numbering.Keywords();
    KeywordCounts counts;
    // For the distinct kind only the sorted list is filled; keywords and frequencies stay empty.
    if (kind == Kind::Distinct) {
        SortedList::Distinct distinct;
        for (const QString& keyword : keywords)
            distinct.addNewSpelling(keyword);
        counts.sorted = SortedList::Sorted(distinct.take());
        return counts;
    }
    counts.keywords = keywords;
    // Frequencies are indexed by keyword id, so the count of keywords[i] lies at frequencies[i].
    counts.frequencies.fill(0, keywords.size());
    for (qsizetype entry = 0; entry < numbering.EntryCount(); ++entry)
        for (const int id : numbering.KeywordsOf(entry))
            ++counts.frequencies[id];
    return counts;
}

WString KeywordCounts::WithoutKeyword(const WString& field, const QString& keyword, bool* changed)
{
    // Items are compared whole and exactly: removing "a" from "a,b,a" gives "b", while " a" would
    // be kept.
    const WArray<WString> items = field.Split(u",");
    WArray<WString> kept;
    kept.reserve(items.size());
    for (const WString& item : items)
        if (item != keyword)
            kept.append(item);
    *changed = kept.size() != items.size();
    return *changed ? WString::Join(kept, QLatin1Char(',')) : field;
}
