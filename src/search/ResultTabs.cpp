/*
 * Keeps the result tabs' records in step with the card index without touching a window: captions,
 * new records, removal with the selection that follows, and renumbering of each tab's entry
 * numbers after an insert, deletion or move. A run of deletions, each counted after the earlier
 * ones, is mapped to original numbers through a Fenwick tree of survivors, then every record is
 * rewritten in one pass.
 */
#include "search/ResultTabs.h"

#include "platform/LeadingNumber.h"
#include "search/EntrySearch.h"

#include <algorithm>
#include <bit>

namespace {

constexpr qsizetype kCaptionLength = 13;

}  // namespace

QString ResultTabs::Caption(qsizetype position, const QString& term1, bool cut)
{
    QString caption = QString::number(position) + QStringLiteral(": ") + term1;
    // Example: position 12 with "Goethe Faust" gives "12: Goethe Faust", 16 characters, cut to
    // "12: Goethe Fa...".
    if (cut && caption.size() > kCaptionLength) {
        caption.truncate(kCaptionLength);
        caption += QStringLiteral("...");
    }
    return caption;
}

QString ResultTabs::CaptionAt(qsizetype index) const
{
    const Ssearchtabs& record = records.at(index);
    return Caption(index + 1, EntrySearch::TermsText(record.term1, record.code1));
}

Ssearchtabs ResultTabs::SearchRecord(const SearchParameters& search)
{
    Ssearchtabs record;
    record.term1 = search.searchTerm1;
    record.term2 = search.searchTerm2;
    record.code1 = search.searchField1;
    record.code2 = search.SecondSetTakesPart() ? search.searchField2 : -1;
    record.andLinked = search.andLinked1;
    return record;
}

Ssearchtabs ResultTabs::ListRecord(const QString& caption, const SearchParameters& search)
{
    Ssearchtabs record;
    // A list record keeps its caption in term1 and moves the search's first term into term2.
    record.term1 = caption;
    record.term2 = search.searchTerm1;
    record.code1 = search.searchField1;
    record.code2 = search.SecondSetTakesPart() ? search.searchField2 : -1;
    record.andLinked = search.andLinked1;
    return record;
}

void ResultTabs::Remove(qsizetype k)
{
    if (k >= 0 && k < records.size())
        records.removeAt(k);
}

qsizetype ResultTabs::SelectionAfterClosing(qsizetype k, qsizetype selected) const
{
    if (records.isEmpty())
        return -1;
    // Counted against the records as they now stand. Example: with 3 left, closing tab 1 while tab
    // 3 was selected gives 2; closing the selected tab 3 clamps to the new last, 2.
    if (k < selected)
        --selected;
    return std::clamp<qsizetype>(selected, 0, records.size() - 1);
}

void ResultTabs::RenumberResults(long n, bool inserted)
{
    for (Ssearchtabs& record : records) {
        if (inserted) {
            for (long& number : record.numbers) {
                if (number >= n)
                    ++number;
            }
            continue;
        }
        // Example: deleting 5 turns {2, 5, 7} into {2, 6}; inserting 5 would have made it {2, 6,
        // 8}.
        record.numbers.removeAll(n);
        for (long& number : record.numbers) {
            if (number > n)
                --number;
        }
    }
}

namespace {

// The entries still there out of 1..count, as a binary indexed tree of ones: the k-th survivor
// and each deletion in log time.
class SurvivorTree
{
public:
    explicit SurvivorTree(unsigned count) : tree_(qsizetype(count) + 1), survivors_(count)
    {
        // Node i covers the i & -i numbers ending at i, so with every number present it holds that
        // count: node 4 holds 4, node 6 holds 2.
        for (qsizetype i = 1; i < tree_.size(); ++i)
            tree_[i] = int(i & -i);
    }
    unsigned Survivors() const { return survivors_; }
    // The original number of the k-th survivor, 1 <= k <= Survivors().
    unsigned Find(unsigned k) const
    {
        qsizetype position = 0;
        // The step halves from the highest power of two within the count, moving right while the
        // prefix there holds fewer than k survivors. Example: of 1..5 with 2 removed, Find(3) ends
        // at position 3 and returns 4.
        for (qsizetype step = std::bit_floor(size_t(tree_.size() - 1)); step > 0; step /= 2) {
            if (position + step < tree_.size() && unsigned(tree_[position + step]) < k) {
                position += step;
                k -= unsigned(tree_[position]);
            }
        }
        return unsigned(position + 1);
    }
    void Remove(unsigned number)
    {
        for (qsizetype i = number; i < tree_.size(); i += i & -i)
            --tree_[i];
        --survivors_;
    }

private:
    QList<int> tree_;
    unsigned survivors_;
};

}  // namespace

void ResultTabs::RenumberAfterDeletions(const WArray<unsigned>& deletions, unsigned countBefore)
{
    SurvivorTree survivors(countBefore);
    QList<bool> deleted(qsizetype(countBefore) + 1, false);
    for (unsigned number : deletions) {
        // Checked against the survivors at that moment, so a number too large after earlier
        // deletions is skipped.
        if (number < 1 || number > survivors.Survivors())
            continue;
        const unsigned original = survivors.Find(number);
        survivors.Remove(original);
        deleted[original] = true;
    }
    // New number of each original one; 0 for a deleted entry.
    QList<long> renumbered(deleted.size(), 0);
    long gone = 0;
    // Example: of 5 entries, deletions {2, 2} remove originals 2 and 3, giving 1 to 1, 4 to 2, 5
    // to 3, and gone 2.
    for (qsizetype i = 1; i < deleted.size(); ++i) {
        gone += deleted[i] ? 1 : 0;
        renumbered[i] = deleted[i] ? 0 : long(i) - gone;
    }
    for (Ssearchtabs& record : records) {
        WArray<long> numbers;
        numbers.reserve(record.numbers.size());
        for (long number : std::as_const(record.numbers)) {
            // Numbers below 1 stay as they are, numbers above countBefore drop by every deletion,
            // and a deleted entry's number leaves the record.
            if (number < 1)
                numbers.append(number);
            else if (number > long(countBefore))
                numbers.append(number - gone);
            else if (renumbered[number] != 0)
                numbers.append(renumbered[number]);
        }
        record.numbers = numbers;
    }
}

void ResultTabs::RenumberAfterMove(long from, long to)
{
    if (from == to)
        return;
    const long low = std::min(from, to);
    const long high = std::max(from, to);
    const long shift = from < to ? -1 : 1;
    for (Ssearchtabs& record : records) {
        for (long& number : record.numbers) {
            if (number < low || number > high)
                continue;
            // Example: from 2 to 5 turns 3, 4, 5 into 2, 3, 4 and 2 into 5; from 5 to 2 turns 2,
            // 3, 4 into 3, 4, 5.
            number = number == from ? to : number + shift;
        }
    }
}

WArray<long> ResultTabs::NumbersIn(const QString& list, unsigned count)
{
    WArray<long> numbers;
    for (const WString& part : WString(list).Split(u",")) {
        const qint64 number = LeadingNumber::read(part, qint64(count) + 1);
        // Order and duplicates are kept as the list has them.
        if (number >= 1 && number <= qint64(count))
            numbers.append(long(number));
    }
    return numbers;
}
