#include "lists/KeywordIndex.h"

#include "lists/SortedList.h"
#include "platform/ProgressLoop.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kProgressText = QStringLiteral("Erstelle Stichwortrelationen... Restdauer noch ca. %3");

}  // namespace

KeywordIndex KeywordIndex::Build(const QList<WString>& keywordFields, ProgressSink* progress)
{
    KeywordIndex index;
    const qint64 total = keywordFields.size();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    QStringList firstAppearance;
    index.keywordsOf_.reserve(keywordFields.size());
    for (qint64 i = 0; i < total; ++i) {
        WArray<WString> keywords = keywordFields[i].Split(u",");
        loop.itemDone(i + 1, total, kProgressText);
        for (const WString& keyword : std::as_const(keywords)) {
            QList<long>& entries = index.entriesOf_[keyword];
            if (entries.isEmpty())
                firstAppearance.append(keyword);
            // An entry that repeats a keyword is listed once under it.
            if (entries.isEmpty() || entries.constLast() != long(i))
                entries.append(long(i));
        }
        index.keywordsOf_.append(std::move(keywords));
    }
    index.roots_ = SortedList::Sorted(firstAppearance);
    return index;
}

QList<long> KeywordIndex::EntriesOf(const QStringList& path) const
{
    if (path.isEmpty())
        return {};
    // Start from the keyword with the fewest entries and keep those the others have too.
    QList<const QList<long>*> lists;
    for (const QString& keyword : path) {
        const auto found = entriesOf_.constFind(keyword);
        if (found == entriesOf_.cend())
            return {};
        lists.append(&found.value());
    }
    std::sort(lists.begin(), lists.end(), [](const auto* a, const auto* b) { return a->size() < b->size(); });
    QList<long> entries = *lists.first();
    for (qsizetype k = 1; k < lists.size() && !entries.isEmpty(); ++k) {
        QList<long> kept;
        std::set_intersection(entries.cbegin(), entries.cend(), lists[k]->cbegin(), lists[k]->cend(),
                              std::back_inserter(kept));
        entries = std::move(kept);
    }
    return entries;
}

QStringList KeywordIndex::ChildrenOf(const QStringList& path) const
{
    const QSet<QString> onPath(path.cbegin(), path.cend());
    QSet<QString> seen;
    QStringList children;
    for (long entry : EntriesOf(path))
        for (const WString& keyword : keywordsOf_[entry])
            if (!onPath.contains(keyword) && !seen.contains(keyword)) {
                seen.insert(keyword);
                children.append(keyword);
            }
    return SortedList::Sorted(children);
}
