/*
 * Builds the keyword tree's index from a KeywordNumbering in three passes: count each keyword's
 * distinct entries, lay all those entries out in one array cut by prefix sums, then sort the
 * keywords into the roots and their collation classes. FieldsOf takes the snapshot that Build
 * reads. Queries turn a path into ids through IdsOf and intersect the ascending entry runs of
 * those ids. ChildrenOf then gathers the other keywords of the entries that remain. Every query
 * reads only the arrays built here.
 */
#include "lists/KeywordIndex.h"

#include "lists/SortedList.h"
#include "platform/ScanAhead.h"

#include <algorithm>

namespace {

const QString kProgressText = QStringLiteral("Erstelle Stichwortrelationen... Restdauer noch ca. %3");

}  // namespace

QList<WString> KeywordIndex::FieldsOf(const WArray<SDaten>& entries)
{
    QList<WString> fields;
    fields.reserve(entries.size());
    const auto keywordsOf = [&](qsizetype i) -> const WString& { return entries[i][SDaten::Keywords]; };
    // Build reads the fields by entry number, so fields[i] must be entry i's field; the appends
    // rely on the indices being visited in order.
    ScanAhead::ForEach(entries.size(), keywordsOf, [&](qsizetype i) { fields.append(keywordsOf(i)); });
    return fields;
}

KeywordIndex KeywordIndex::Build(const QList<WString>& keywordFields, ProgressSink* progress)
{
    KeywordIndex index;
    const qsizetype total = keywordFields.size();
    index.numbering_ = KeywordNumbering::Build(
        total, [&](qsizetype entry) -> const WString& { return keywordFields[entry]; }, progress, kProgressText);
    // How many entries each keyword has (an entry that repeats a keyword is listed once under
    // it), then the entries in one array.
    const size_t keywordCount = size_t(index.numbering_.Keywords().size());
    // lastEntry holds, per id, the last entry counted under it. In a field "a,b,a" the second a
    // finds lastEntry already equal to i, so the entry counts once for a.
    std::vector<long> lastEntry(keywordCount, -1);
    std::vector<qsizetype> entryCount(keywordCount, 0);
    for (qsizetype i = 0; i < total; ++i)
        for (const int id : index.numbering_.KeywordsOf(i))
            if (lastEntry[size_t(id)] != long(i)) {
                lastEntry[size_t(id)] = long(i);
                ++entryCount[size_t(id)];
            }
    // Prefix sums: counts 2, 0, 3 give starts 0, 2, 2, 5. The extra last element marks the end of
    // the last keyword's run, which EntriesOfId reads.
    index.entriesStart_.assign(keywordCount + 1, 0);
    for (size_t id = 0; id < keywordCount; ++id)
        index.entriesStart_[id + 1] = index.entriesStart_[id] + entryCount[id];
    index.entries_.resize(size_t(index.entriesStart_.back()));
    // next[id] is the write position inside id's run. lastEntry is reset so this pass skips
    // exactly the repeats the first pass skipped, and each run fills up to the next start.
    std::vector<qsizetype> next(index.entriesStart_.cbegin(), index.entriesStart_.cend() - 1);
    std::fill(lastEntry.begin(), lastEntry.end(), -1);
    for (qsizetype i = 0; i < total; ++i)
        for (const int id : index.numbering_.KeywordsOf(i)) {
            if (lastEntry[size_t(id)] == long(i))
                continue;
            lastEntry[size_t(id)] = long(i);
            // Entries are written in ascending i, so each run is sorted, as set_intersection in
            // EntriesOfIds requires.
            index.entries_[size_t(next[size_t(id)]++)] = long(i);
        }
    const QStringList& keywords = index.numbering_.Keywords();
    index.roots_.reserve(keywords.size());
    // SortedOrder gives the positions in the list's order and is handed collationClass_ to fill
    // per id; ChildrenOf sorts by that field.
    for (qsizetype position : SortedList::SortedOrder(keywords, &index.collationClass_))
        index.roots_.append(keywords[position]);
    return index;
}

std::span<const long> KeywordIndex::EntriesOfId(int id) const
{
    // A run lies between two consecutive starts. With starts 0, 2, 2, 5, id 1 gets an empty span
    // at 2 and id 2 gets slots 2 to 4. `id` must be below the keyword count.
    const qsizetype start = entriesStart_[size_t(id)];
    return {entries_.data() + start, size_t(entriesStart_[size_t(id) + 1] - start)};
}

bool KeywordIndex::IdsOf(const QStringList& path, QList<int>& ids) const
{
    ids.clear();
    for (const QString& keyword : path) {
        // One unknown keyword means no entry can carry the whole path, so the lookup stops there.
        const int id = numbering_.Find(keyword);
        if (id < 0)
            return false;
        ids.append(id);
    }
    // An empty path gives false, so EntriesOf and ChildrenOf return nothing for it rather than
    // every entry.
    return !ids.isEmpty();
}

QList<long> KeywordIndex::EntriesOfIds(const QList<int>& ids) const
{
    // Start from the keyword with the fewest entries and keep those the others have too.
    std::vector<std::span<const long>> lists;
    for (int id : ids)
        lists.push_back(EntriesOfId(id));
    // After sorting, the first list is the shortest, so the working set never grows beyond it;
    // front() is safe because IdsOf never accepts an empty id list.
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    QList<long> entries(lists.front().begin(), lists.front().end());
    for (size_t k = 1; k < lists.size() && !entries.isEmpty(); ++k) {
        QList<long> kept;
        // Both inputs are ascending and so is the result, which keeps the next round valid. For
        // example, {1,4,7} with {2,4,7,9} keeps {4,7}.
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
    // The path's own ids are marked first so they never come back as children. Each child is then
    // marked when first met, so a keyword shared by many entries is listed once.
    std::vector<bool> taken(size_t(numbering_.Keywords().size()), false);
    for (int id : std::as_const(ids))
        taken[size_t(id)] = true;
    // The children in order of first appearance, then ordered by their collation class: a
    // stable sort keeps equal ones in that order, as sorting their texts would.
    std::vector<int> children;
    for (long entry : EntriesOfIds(ids))
        for (const int id : numbering_.KeywordsOf(entry)) {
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
        texts.append(numbering_.Keywords()[id]);
    return texts;
}
