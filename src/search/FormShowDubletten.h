#pragma once

#include "search/FormShowDubletten_Base.h"

#include "platform/WArray.h"
#include "platform/WString.h"
#include "services/DataChange.h"

class WDaten;
class WLesezeichen;
class WSettings;

// The duplicate pairs the duplicate search found, one pair a row of two lists, with a preview of
// the selected pair's left entry. The user deletes either entry of a pair, or the left or right
// entry of every pair; the card index, the bookmarks and the remaining pairs are renumbered at
// once. The owner reads `entriesDeleted` (and `deletedNumbers` for other lists of numbers).
class FormShowDubletten : public FormShowDubletten_Base
{
    Q_OBJECT
public:
    // `record` records each deletion as it is made.
    explicit FormShowDubletten(DataChange::Recorder record);

    // The pairs as the duplicate search leaves them: 1-based numbers joined by ",", two a pair.
    void SetData(const WString& pairsText, WDaten* data, WLesezeichen* bookmarks, WSettings* settings);

    // Deletes entry `number` (1-based) and drops its pair; a number outside the card index
    // changes nothing.
    void DeleteDuplicateEntry(unsigned number);
    // Deletes the entry on `side` (0 left, 1 right) of every pair, in one pass.
    void DeleteAllOnSide(int side);

    // The remaining pairs: element 2k is the left number of row k, 2k + 1 the right one.
    const WArray<unsigned>& Pairs() const { return pairs_; }

    // At least one entry was deleted since the window opened.
    bool entriesDeleted = false;
    // The deleted entries, each as numbered when it went, in an order in which deleting them one
    // by one leaves the card index as it is now (the owner renumbers its other lists by them).
    WArray<unsigned> deletedNumbers;

protected:
    void OnCreate() override;
    void OnSelect(int side) override;
    void OnDelete(int side) override;
    void OnDeleteAll(int side) override { DeleteAllOnSide(side); }

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void ShowDuplicatePairs();
    // The pairs of the text that name two entries of the card index, each entry in one pair only.
    [[nodiscard]] WArray<unsigned> ValidPairs() const;
    void FillLists();
    void ShowSelectedDuplicate();
    void DropPairsOf(unsigned number);
    void RecordDeletion();
    QListWidget* List(int side) const { return side == 0 ? lb_1 : lb_2; }
    int SelectedRow(int side) const;

    WString pairsText_;
    WSettings* settings_ = nullptr;
    WDaten* data_ = nullptr;
    WLesezeichen* bookmarks_ = nullptr;
    WArray<unsigned> pairs_;
    const DataChange::Recorder record_;
};
