#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeView>

class ListViewModel;
class WColumnHeadingEx;

// The report list of the program's list windows: rows of cell texts, sorted by a click on a
// column heading (the same column again reverses the direction), a sort mark in the sorted
// column's heading, and a right click on a heading that sizes the column to its contents.
// Rows live in a flat model, so lists of the whole card index stay fast.
class WListViewEx : public QTreeView
{
    Q_OBJECT

public:
    explicit WListViewEx(QWidget* parent = nullptr);
    ~WListViewEx() override;

    // False: cells compare as text (locale collation, case-sensitive); true: as whole numbers.
    // The windows set it before they sort a column of numbers and clear it before a text column.
    bool ColumnSortNumeric = false;

    bool GetColumnSortEnabled() const { return sortingEnabled_; }
    // False when the value is already set. Switching off takes the mark away and resets the
    // direction to ascending.
    bool SetColumnSortEnabled(bool on);
    // Only while sorting is on and for an existing column.
    bool SortColumn(int column, bool ascending);
    int GetSortColumn() const { return sortColumn_; }
    bool IsSortAscending() const { return ascending_; }

    bool GetFullRowSelect() const { return fullRowSelect_; }
    bool SetFullRowSelect(bool on);
    void SetMultipleSelection(bool on);

    // Columns. Width -1 sizes the column to its heading.
    int InsertColumn(int column, const QString& heading, int width = -1, Qt::Alignment alignment = Qt::AlignLeft);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    void AutoSizeColumn(int column);
    // The least width that shows the heading of `column` whole beside the sort mark and cells as
    // wide as `widestCell` (such as kWidestEntryNumber) in the list's font.
    int NeededColumnWidth(int column, const QString& widestCell = QString()) const;
    // Widens `column` to its needed width where it is narrower, taking the room from `donor` (-1:
    // from none) as far as the donor keeps its own needed width.
    void FitColumn(int column, const QString& widestCell = QString(), int donor = -1);
    // Entry numbers go up to six digits; a number column shows this many whole.
    static QString WidestEntryNumber() { return QStringLiteral("1000000"); }

    // Rows. A row position beyond the end appends; the result is the row's index.
    int InsertItem(int row, const QString& text);
    int AddItem(const QStringList& cells);
    void AddItems(const QList<QStringList>& rows);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    bool SetItemData(int row, qint64 value);
    qint64 GetItemData(int row) const;
    int GetItemCount() const;
    bool DeleteItem(int row);
    void DeleteAllItems();

    // Selection. The first selected row is -1 when none is selected.
    int GetSelectedItem() const;
    QList<int> GetSelectedItems() const;
    bool SelectItem(int row);
    void EnsureVisible(int row);

    WColumnHeadingEx* GetHeading() const { return heading_; }

signals:
    // A click on a heading, after the list's own sort; the window's handler sorts last.
    void ColumnClick(int column);

private:
    void OnHeadingClicked(int column);
    void Event_ColumnClick(int column);
    void Event_HeaderRightButtonDown(int x);
    bool sortRows(int column, bool ascending);
    void setColumnSortIcon(int column, bool ascending);

    ListViewModel* model_;
    WColumnHeadingEx* heading_;
    bool fullRowSelect_ = true;
    bool sortingEnabled_ = false;
    bool ascending_ = false;
    int sortColumn_ = -1;
};
