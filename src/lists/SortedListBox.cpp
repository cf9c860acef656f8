#include "lists/SortedListBox.h"

#include <QItemSelectionModel>

#include <algorithm>

SortedListBox::SortedListBox(QWidget* parent) : TypeAheadView<QListView>(parent, [this](int row) { return Item(row); })
{
    setModel(&list_);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &SortedListBox::SelectionChanged);
    // A reset of the model drops the selection without a selection signal.
    connect(&list_, &QAbstractItemModel::modelReset, this, &SortedListBox::SelectionChanged);
}

QItemSelectionModel::SelectionFlags SortedListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Qt toggles the row on a move that no event of the user asked for, and its type-ahead moves so:
    // typing "konz" would choose the rows it passes. With several selections the caret moves alone.
    if (!event && selectionMode() == QAbstractItemView::MultiSelection)
        return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event);
}

int SortedListBox::CaretRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int SortedListBox::SelectedRow() const
{
    const int caret = CaretRow();
    if (caret >= 0 && IsSelected(caret))
        return caret;
    const QList<int> rows = SelectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> SortedListBox::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool SortedListBox::IsSelected(int row) const
{
    return row >= 0 && row < list_.Count() && selectionModel()->isRowSelected(row, {});
}

void SortedListBox::SelectOnly(int row)
{
    if (row < 0 || row >= list_.Count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = list_.index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void SortedListBox::SetSelected(int row, bool selected)
{
    if (row < 0 || row >= list_.Count())
        return;
    selectionModel()->select(list_.index(row), selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void SortedListBox::SetCaretRow(int row)
{
    if (row < 0 || row >= list_.Count())
        return;
    selectionModel()->setCurrentIndex(list_.index(row), QItemSelectionModel::NoUpdate);
    scrollTo(list_.index(row));
}
