#pragma once

#include <QHeaderView>

// The heading of a sortable list: draws the sort mark into the sorted column and reports a
// right button press with its position, which the list uses to size a column to its contents.
class WColumnHeadingEx : public QHeaderView
{
    Q_OBJECT

public:
    explicit WColumnHeadingEx(QWidget* parent = nullptr);

    // While sorting is on the whole heading is repainted when a column changes, so the mark
    // follows the sorted column's right edge.
    void SetRepaintOnChange(bool on);
    bool GetRepaintOnChange() const { return repaintOnChange_; }

    // The width that shows the heading of `logicalIndex` whole beside the sort mark, which any
    // column of a sortable list may carry.
    int NeededWidth(int logicalIndex) const;

    // Column -1 takes the mark away.
    void SetSortMark(int column, bool ascending);
    int GetSortMarkColumn() const { return markColumn_; }
    bool IsSortMarkAscending() const { return markAscending_; }

signals:
    void RightButtonDown(int x);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void OnNotify();
    void paintMarkedSection(QPainter* painter, const QRect& rect, int logicalIndex) const;

    bool repaintOnChange_ = false;
    int markColumn_ = -1;
    bool markAscending_ = false;
};
