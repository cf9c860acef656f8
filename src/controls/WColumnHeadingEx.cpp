/*
 * Draws its own sort mark in a header: the marked section is painted by the style without the
 * style's indicator, its label is narrowed to leave room, and a bevelled triangle is drawn behind
 * the text or at the right edge. The mark's size follows the font so that it matches a capital
 * letter. When asked, a resize of any section repaints everything, because the mark's place
 * depends on the section's right edge.
 */
#include "controls/WColumnHeadingEx.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

// Gap between the mark and the right edge, and the least gap between the heading text and the
// mark when the text is short.
constexpr int kMarkRightGap = 4;
constexpr int kMarkAfterText = 20;
// An inset of the label text on each side, used only to estimate where the text ends.
constexpr int kTextMargin = 6;

// The mark's edge length: the height of a capital without the font's internal leading, even so
// that the triangle's apex sits on a pixel.
int markSize(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int internalLeading = metrics.height() - QFontInfo(font).pixelSize();
    const int size = metrics.ascent() - qMax(0, internalLeading);
    // For example, ascent 13, height 16 and pixel size 13 give leading 3 and size 10; an odd 11
    // would round down to 10.
    return qMax(2, size & ~1);
}

int textRightEnd(const QRect& textRect, int textWidth, Qt::Alignment alignment)
{
    const int width = qMin(textWidth, textRect.width());
    // For example, a 100-pixel rect at x 6 with 40-pixel text ends at 76 when centred and at 46
    // when left-aligned.
    if (alignment & Qt::AlignHCenter)
        return textRect.left() + (textRect.width() - width) / 2 + width;
    if (alignment & Qt::AlignRight)
        return textRect.left() + textRect.width();
    return textRect.left() + width;
}

// A small three-dimensional triangle: light edges towards the top left, dark ones below.
void drawMark(QPainter* painter, const QPalette& palette, QPoint topLeft, int size, bool ascending)
{
    const int x0 = topLeft.x();
    const int y0 = topLeft.y();
    const int x1 = x0 + size - 1;
    const int y1 = y0 + size - 1;
    const int xm = x0 + size / 2;
    const QPen light(palette.color(QPalette::Light), 1);
    const QPen dark(palette.color(QPalette::Dark), 1);
    // Ascending points up, with the apex at the top middle, a light base and right side, and a
    // dark left side; descending flips this.
    if (ascending) {
        painter->setPen(light);
        painter->drawPolyline(QList<QPoint>{{x0, y1}, {x1, y1}, {xm, y0}});
        painter->setPen(dark);
        painter->drawLine(xm - 1, y0 + 1, x0, y1);
    } else {
        painter->setPen(light);
        painter->drawLine(x1, y0, xm, y1);
        painter->setPen(dark);
        painter->drawPolyline(QList<QPoint>{{xm - 1, y1 - 1}, {x0, y0}, {x1, y0}});
    }
}

}  // namespace

WColumnHeadingEx::WColumnHeadingEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::sectionResized, this, &WColumnHeadingEx::OnNotify);
}

void WColumnHeadingEx::SetRepaintOnChange(bool on)
{
    repaintOnChange_ = on;
}

void WColumnHeadingEx::SetSortMark(int column, bool ascending)
{
    if (column == markColumn_ && ascending == markAscending_)
        return;
    markColumn_ = column;
    markAscending_ = ascending;
    viewport()->update();
}

int WColumnHeadingEx::NeededWidth(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    // Without the style's own indicator, the width covers just the text and padding, and the mark
    // and its gap are added to it.
    option.sortIndicator = QStyleOptionHeader::None;
    const QSize label = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    return label.width() + markSize(font()) + kMarkRightGap;
}

void WColumnHeadingEx::OnNotify()
{
    if (repaintOnChange_)
        viewport()->update();
}

void WColumnHeadingEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit RightButtonDown(qRound(event->position().x()));
    QHeaderView::mousePressEvent(event);
}

void WColumnHeadingEx::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Other sections and invalid rects get the style's usual painting.
    if (logicalIndex != markColumn_ || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    paintMarkedSection(painter, rect, logicalIndex);
}

// The sorted column's label gives up room for the mark, which sits at the right edge or, for a
// short text, a little behind it.
void WColumnHeadingEx::paintMarkedSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.sortIndicator = QStyleOptionHeader::None;
    const int size = markSize(font());
    const bool pressed = option.state & QStyle::State_Sunken;

    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    QStyleOptionHeader label = option;
    // The label loses the mark's width plus its gap, so the text is laid out to the left of the
    // mark.
    label.rect = rect.adjusted(0, 0, -(size + kMarkRightGap), 0);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);

    // A section too narrow for the mark and its gap shows only the label.
    if (size + kMarkRightGap < rect.width()) {
        const QFontMetrics metrics(font());
        const QRect textRect = label.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        int markX = rect.left() + rect.width() - size - kMarkRightGap;
        const int textEnd = textRightEnd(textRect, metrics.horizontalAdvance(option.text), option.textAlignment);
        // Short text pulls the mark in to 20 pixels behind it; for example, text ending at 60 in a
        // section whose edge mark would sit at 150 puts the mark at 80.
        if (textEnd + kMarkAfterText < markX)
            markX = textEnd + kMarkAfterText;
        const int internalLeading = qMax(0, metrics.height() - QFontInfo(font()).pixelSize());
        // Adding the internal leading to the top of the centred text line aligns the mark with the
        // top of a capital.
        QPoint topLeft(markX, rect.top() + (rect.height() - metrics.height()) / 2 + internalLeading);
        if (pressed)
            topLeft += QPoint(1, 2);
        drawMark(painter, palette(), topLeft, size, markAscending_);
    }
    painter->restore();
}
