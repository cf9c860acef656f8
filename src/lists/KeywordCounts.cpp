#include "lists/KeywordCounts.h"

#include "data/WDaten.h"
#include "lists/SortedList.h"
#include "lists/StringIdTable.h"
#include "platform/ProgressLoop.h"
#include "platform/ScanAhead.h"
#include "platform/StringPieces.h"

namespace {

const QString kProgressText = QStringLiteral("Erstelle Stichwortliste... Restdauer noch ca. %3");

}  // namespace

KeywordCounts KeywordCounts::Collect(const WDaten& data, Kind kind, ProgressSink* progress)
{
    KeywordCounts counts;
    const WArray<SDaten>& entries = data.GetEntries();
    const qint64 total = entries.size();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    SortedList::Distinct distinct;
    StringIdTable rowOf;
    const auto keywordsOf = [&](qint64 i) -> const WString& { return entries[i][SDaten::Keywords]; };
    ScanAhead::ForEach(total, keywordsOf, [&](qint64 i) {
        StringPieces::ForEach(keywordsOf(i), u",", [&](QStringView item) {
            if (kind == Kind::Distinct) {
                distinct.add(item);
                return;
            }
            bool isNew = false;
            const int row = rowOf.Add(item, &isNew);
            if (isNew)
                counts.frequencies.append(1);
            else
                ++counts.frequencies[row];
        });
        loop.itemDone(i + 1, total, kProgressText);
    });
    if (kind == Kind::Distinct)
        counts.sorted = SortedList::Sorted(distinct.take());
    else
        counts.keywords = rowOf.Strings();
    return counts;
}

WString KeywordCounts::WithoutKeyword(const WString& field, const QString& keyword, bool* changed)
{
    const WArray<WString> items = field.Split(u",");
    WArray<WString> kept;
    kept.reserve(items.size());
    for (const WString& item : items)
        if (item != keyword)
            kept.append(item);
    *changed = kept.size() != items.size();
    return *changed ? WString::Join(kept, QLatin1Char(',')) : field;
}
