#pragma once

#include <QWidget>

// A bar between two panes that the user drags to move the border between them. A vertical bar
// moves sideways, a horizontal one up and down; the bar keeps its limits (smallest distances
// from the edges of its parent) and tells where it went. It draws nothing of its own: the
// neighbours are arranged by the window.
class WSplitBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString orientation READ orientationName WRITE setOrientationName)

public:
    explicit WSplitBar(QWidget* parent = nullptr);

    bool isVertical() const { return vertical_; }
    QString orientationName() const { return vertical_ ? QStringLiteral("vertical") : QStringLiteral("horizontal"); }
    void setOrientationName(const QString& name);

    // Smallest distances in pixels from the parent's left, right, top and bottom edges.
    void SetLimits(int left, int right, int top, int bottom);
    // Moves the bar as a drag to `position` (left for a vertical bar, top for a horizontal one)
    // would, within the limits, and reports it.
    void MoveTo(int position);

signals:
    // The bar's new left (vertical) or top (horizontal) after a drag.
    void PositionChanged(int position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int clamp(int position) const;
    // Moves the bar along its axis only, without a report (a drag in progress).
    void place(int position);

    bool vertical_ = true;
    int limitLeft_ = 0;
    int limitRight_ = 0;
    int limitTop_ = 0;
    int limitBottom_ = 0;
    int grabOffset_ = -1;
};
