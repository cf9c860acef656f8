#include "lists/KeywordCounts.h"

#include "data/WDaten.h"
#include "lists/SortedList.h"
#include "platform/ProgressLoop.h"

#include <QHash>

namespace {

const QString kProgressText = QStringLiteral("Erstelle Stichwortliste... Restdauer noch ca. %3");

}  // namespace

KeywordCounts KeywordCounts::Collect(const WDaten& data, Kind kind, ProgressSink* progress)
{
    KeywordCounts counts;
    const qint64 total = data.GetEntryCount();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    SortedList::Distinct distinct;
    QHash<QString, qsizetype> rowOf;
    for (qint64 i = 0; i < total; ++i) {
        const WArray<WString> items = data.GetEntry(long(i))[SDaten::Keywords].Split(u",");
        loop.itemDone(i + 1, total, kProgressText);
        for (const WString& item : items) {
            if (kind == Kind::Distinct) {
                distinct.add(item);
                continue;
            }
            const auto known = rowOf.constFind(item);
            if (known != rowOf.cend()) {
                ++counts.frequencies[*known];
                continue;
            }
            rowOf.insert(item, counts.keywords.size());
            counts.keywords.append(item);
            counts.frequencies.append(1);
        }
    }
    if (kind == Kind::Distinct)
        counts.sorted = SortedList::Sorted(distinct.take());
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
