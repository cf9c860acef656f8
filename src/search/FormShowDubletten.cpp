/*
 * Shows duplicate pairs as two parallel lists: row k of the left list holds the left number of the
 * k-th pair, and row k of the right list holds its right number. The user deletes entries from
 * these lists. SetData stores the comma-separated pair text, the card index, the bookmarks and the
 * settings. OnCreate then parses the text through ValidPairs into pairs_ and fills the lists from
 * it. Each deletion renumbers the bookmarks, deletes from the card index, adds to deletedNumbers
 * and calls the recorder. It then shifts the remaining pairs down so they still name the same
 * entries. The lists are rebuilt from pairs_ after every change, so row r always stands for
 * elements 2r and 2r + 1.
 */
#include "search/FormShowDubletten.h"

#include "data/WDaten.h"
#include "platform/LineEnds.h"
#include "platform/widgets/WindowRelease.h"
#include "search/EntryPreview.h"
#include "services/WLesezeichen.h"
#include "settings/WSettings.h"

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

FormShowDubletten::FormShowDubletten(DataChange::Recorder record) : record_(std::move(record))
{
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

void FormShowDubletten::SetData(const WString& pairsText, WDaten* data, WLesezeichen* bookmarks, WSettings* settings)
{
    pairsText_ = pairsText;
    data_ = data;
    bookmarks_ = bookmarks;
    settings_ = settings;
}

void FormShowDubletten::OnCreate()
{
    ShowDuplicatePairs();
}

WArray<unsigned> FormShowDubletten::ValidPairs() const
{
    // Without a card index the count is 0, so every pair fails the range test and none is kept.
    const unsigned count = data_ ? data_->GetEntryCount() : 0;
    const WArray<WString> parts = pairsText_.Split(u",");
    WArray<unsigned> valid;
    QSet<unsigned> seen;
    // The test k + 1 < size drops a trailing number without a partner: "3,7,5" gives the pair
    // (3,7) and ignores 5.
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        bool leftOk = false;
        bool rightOk = false;
        // A part that does not parse as an unsigned number leaves its flag false, and the whole
        // pair is skipped.
        const unsigned left = parts[k].toUInt(&leftOk);
        const unsigned right = parts[k + 1].toUInt(&rightOk);
        // A pair that names no entry, or an entry already paired, would delete the wrong one.
        if (!leftOk || !rightOk || left < 1 || right < 1 || left > count || right > count || left == right
            || seen.contains(left) || seen.contains(right))
            continue;
        // Numbers are marked seen only when their pair passes. With "2,5,5,8,8,9" and at least 9
        // entries, (5,8) is dropped because 5 is taken, but 8 stays free, so the kept pairs are
        // (2,5) and (8,9).
        seen << left << right;
        valid << left << right;
    }
    return valid;
}

void FormShowDubletten::ShowDuplicatePairs()
{
    // Each showing starts a fresh record of deletions.
    entriesDeleted = false;
    deletedNumbers.clear();
    pairs_ = ValidPairs();
    FillLists();
    const bool any = !pairs_.isEmpty();
    cb_del_all_1->setEnabled(any);
    cb_del_all_2->setEnabled(any);
    // pairs_ holds two numbers per pair, so half its size is the pair count.
    statusb->showMessage(QStringLiteral("Es wurden %1 Dubletten gefunden.").arg(pairs_.size() / 2));
    if (settings_) {
        lb_1->setFont(settings_->ListviewSchrift.toQFont());
        lb_2->setFont(settings_->ListviewSchrift.toQFont());
        rtb_1->setFont(settings_->MainSchrift.toQFont());
        rtb_2->setFont(settings_->MainSchrift.toQFont());
    }
    EntryPreview::ApplyBackColor(settings_, {lb_1, lb_2, rtb_1, rtb_2});
    (void)rtb_1->SetTextLimit(0);  // 0 always sets the largest limit
    (void)rtb_2->SetTextLimit(0);
}

void FormShowDubletten::FillLists()
{
    // Blocking the selection signals keeps OnSelect from running while the rows are cleared and
    // refilled.
    const QSignalBlocker quietLeft(lb_1);
    const QSignalBlocker quietRight(lb_2);
    lb_1->clear();
    lb_2->clear();
    for (qsizetype k = 0; k + 1 < pairs_.size(); k += 2) {
        lb_1->addItem(QString::number(pairs_[k]));
        lb_2->addItem(QString::number(pairs_[k + 1]));
    }
}

int FormShowDubletten::SelectedRow(int side) const
{
    const QListWidget* list = List(side);
    // currentRow can point at a row that is not selected, so the selection decides; -1 means no
    // row is selected.
    return list->selectedItems().isEmpty() ? -1 : list->currentRow();
}

void FormShowDubletten::OnSelect(int side)
{
    const int row = SelectedRow(side);
    if (row >= 0) {
        // 1 - side turns 0 into the right list and 1 into the left list.
        QListWidget* other = List(1 - side);
        // Blocked so that selecting the partner row does not call OnSelect again for the other
        // side.
        const QSignalBlocker quiet(other);
        other->setCurrentRow(row);
    }
    // Each delete button follows the selection of its own list.
    cb_del1->setEnabled(SelectedRow(0) >= 0);
    cb_del2->setEnabled(SelectedRow(1) >= 0);
    ShowSelectedDuplicate();
}

void FormShowDubletten::ShowSelectedDuplicate()
{
    // An empty left list means no pair is left, so the previews are cleared and the delete buttons
    // disabled.
    if (lb_1->count() == 0) {
        FillLists();
        rtb_1->clear();
        rtb_2->clear();
        cb_del1->setEnabled(false);
        cb_del2->setEnabled(false);
        statusb->showMessage(QStringLiteral("Es sind keine Dubletten mehr vorhanden."));
        return;
    }
    // Each remaining row is one remaining pair.
    statusb->showMessage(QStringLiteral("Es sind noch %1 Dubletten vorhanden.").arg(lb_1->count()));
    const int row = SelectedRow(0);
    if (row < 0 || !data_)
        return;
    // The preview shows the left entry of the pair.
    const SDaten entry = data_->GetEntry(long(pairs_[2 * row]) - 1);
    // The right pane shows the author and the left pane the text; the label takes the title, or a
    // fixed caption when the title is empty.
    rtb_2->SetText(LineEnds::toWidget(entry[SDaten::Author]));
    label_1->setText(entry[SDaten::Title].isEmpty() ? QStringLiteral("Anmerkung/Text") : QString(entry[SDaten::Title]));
    EntryPreview::Show(rtb_1, entry[SDaten::Text], settings_);
}

void FormShowDubletten::OnDelete(int side)
{
    // Row r of a side holds pairs_[2r + side]; for example, row 1 of the right list is pairs_[3].
    const int row = SelectedRow(side);
    if (row >= 0)
        DeleteDuplicateEntry(pairs_[2 * row + side]);
}

void FormShowDubletten::DeleteDuplicateEntry(unsigned number)
{
    // Zero and numbers beyond the card index return before anything changes.
    if (!data_ || number < 1 || number > data_->GetEntryCount())
        return;
    // The bookmarks are renumbered while the number still names the entry that is about to go.
    if (bookmarks_)
        bookmarks_->RenumberBookmarks(number, false);
    data_->DeleteEntry(long(number) - 1);
    // Each number is stored as it was when its entry was deleted; later deletions are numbered in
    // the smaller card index.
    deletedNumbers.append(number);
    RecordDeletion();
    DropPairsOf(number);
    ShowSelectedDuplicate();
}

void FormShowDubletten::RecordDeletion()
{
    entriesDeleted = true;
    record_();
}

void FormShowDubletten::DropPairsOf(unsigned number)
{
    // Only the first pair holding the number is removed, since ValidPairs lets each number stand
    // in one pair only.
    for (qsizetype k = 0; k + 1 < pairs_.size(); k += 2) {
        if (pairs_[k] == number || pairs_[k + 1] == number) {
            pairs_.remove(k, 2);
            break;
        }
    }
    // Every later entry moved down one place, so numbers above the deleted one drop by one. With
    // pairs (2,5) and (8,9), deleting 5 leaves (7,8).
    for (unsigned& paired : pairs_)
        if (paired > number)
            --paired;
    FillLists();
}

void FormShowDubletten::DeleteAllOnSide(int side)
{
    if (!data_ || pairs_.isEmpty())
        return;
    // Every number stands in one pair only, so the side's entries are exactly those that the row
    // by row deletion removes; taken from the highest down, each keeps its number until it goes.
    WArray<unsigned> numbers;
    // Starting at side and stepping by 2 picks the side's element of each pair.
    for (qsizetype k = side; k < pairs_.size(); k += 2)
        numbers.append(pairs_[k]);
    // Highest first: left numbers 2 and 8 are handled as 8, then 2, so 2 still names the same
    // entry after 8 goes. deletedNumbers then replays correctly one by one.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    WArray<long> indexes;
    indexes.reserve(numbers.size());
    for (unsigned number : std::as_const(numbers)) {
        if (bookmarks_)
            bookmarks_->RenumberBookmarks(number, false);
        indexes.append(long(number) - 1);
    }
    // All indexes go to the card index in one call, in the same descending order.
    data_->DeleteEntries(indexes);
    // Appended in descending order, which is the order the header promises for one-by-one replay.
    deletedNumbers += numbers;
    RecordDeletion();
    // No pair survives, since each has lost one of its two entries.
    pairs_.clear();
    FillLists();
    ShowSelectedDuplicate();
    cb_del_all_1->setEnabled(false);
    cb_del_all_2->setEnabled(false);
}

void FormShowDubletten::ReleaseContents()
{
    pairsText_ = WString();
    pairs_ = {};
    // With pairs_ empty, FillLists leaves both lists empty.
    FillLists();
    rtb_1->clear();
    rtb_2->clear();
}
