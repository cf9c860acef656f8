#pragma once

#include "data/Ssearchtabs.h"
#include "platform/WArray.h"
#include "search/SearchParameters.h"

#include <QString>

// The records of the result window's tabs, one `Ssearchtabs` per tab in tab order, and what
// happens to them without a window: adding, removing, captions and the renumbering after an
// entry of the card index was inserted, deleted or moved.
class ResultTabs
{
public:
    WArray<Ssearchtabs> records;

    // "%i: " with the 1-based position and the tab's first terms; with `cut`, a caption longer
    // than 13 characters keeps 13 and gets "...".
    [[nodiscard]] static QString Caption(qsizetype position, const QString& term1, bool cut = true);
    [[nodiscard]] QString CaptionAt(qsizetype index) const;

    // A record for a search, its numbers still empty.
    [[nodiscard]] static Ssearchtabs SearchRecord(const SearchParameters& search);
    // A record for a list of entries captioned "Lesezeichen" or "Verweisliste".
    [[nodiscard]] static Ssearchtabs ListRecord(const QString& caption, const SearchParameters& search);

    // Removes record k, the ones behind it moving forward; an index outside the list is ignored.
    void Remove(qsizetype k);
    // The tab to select after tab k was closed while `selected` was: the same place, or the
    // new last tab; -1 when no tab is left.
    [[nodiscard]] qsizetype SelectionAfterClosing(qsizetype k, qsizetype selected) const;

    // Entry n (1-based) was inserted (numbers from n on grow by one) or deleted (n goes, the
    // numbers above shrink by one).
    void RenumberResults(long n, bool inserted);
    // Entries were deleted one after another out of `countBefore`, each number counted after the
    // deletions before it (one naming no entry of that moment is skipped): the same as one
    // RenumberResults per deletion, in one pass over the records.
    void RenumberAfterDeletions(const WArray<unsigned>& deletions, unsigned countBefore);
    // The entry at `from` now stands at `to`, the ones between moved one place toward `from`.
    void RenumberAfterMove(long from, long to);

    // A comma-separated list of entry numbers as the numbers in 1..count it holds, in order;
    // anything else in it is dropped.
    [[nodiscard]] static WArray<long> NumbersIn(const QString& list, unsigned count);
};
