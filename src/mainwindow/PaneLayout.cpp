#include "mainwindow/PaneLayout.h"

#include "platform/widgets/DialogUnits.h"

#include <QtGlobal>

#include <algorithm>

namespace {

int rightOf(const QRect& r)
{
    return r.x() + r.width();
}

int bottomOf(const QRect& r)
{
    return r.y() + r.height();
}

void setColumn(QRect& r, int left, int right)
{
    r.setRect(left, r.y(), right - left, r.height());
}

void setRow(QRect& r, int top, int bottom)
{
    r.setRect(r.x(), top, r.width(), bottom - top);
}

// `from` gives `to` its left and width.
void alignColumn(QRect& to, const QRect& from)
{
    setColumn(to, from.x(), rightOf(from));
}

// `from` gives `to` its top and height.
void alignRow(QRect& to, const QRect& from)
{
    setRow(to, from.y(), bottomOf(from));
}

bool allSet(const PaneLayout::Group& group)
{
    return group[0] != 0 && group[1] != 0 && group[2] != 0 && group[3] != 0;
}

// Numbers far beyond any screen are taken as the farthest place that still computes safely.
PaneLayout::Group bounded(const PaneLayout::Group& group)
{
    constexpr int kFar = 1 << 20;
    PaneLayout::Group result;
    for (std::size_t i = 0; i < group.size(); ++i)
        result[i] = qBound(-kFar, group[i], kFar);
    return result;
}

// A zero would leave the whole group unapplied at the next start: one pixel off keeps it.
PaneLayout::Group nonZero(PaneLayout::Group group)
{
    for (int& number : group)
        if (number == 0)
            number = -1;
    return group;
}

// A box and the box right of it: both inside the client, both wide enough, apart. In a client too
// narrow for both (a window manager may ignore the smallest size) they keep their smallest widths
// and the right one reaches beyond the edge: every bound below stays at or above its lower one.
void keepSideBySide(QRect& left, QRect& right, int clientWidth, const PaneLayout::Limits& limits)
{
    const int leftmost = left.x() + limits.boxWidth + limits.columnGap;
    const int end = std::max(std::min(rightOf(right), clientWidth), leftmost + limits.boxWidth);
    setColumn(right, qBound(leftmost, right.x(), end - limits.boxWidth), end);
    setColumn(left, left.x(), qBound(left.x() + limits.boxWidth, rightOf(left), right.x() - limits.columnGap));
}

// A split bar that no longer lies across the space between its boxes goes to its middle.
void keepBetween(int& position, int thickness, int before, int after)
{
    if (position > after || position + thickness < before)
        position = (before + after - thickness) / 2;
}

}  // namespace

PaneLayout::Limits PaneLayout::Limits::forFont(const QFont& font, int captionHeight)
{
    const DialogUnits units(font);
    Limits limits;
    limits.boxWidth = units.toPixelsX(60);
    limits.boxHeight = units.toPixelsY(24);
    limits.listHeight = units.toPixelsY(36);
    limits.gap = 2;
    limits.captionBand = captionHeight + 2 * limits.gap;
    limits.columnGap = units.toPixelsX(4);
    return limits;
}

void PaneLayout::moveSplitBar(Part bar, int position)
{
    auto& r = rects_;
    switch (bar) {
    case vsplit_1:
        r[vsplit_1].moveLeft(position);
        setColumn(r[rtb_main], r[rtb_main].x(), position);
        setColumn(r[lb_stichwort], position + r[vsplit_1].width() - 1, rightOf(r[lb_stichwort]));
        setColumn(r[lv_verweise], position + r[vsplit_1].width() - 1, rightOf(r[lv_verweise]));
        break;
    case hsplit_1:
        r[hsplit_1].moveTop(position);
        setRow(r[lb_stichwort], r[lb_stichwort].y(), position);
        setRow(r[lv_verweise], position + r[hsplit_1].height(), bottomOf(r[lv_verweise]));
        break;
    case hsplit_2: {
        // d > 0: the bar went up, the bottom row grows by what the boxes above lose.
        const int d = r[rtb_autor].y() - position - r[hsplit_2].height();
        r[hsplit_2].moveTop(position);
        setRow(r[rtb_autor], r[rtb_autor].y() - d, bottomOf(r[rtb_autor]));
        for (Part above : {rtb_main, lv_verweise, vsplit_1})
            r[above].setHeight(r[above].height() - d);
        setRow(r[vsplit_2], r[vsplit_2].y() - d, bottomOf(r[vsplit_2]));
        alignRow(r[rtb_vermerk], r[rtb_autor]);
        break;
    }
    case vsplit_2:
        r[vsplit_2].moveLeft(position);
        setColumn(r[rtb_autor], r[rtb_autor].x(), position);
        setColumn(r[rtb_vermerk], position + r[vsplit_2].width() - 1, rightOf(r[rtb_vermerk]));
        break;
    default: break;
    }
}

int PaneLayout::splitBarStop(Part bar, int position, const Limits& limits) const
{
    const auto& r = rects_;
    int low = position;
    int high = position;
    int now = position;
    switch (bar) {
    case vsplit_1:
    case vsplit_2: {
        const QRect& left = r[bar == vsplit_1 ? rtb_main : rtb_autor];
        const QRect& right = r[bar == vsplit_1 ? lb_stichwort : rtb_vermerk];
        low = left.x() + limits.boxWidth;
        high = rightOf(right) - limits.boxWidth - (r[bar].width() - 1);
        now = r[bar].x();
        break;
    }
    case hsplit_1:
        low = r[lb_stichwort].y() + limits.boxHeight;
        high = bottomOf(r[lv_verweise]) - limits.listHeight - r[hsplit_1].height();
        now = r[hsplit_1].y();
        break;
    case hsplit_2: {
        // The boxes above lose what the bottom row gains.
        const int room = std::min(r[rtb_main].height() - limits.boxHeight, r[lv_verweise].height() - limits.listHeight);
        low = r[rtb_autor].y() - r[hsplit_2].height() - room;
        high = bottomOf(r[rtb_autor]) - limits.boxHeight - r[hsplit_2].height();
        now = r[hsplit_2].y();
        break;
    }
    default: break;
    }
    // A layout that is tight already lets the bar go nowhere.
    return low <= high ? qBound(low, position, high) : now;
}

void PaneLayout::applyStored(const Stored& stored)
{
    auto& r = rects_;
    if (const Group g = bounded(stored.columns); allSet(g)) {
        r[rtb_main].setWidth(g[0]);
        r[vsplit_1].moveLeft(g[1]);
        for (Part part : {lb_stichwort, lv_verweise, hsplit_1})
            setColumn(r[part], g[2], g[2] + g[3]);
    }
    if (const Group g = bounded(stored.rightColumn); allSet(g)) {
        r[lb_stichwort].setHeight(g[0]);
        setRow(r[lv_verweise], g[1], g[1] + g[2]);
        r[hsplit_1].moveTop(g[3]);
    }
    if (const Group g = bounded(stored.bottomRow); allSet(g)) {
        for (Part part : {rtb_autor, vsplit_2, rtb_vermerk})
            setRow(r[part], g[1], g[1] + g[0]);
        r[hsplit_2].moveTop(g[2]);
        r[rtb_main].setHeight(g[3]);
        r[vsplit_1].setHeight(g[3]);
    }
    if (const Group g = bounded(stored.bottomColumns); allSet(g)) {
        r[rtb_autor].setWidth(g[0]);
        r[vsplit_2].moveLeft(g[1]);
        setColumn(r[rtb_vermerk], g[2], g[2] + g[3]);
    }
}

PaneLayout::Stored PaneLayout::stored() const
{
    const auto& r = rects_;
    return {nonZero({r[rtb_main].width(), r[vsplit_1].x(), r[lb_stichwort].x(), r[lb_stichwort].width()}),
            nonZero({r[lb_stichwort].height(), r[lv_verweise].y(), r[lv_verweise].height(), r[hsplit_1].y()}),
            nonZero({r[rtb_autor].height(), r[rtb_autor].y(), r[hsplit_2].y(), r[rtb_main].height()}),
            nonZero({r[rtb_autor].width(), r[vsplit_2].x(), r[rtb_vermerk].x(), r[rtb_vermerk].width()})};
}

void PaneLayout::keepSound(QSize client, const Limits& limits)
{
    keepRowsSound(limits);
    keepColumnsSound(client, limits);
    placeBarsAndCaptions(limits);
}

void PaneLayout::keepRowsSound(const Limits& limits)
{
    auto& r = rects_;
    const int top = r[rtb_main].y();
    const int box = limits.boxHeight;
    const int list = limits.listHeight;
    const int band = limits.captionBand;
    const int listTop = top + box + band;

    // The bottom row stays above the buttons and leaves room for the right column above it. In a
    // client too low for all rows (a window manager may ignore the smallest size) they keep their
    // smallest heights and the bottom row reaches below the buttons: the row's end is never above
    // its lowest place, so every bound below stays at or above its lower one.
    const int floor = r[pictbttn_first].y() - limits.gap;
    const int lowestTop = listTop + list + band;
    const int rowEnd = qBound(lowestTop + box, bottomOf(r[rtb_autor]), std::max(floor, lowestTop + box));
    setRow(r[rtb_autor], qBound(lowestTop, r[rtb_autor].y(), rowEnd - box), rowEnd);
    for (Part part : {rtb_vermerk, vsplit_2})
        alignRow(r[part], r[rtb_autor]);

    const int upperEnd = r[rtb_autor].y() - band;
    setRow(r[rtb_main], top, qBound(top + box, bottomOf(r[rtb_main]), upperEnd));
    setRow(r[lv_verweise], r[lv_verweise].y(), qBound(listTop + list, bottomOf(r[lv_verweise]), upperEnd));
    setRow(r[lv_verweise], qBound(listTop, r[lv_verweise].y(), bottomOf(r[lv_verweise]) - list),
           bottomOf(r[lv_verweise]));
    setRow(r[lb_stichwort], top, qBound(top + box, bottomOf(r[lb_stichwort]), r[lv_verweise].y() - band));
}

void PaneLayout::keepColumnsSound(QSize client, const Limits& limits)
{
    auto& r = rects_;
    keepSideBySide(r[rtb_main], r[lb_stichwort], client.width(), limits);
    alignColumn(r[lv_verweise], r[lb_stichwort]);
    keepSideBySide(r[rtb_autor], r[rtb_vermerk], client.width(), limits);
}

void PaneLayout::placeBarsAndCaptions(const Limits& limits)
{
    auto& r = rects_;
    alignRow(r[vsplit_1], r[rtb_main]);
    alignColumn(r[hsplit_1], r[lv_verweise]);
    alignRow(r[vsplit_2], r[rtb_autor]);

    int left = r[vsplit_1].x();
    keepBetween(left, r[vsplit_1].width(), rightOf(r[rtb_main]), r[lb_stichwort].x());
    r[vsplit_1].moveLeft(left);
    left = r[vsplit_2].x();
    keepBetween(left, r[vsplit_2].width(), rightOf(r[rtb_autor]), r[rtb_vermerk].x());
    r[vsplit_2].moveLeft(left);
    int top = r[hsplit_1].y();
    keepBetween(top, r[hsplit_1].height(), bottomOf(r[lb_stichwort]), r[lv_verweise].y());
    r[hsplit_1].moveTop(top);
    top = r[hsplit_2].y();
    keepBetween(top, r[hsplit_2].height(), std::max(bottomOf(r[rtb_main]), bottomOf(r[lv_verweise])), r[rtb_autor].y());
    r[hsplit_2].moveTop(top);

    const std::pair<Part, Part> captions[] = {{label_titel, rtb_main},
                                              {label_2, lb_stichwort},
                                              {label_3, lv_verweise},
                                              {label_4, rtb_autor},
                                              {label_5, rtb_vermerk}};
    for (const auto& [caption, box] : captions)
        r[caption].moveTopLeft({r[box].x(), r[box].y() - r[caption].height() - limits.gap});
    r[label_titel].setWidth(r[rtb_main].width());

    r[label_link].moveLeft(std::max(r[label_link].x(), rightOf(r[checkbox_1]) + limits.columnGap));
}

QSize PaneLayout::smallestClient(QSize client, const Limits& limits) const
{
    const auto& r = rects_;
    // The row of buttons moves with the bottom edge: it and what lies below it keep their height.
    const int belowBoxes = client.height() - r[pictbttn_first].y() + limits.gap;
    const int height = r[rtb_main].y() + 2 * limits.boxHeight + limits.listHeight + 2 * limits.captionBand + belowBoxes;
    const int rightMargin = client.width() - std::min(rightOf(r[lb_stichwort]), rightOf(r[rtb_vermerk]));
    const int boxes = r[rtb_main].x() + 2 * limits.boxWidth + limits.columnGap + rightMargin;
    const int buttons = rightOf(r[checkbox_1]) + limits.columnGap + r[label_link].width() + limits.gap;
    return {std::max(boxes, buttons), height};
}
