#include "lists/KeywordIndex.h"

#include "lists/SortedList.h"
#include "platform/ProgressLoop.h"
#include "platform/StringPieces.h"

#include <algorithm>

namespace {

const QString kProgressText = QStringLiteral("Erstelle Stichwortrelationen... Restdauer noch ca. %3");

}  // namespace

KeywordIndex KeywordIndex::Build(const QList<WString>& keywordFields, ProgressSink* progress)
{
    KeywordIndex index;
    const qint64 total = keywordFields.size();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    index.firstOf_.reserve(keywordFields.size() + 1);
    // First every entry's keyword ids and how many entries each keyword has (an entry that
    // repeats a keyword is listed once under it), then the entries in one array.
    std::vector<long> lastEntry;
    std::vector<qsizetype> entryCount;
    for (qint64 i = 0; i < total; ++i) {
        index.firstOf_.append(index.keywordIds_.size());
        StringPieces::ForEach(keywordFields[i], u",", [&](QStringView keyword) {
            bool isNew = false;
            const int id = index.ids_.Add(keyword, &isNew);
            if (isNew) {
                lastEntry.push_back(-1);
                entryCount.push_back(0);
            }
            if (lastEntry[size_t(id)] != long(i)) {
                lastEntry[size_t(id)] = long(i);
                ++entryCount[size_t(id)];
            }
            index.keywordIds_.append(id);
        });
        loop.itemDone(i + 1, total, kProgressText);
    }
    index.firstOf_.append(index.keywordIds_.size());
    index.entriesStart_.assign(entryCount.size() + 1, 0);
    for (size_t id = 0; id < entryCount.size(); ++id)
        index.entriesStart_[id + 1] = index.entriesStart_[id] + entryCount[id];
    index.entries_.resize(size_t(index.entriesStart_.back()));
    std::vector<qsizetype> next(index.entriesStart_.cbegin(), index.entriesStart_.cend() - 1);
    std::fill(lastEntry.begin(), lastEntry.end(), -1);
    for (qint64 i = 0; i < total; ++i)
        for (qsizetype k = index.firstOf_[i]; k < index.firstOf_[i + 1]; ++k) {
            const auto id = size_t(index.keywordIds_[k]);
            if (lastEntry[id] == long(i))
                continue;
            lastEntry[id] = long(i);
            index.entries_[size_t(next[id]++)] = long(i);
        }
    const QStringList& keywords = index.ids_.Strings();
    index.roots_.reserve(keywords.size());
    for (qsizetype position : SortedList::SortedOrder(keywords, &index.collationClass_))
        index.roots_.append(keywords[position]);
    return index;
}

std::span<const long> KeywordIndex::EntriesOfId(int id) const
{
    const qsizetype start = entriesStart_[size_t(id)];
    return {entries_.data() + start, size_t(entriesStart_[size_t(id) + 1] - start)};
}

bool KeywordIndex::IdsOf(const QStringList& path, QList<int>& ids) const
{
    ids.clear();
    for (const QString& keyword : path) {
        const int id = ids_.Find(keyword);
        if (id < 0)
            return false;
        ids.append(id);
    }
    return !ids.isEmpty();
}

QList<long> KeywordIndex::EntriesOfIds(const QList<int>& ids) const
{
    // Start from the keyword with the fewest entries and keep those the others have too.
    std::vector<std::span<const long>> lists;
    for (int id : ids)
        lists.push_back(EntriesOfId(id));
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    QList<long> entries(lists.front().begin(), lists.front().end());
    for (size_t k = 1; k < lists.size() && !entries.isEmpty(); ++k) {
        QList<long> kept;
        std::set_intersection(entries.cbegin(), entries.cend(), lists[k].begin(), lists[k].end(),
                              std::back_inserter(kept));
        entries = std::move(kept);
    }
    return entries;
}

QList<long> KeywordIndex::EntriesOf(const QStringList& path) const
{
    QList<int> ids;
    return IdsOf(path, ids) ? EntriesOfIds(ids) : QList<long>();
}

QStringList KeywordIndex::ChildrenOf(const QStringList& path) const
{
    QList<int> ids;
    if (!IdsOf(path, ids))
        return {};
    std::vector<bool> taken(size_t(ids_.Size()), false);
    for (int id : std::as_const(ids))
        taken[size_t(id)] = true;
    // The children in order of first appearance, then ordered by their collation class: a
    // stable sort keeps equal ones in that order, as sorting their texts would.
    std::vector<int> children;
    for (long entry : EntriesOfIds(ids))
        for (qsizetype k = firstOf_[entry]; k < firstOf_[entry + 1]; ++k) {
            const int id = keywordIds_[k];
            if (taken[size_t(id)])
                continue;
            taken[size_t(id)] = true;
            children.push_back(id);
        }
    std::stable_sort(children.begin(), children.end(),
                     [&](int a, int b) { return collationClass_[size_t(a)] < collationClass_[size_t(b)]; });
    QStringList texts;
    texts.reserve(qsizetype(children.size()));
    for (int id : children)
        texts.append(ids_.Strings()[id]);
    return texts;
}
