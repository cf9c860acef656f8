/*
 * Wraps a QTreeView around a flat ListViewModel and a WColumnHeadingEx heading, and passes the row
 * and column calls on to the model. Heading clicks reach OnHeadingClicked, which sorts through
 * sortRows when sorting is on and then emits ColumnClick; a right click on the heading sizes a
 * column. sortColumn_ and ascending_ hold the current sort and change only in setColumnSortIcon,
 * which also sets the heading's mark, so the two stay in step. Each sort reads ColumnSortNumeric
 * at that moment to choose text or number comparison.
 */
#include "controls/WListViewEx.h"

#include "controls/ListViewModel.h"
#include "controls/WColumnHeadingEx.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStyle>

#include <algorithm>

namespace {

// Shows the wait cursor while a long list is sorted.
class WaitCursor
{
public:
    // Each construction pushes one override cursor and the destructor pops one, so the wait cursor
    // goes away when sortRows returns.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is forbidden so that each push is matched by exactly one restore.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

WListViewEx::WListViewEx(QWidget* parent)
    : QTreeView(parent),
      model_(new ListViewModel(this)),
      heading_(new WColumnHeadingEx(this))
{
    setHeader(heading_);
    setModel(model_);
    heading_->setSectionsClickable(true);
    heading_->setSectionsMovable(false);
    heading_->setStretchLastSection(false);
    // Qt's own sort indicator stays hidden; the mark is set through SetSortMark in
    // setColumnSortIcon.
    heading_->setSortIndicatorShown(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    connect(heading_, &QHeaderView::sectionClicked, this, &WListViewEx::OnHeadingClicked);
    connect(heading_, &WColumnHeadingEx::RightButtonDown, this, &WListViewEx::Event_HeaderRightButtonDown);
}

WListViewEx::~WListViewEx() = default;

bool WListViewEx::SetColumnSortEnabled(bool on)
{
    if (on == sortingEnabled_)
        return false;
    // Switching off clears the mark and sets sortColumn_ to -1 and ascending_ to true before the
    // flag changes.
    if (!on)
        setColumnSortIcon(-1, true);
    sortingEnabled_ = on;
    heading_->SetRepaintOnChange(on);
    return true;
}

bool WListViewEx::SortColumn(int column, bool ascending)
{
    // Only a column index from 0 to GetColumnCount() - 1 is accepted.
    if (!sortingEnabled_ || column < 0 || column >= GetColumnCount())
        return false;
    return sortRows(column, ascending);
}

bool WListViewEx::SetFullRowSelect(bool on)
{
    fullRowSelect_ = on;
    setAllColumnsShowFocus(on);
    // When full-row select is off, the model makes only the first column selectable.
    model_->SetFirstColumnOnlySelectable(!on);
    return true;
}

void WListViewEx::SetMultipleSelection(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int WListViewEx::InsertColumn(int column, const QString& heading, int width, Qt::Alignment alignment)
{
    // The model's returned position is used for the width, because it can differ from the
    // requested column.
    const int position = model_->InsertColumn(column, heading, alignment);
    if (width >= 0)
        setColumnWidth(position, width);
    else
        resizeColumnToContents(position);
    return position;
}

int WListViewEx::GetColumnCount() const
{
    return model_->columnCount();
}

int WListViewEx::GetColumnWidth(int column) const
{
    return columnWidth(column);
}

void WListViewEx::SetColumnWidth(int column, int width)
{
    setColumnWidth(column, width);
}

// Sized to the cells' contents, not the heading, like the list view's own auto-size.
void WListViewEx::AutoSizeColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    setColumnWidth(column, std::max(sizeHintForColumn(column), heading_->minimumSectionSize()));
}

int WListViewEx::NeededColumnWidth(int column, const QString& widestCell) const
{
    // The item delegates keep this margin on each side of a cell's text.
    const int cellMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int cell = widestCell.isEmpty() ? 0 : fontMetrics().horizontalAdvance(widestCell) + 2 * cellMargin;
    return std::max(heading_->NeededWidth(column), cell);
}

void WListViewEx::FitColumn(int column, const QString& widestCell, int donor)
{
    const int missing = NeededColumnWidth(column, widestCell) - columnWidth(column);
    if (missing <= 0)
        return;
    if (donor >= 0 && donor != column) {
        // The donor gives at most what it has beyond its own needed width. For example, a column
        // 60 wide that needs 80 is missing 20; a donor 100 wide that needs 90 gives 10 and ends at
        // 90, and the column still grows to 80.
        const int spare = std::max(0, columnWidth(donor) - NeededColumnWidth(donor));
        setColumnWidth(donor, columnWidth(donor) - std::min(spare, missing));
    }
    setColumnWidth(column, columnWidth(column) + missing);
}

int WListViewEx::InsertItem(int row, const QString& text)
{
    return model_->InsertRow(row, text);
}

int WListViewEx::AddItem(const QStringList& cells)
{
    model_->AppendRows({cells});
    // The result assumes the new row went to the end of the model.
    return model_->rowCount() - 1;
}

void WListViewEx::AddItems(const QList<QStringList>& rows)
{
    model_->AppendRows(rows);
}

bool WListViewEx::SetItemText(int row, int column, const QString& text)
{
    return model_->SetText(row, column, text);
}

QString WListViewEx::GetItemText(int row, int column) const
{
    return model_->Text(row, column);
}

bool WListViewEx::SetItemData(int row, qint64 value)
{
    return model_->SetItemData(row, value);
}

qint64 WListViewEx::GetItemData(int row) const
{
    return model_->ItemData(row);
}

int WListViewEx::GetItemCount() const
{
    return model_->rowCount();
}

bool WListViewEx::DeleteItem(int row)
{
    return model_->RemoveRow(row);
}

void WListViewEx::DeleteAllItems()
{
    model_->Clear();
}

int WListViewEx::GetSelectedItem() const
{
    const QList<int> rows = GetSelectedItems();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> WListViewEx::GetSelectedItems() const
{
    QList<int> rows;
    const QModelIndexList selected = selectionModel()->selectedRows(0);
    rows.reserve(selected.size());
    for (const QModelIndex& index : selected)
        rows.append(index.row());
    // The rows are sorted ascending, so GetSelectedItem returns the lowest selected row, not the
    // first one clicked.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Selects and focuses the row and scrolls it into view; in single selection it replaces the
// previous selection.
bool WListViewEx::SelectItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    const QModelIndex index = model_->index(row, 0);
    const auto command = selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                               : QItemSelectionModel::Select;
    // The Rows flag extends the selection across every column of the row.
    selectionModel()->setCurrentIndex(index, command | QItemSelectionModel::Rows);
    scrollTo(index);
    return true;
}

void WListViewEx::EnsureVisible(int row)
{
    if (row >= 0 && row < GetItemCount())
        scrollTo(model_->index(row, 0));
}

void WListViewEx::OnHeadingClicked(int column)
{
    // ColumnClick is emitted on every click, even when sorting is off and no sort took place.
    if (sortingEnabled_)
        Event_ColumnClick(column);
    emit ColumnClick(column);
}

void WListViewEx::Event_ColumnClick(int column)
{
    // Clicking the sorted column again flips the direction; any other column starts ascending.
    const bool ascending = column == sortColumn_ ? !ascending_ : true;
    sortRows(column, ascending);
}

// The right click sizes the column under the mouse; right of the last column nothing happens.
void WListViewEx::Event_HeaderRightButtonDown(int x)
{
    // logicalIndexAt gives -1 right of the last column, and AutoSizeColumn ignores that.
    AutoSizeColumn(heading_->logicalIndexAt(x));
}

// Whole rows move, so the selected rows stay selected; the first of them is scrolled into view.
bool WListViewEx::sortRows(int column, bool ascending)
{
    const WaitCursor waitCursor;
    const int selected = GetSelectedItem();
    // A persistent index follows its row when the model reports the move, so after the sort it
    // points at the row's new place.
    const QPersistentModelIndex selectedIndex = selected >= 0 ? model_->index(selected, 0) : QModelIndex();
    setColumnSortIcon(column, ascending);
    model_->Sort(column, ColumnSortNumeric, ascending);
    if (selectedIndex.isValid())
        scrollTo(selectedIndex);
    // Reports true in every case, whatever the model's sort did.
    return true;
}

void WListViewEx::setColumnSortIcon(int column, bool ascending)
{
    sortColumn_ = column;
    ascending_ = ascending;
    heading_->SetSortMark(column, ascending);
}
