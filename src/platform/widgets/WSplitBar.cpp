/*
 * A bar the user drags inside its parent widget: a vertical bar moves along x, a horizontal one
 * along y. While the left button is held the bar is only placed, within the limits; the release
 * commits the position through MoveTo, which clamps it again and emits PositionChanged once.
 */
#include "platform/widgets/WSplitBar.h"

#include <QMouseEvent>

WSplitBar::WSplitBar(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SplitHCursor);
}

void WSplitBar::setOrientationName(const QString& name)
{
    // Any name other than "horizontal" gives a vertical bar.
    vertical_ = name != QLatin1String("horizontal");
    setCursor(vertical_ ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void WSplitBar::SetLimits(int left, int right, int top, int bottom)
{
    limitLeft_ = left;
    limitRight_ = right;
    limitTop_ = top;
    limitBottom_ = bottom;
}

int WSplitBar::clamp(int position) const
{
    const QWidget* area = parentWidget();
    if (!area)
        return position;
    const int low = vertical_ ? limitLeft_ : limitTop_;
    // The far end keeps the bar's own size inside the area: width 500, right limit 20 and bar
    // width 5 give 475. When the area is too small for both limits, the low limit wins.
    const int high = vertical_ ? area->width() - limitRight_ - width() : area->height() - limitBottom_ - height();
    return high < low ? low : qBound(low, position, high);
}

void WSplitBar::place(int position)
{
    if (vertical_)
        move(position, y());
    else
        move(x(), position);
}

void WSplitBar::MoveTo(int position)
{
    position = clamp(position);
    place(position);
    emit PositionChanged(position);
}

void WSplitBar::mousePressEvent(QMouseEvent* event)
{
    // The press point inside the bar, kept so that dragging holds that point under the pointer; a
    // negative value means no drag is going on.
    if (event->button() == Qt::LeftButton)
        grabOffset_ = vertical_ ? event->position().toPoint().x() : event->position().toPoint().y();
}

void WSplitBar::mouseMoveEvent(QMouseEvent* event)
{
    if (grabOffset_ < 0)
        return;
    const QPoint inParent = mapToParent(event->position().toPoint());
    // A drag only moves the bar; no signal is emitted until the release.
    place(clamp((vertical_ ? inParent.x() : inParent.y()) - grabOffset_));
}

void WSplitBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (grabOffset_ < 0 || event->button() != Qt::LeftButton)
        return;
    grabOffset_ = -1;
    // The bar is already placed and clamped, so MoveTo only confirms that spot and reports it.
    MoveTo(vertical_ ? x() : y());
}
