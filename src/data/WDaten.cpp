/*
 * Keeps the card index's entries, current entry and history, and runs the two long shifts (insert
 * and move) with progress. Each in-place change calls beforeChange first, which counts the change
 * and lets a snapshot still sharing the entries let go, and entriesChanged after, which counts
 * again and drops the merge index. AppendEntry calls only beforeChange, and it keeps the merge
 * index valid by indexing the new entry. ClearData resets what is held about the open file, and it
 * is used wherever the card index would end up empty.
 */
#include "data/WDaten.h"

#include "data/DataFileHeader.h"
#include "platform/Clock.h"
#include "platform/ProgressLoop.h"
#include "platform/ReleaseThread.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kShiftProgressText[] = u"Verschiebe Eintrag %1 von %2... Restdauer noch ca. %3";

}  // namespace

// The clock defaults to the system clock; ClearData sets up the history and the version.
WDaten::WDaten() : clock_(&Clock::system())
{
    ClearData();
}

WDaten::~WDaten() = default;

void WDaten::ClearData()
{
    // std::exchange empties entries_ at once, and the old array is taken apart on the release
    // thread.
    if (!entries_.isEmpty())
        ReleaseThread::Drop(std::exchange(entries_, WArray<SDaten>()));
    entriesChanged();
    resetHistory();
    currentEntry_ = 0;
    entriesRead_ = 0;
    entriesClaimed_ = 0;
    description_.clear();
    lastPath_.clear();
    version_ = DataFileHeader::kCurrentVersion;
}

WArray<SDaten> WDaten::TakeEntries()
{
    // The entries are moved out before ClearData, so ClearData finds nothing to hand to the
    // release thread.
    WArray<SDaten> taken = std::exchange(entries_, WArray<SDaten>());
    ClearData();
    return taken;
}

void WDaten::Reset()
{
    ClearData();
}

void WDaten::resetHistory()
{
    // All 30 slots start at 0, and slot 0 holds entry 1; with top and position both 0, neither
    // back nor forward is possible.
    history_ = WArray<long>(kHistorySlots, 0);
    history_[0] = 1;
    historyTop_ = 0;
    historyPos_ = 0;
}

void WDaten::AppendEntry(const SDaten& entry)
{
    beforeChange();
    // An equal entry indexed before stays the one merges find; this one is appended all the same.
    if (mergeIndexValid_)
        (void)findOrIndex(entry, mergeHash(entry), entries_.size());
    // The new size is the new entry's 1-based number: with 5 entries, appending makes entry 6
    // current.
    entries_.append(entry);
    currentEntry_ = unsigned(entries_.size());
}

SDaten WDaten::GetEntry(long index) const
{
    if (index < 0 || index >= entries_.size())
        return SDaten();
    return entries_[index];
}

void WDaten::SetEntry(const SDaten& entry, long index)
{
    if (index < 0 || index >= entries_.size())
        return;
    beforeChange();
    entries_[index] = entry;
    entriesChanged();
}

void WDaten::DeleteEntry(long index)
{
    if (index < 0 || index >= entries_.size())
        return;
    if (entries_.size() == 1) {
        ClearData();
        return;
    }
    beforeChange();
    entries_.removeAt(index);
    entriesChanged();
    const unsigned count = unsigned(entries_.size());
    // When the last index was removed, the current number becomes the new count: with 5 entries,
    // deleting index 4 leaves entry 4 current.
    if (index == long(count))
        currentEntry_ = count;
    // Deleting in front of the last entry while it was current would leave the number one past
    // the end; it names the new last entry instead.
    currentEntry_ = std::min(currentEntry_, count);
}

void WDaten::DeleteEntries(WArray<long> indexes)
{
    const auto outside = [this](long index) { return index < 0 || index >= entries_.size(); };
    indexes.removeIf(outside);
    // Sorting from the highest down puts repeated indexes next to each other, so unique drops
    // them.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.isEmpty())
        return;
    if (indexes.size() == entries_.size()) {
        ClearData();
        return;
    }
    // The current entry as DeleteEntry leaves it after each deletion, highest first.
    unsigned count = unsigned(entries_.size());
    // Example with 5 entries, entry 5 current, deleting {4, 1}: index 4 gives count 4 and current
    // 4; index 1 gives count 3 and current 3.
    for (long index : std::as_const(indexes)) {
        --count;
        if (index == long(count))
            currentEntry_ = count;
        currentEntry_ = std::min(currentEntry_, count);
    }
    beforeChange();
    std::vector<bool> deleted(size_t(entries_.size()), false);
    for (long index : std::as_const(indexes))
        deleted[size_t(index)] = true;
    qsizetype kept = 0;
    // One compaction pass moves the kept entries forward in their order instead of removing them
    // one at a time.
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (deleted[size_t(i)])
            continue;
        if (kept != i)
            entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    entriesChanged();
}

void WDaten::AddReference(long index, long target)
{
    if (index < 0 || index >= entries_.size())
        return;
    beforeChange();
    WString& references = entries_[index][SDaten::References];
    if (!references.isEmpty())
        references += u' ';
    references += QString::number(qulonglong(unsigned(target)));
    entriesChanged();
}

void WDaten::ClearEntryFields(SDaten& entry)
{
    for (int field = 0; field < SDaten::Title; ++field)
        entry[field].clear();
}

void WDaten::SetCurrentEntry(unsigned number, bool noHistory)
{
    currentEntry_ = number;
    if (noHistory)
        return;
    // With the position on the last slot, the oldest number is dropped and the position is set to
    // 28, so the increment lands on slot 29.
    if (historyPos_ >= kHistorySlots - 1) {
        history_.removeFirst();
        history_.append(0);
        historyPos_ = kHistorySlots - 2;
    }
    ++historyPos_;
    history_[historyPos_] = long(number);
    // Recording a number discards any forward history beyond it.
    historyTop_ = historyPos_;
}

bool WDaten::CanMoveInHistory(int direction) const
{
    if (direction == HistoryForward)
        return historyTop_ > historyPos_;
    if (direction == HistoryBack)
        return historyPos_ > 0;
    return false;
}

long WDaten::HistoryBackEntry()
{
    historyPos_ = std::max(historyPos_ - 1, 0);
    return history_[historyPos_];
}

long WDaten::HistoryForwardEntry()
{
    historyPos_ = std::min(historyPos_ + 1, historyTop_);
    return history_[historyPos_];
}

void WDaten::InsertBufferedEntry()
{
    const long count = long(entries_.size());
    const long current = long(currentEntry_);
    // The 1-based current number, used as a 0-based index, is the slot behind the current entry.
    if (current >= count) {
        // Behind the last entry an insert is an append; this also keeps the loop's step count
        // above zero.
        AppendEntry(insertBuffer_);
        return;
    }
    ProgressLoop progress(progressSink_, count - current, ProgressLoop::BarRange::Scaled, *clock_);
    const long shownTotal = count + 1 - current;
    beforeChange();
    entries_.append(SDaten());
    long step = 0;
    // Shifting runs from the end down so no entry is overwritten before it is copied. Example with
    // 10 entries and entry 3 current: slots 10 to 4 take their predecessors, slot 3 takes the
    // buffer, and entry 4 becomes current.
    for (long target = count; target > current; --target) {
        entries_[target] = entries_[target - 1];
        progress.itemDone(++step, shownTotal, kShiftProgressText);
    }
    entries_[current] = insertBuffer_;
    currentEntry_ = unsigned(current + 1);
    entriesChanged();
}

void WDaten::MoveEntry(long from, long to)
{
    const long count = long(entries_.size());
    if (from == to || from < 1 || to < 1 || from > count || to > count)
        return;
    const long distance = std::abs(from - to);
    ProgressLoop progress(progressSink_, distance, ProgressLoop::BarRange::Scaled, *clock_);
    beforeChange();
    // The moved entry is copied before the loop overwrites its slot.
    const SDaten moved = entries_[from - 1];
    // The entries between close the gap towards `from`, one step per entry.
    const long direction = from < to ? 1 : -1;
    long step = 0;
    // Example: moving 2 to 5 copies slot 2 into 1, 3 into 2 and 4 into 3, then puts the moved
    // entry into slot 4.
    for (long i = from - 1; i != to - 1; i += direction) {
        entries_[i] = entries_[i + direction];
        progress.itemDone(++step, distance, kShiftProgressText);
    }
    entries_[to - 1] = moved;
    entriesChanged();
}
