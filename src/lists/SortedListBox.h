#pragma once

#include "controls/TypeAheadView.h"
#include "lists/SortedList.h"

#include <QList>
#include <QListView>

// A list box that keeps its items sorted (SortedList) and shows them through model/view, so a
// list of every keyword of the card index stays fast. Rows are positions in the sorted list.
// With several selections (QAbstractItemView::MultiSelection) only the user's own choice selects:
// Space, a click, Strg+click. Typing moves the caret to the row it finds and chooses nothing; Space
// is no letter of what is typed there but ends it, so the next letter looks for a new word.
class SortedListBox : public TypeAheadView<QListView>
{
    Q_OBJECT
public:
    explicit SortedListBox(QWidget* parent = nullptr);

    SortedList& List() { return list_; }
    const SortedList& List() const { return list_; }
    int Count() const { return list_.Count(); }
    QString Item(int row) const { return list_.Item(row); }

    // The row under the caret (the current row), or -1.
    int CaretRow() const;
    // The row under the caret when it is selected, or -1 (single selection: the selected row).
    int SelectedRow() const;
    // Every selected row, ascending.
    QList<int> SelectedRows() const;
    bool IsSelected(int row) const;
    // Makes `row` the caret row and selects it alone (-1 clears the selection).
    void SelectOnly(int row);
    // Selects or deselects `row`, leaving the other rows as they are.
    void SetSelected(int row, bool selected);
    void SetCaretRow(int row);

signals:
    void SelectionChanged();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    SortedList list_;
};
