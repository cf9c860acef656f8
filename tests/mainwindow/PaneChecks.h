#pragma once

#include "mainwindow/PaneLayout.h"

#include <QStringList>
#include <QWidget>

#include <string>
#include <utility>

namespace panechecks {

using P = PaneLayout;

// The window's control names, in the order of PaneLayout::Part.
inline constexpr const char* kPartNames[P::PartCount] = {
    "rtb_main", "rtb_autor", "rtb_vermerk",    "lb_stichwort", "lv_verweise", "vsplit_1",
    "hsplit_1", "hsplit_2",  "vsplit_2",       "label_titel",  "label_2",     "label_3",
    "label_4",  "label_5",   "pictbttn_first", "checkbox_1",   "label_link"};

inline QString nameOf(P::Part part)
{
    return QString::fromLatin1(kPartNames[part]);
}

// The panes as the window shows them now.
inline PaneLayout shownPanes(const QWidget& window)
{
    PaneLayout panes;
    for (int part = 0; part < P::PartCount; ++part)
        panes[P::Part(part)] = window.findChild<QWidget*>(kPartNames[part])->geometry();
    return panes;
}

inline constexpr P::Part kBoxes[] = {P::rtb_main, P::rtb_autor, P::rtb_vermerk, P::lb_stichwort, P::lv_verweise};
inline constexpr std::pair<P::Part, P::Part> kCaptions[] = {{P::label_titel, P::rtb_main},
                                                            {P::label_2, P::lb_stichwort},
                                                            {P::label_3, P::lv_verweise},
                                                            {P::label_4, P::rtb_autor},
                                                            {P::label_5, P::rtb_vermerk}};

// A split bar must lie across the space between the two boxes it divides.
inline bool acrossGap(int start, int length, int before, int after)
{
    return start <= after && start + length >= before;
}

// What is out of order in `panes` at any client size, however small: a box smaller than its
// smallest size, boxes over each other, a caption away from its box, a bar away from the space
// between its boxes, the link over the check box. Empty when all is in order.
inline QStringList disorder(const PaneLayout& p, const P::Limits& limits)
{
    QStringList problems;
    for (P::Part box : kBoxes) {
        const QRect& r = p[box];
        const int smallest = box == P::lv_verweise ? limits.listHeight : limits.boxHeight;
        if (r.width() < limits.boxWidth || r.height() < smallest)
            problems << nameOf(box) + " is too small";
        for (P::Part other : kBoxes)
            if (other > box && r.intersects(p[other]))
                problems << nameOf(box) + " overlaps " + nameOf(other);
    }
    for (const auto& [caption, box] : kCaptions) {
        const QRect& c = p[caption];
        if (c.x() != p[box].x() || c.y() + c.height() > p[box].y() || c.y() + c.height() + 4 < p[box].y())
            problems << nameOf(caption) + " is not right above " + nameOf(box);
        for (P::Part other : kBoxes)
            if (c.intersects(p[other]))
                problems << nameOf(caption) + " overlaps " + nameOf(other);
    }
    if (p[P::label_link].intersects(p[P::checkbox_1]))
        problems << "label_link overlaps checkbox_1";
    const auto right = [](const QRect& r) { return r.x() + r.width(); };
    const auto bottom = [](const QRect& r) { return r.y() + r.height(); };
    if (!acrossGap(p[P::vsplit_1].x(), p[P::vsplit_1].width(), right(p[P::rtb_main]), p[P::lb_stichwort].x()))
        problems << "vsplit_1 is not between its boxes";
    if (!acrossGap(p[P::vsplit_2].x(), p[P::vsplit_2].width(), right(p[P::rtb_autor]), p[P::rtb_vermerk].x()))
        problems << "vsplit_2 is not between its boxes";
    if (!acrossGap(p[P::hsplit_1].y(), p[P::hsplit_1].height(), bottom(p[P::lb_stichwort]), p[P::lv_verweise].y()))
        problems << "hsplit_1 is not between its boxes";
    if (!acrossGap(p[P::hsplit_2].y(), p[P::hsplit_2].height(), bottom(p[P::rtb_main]), p[P::rtb_autor].y()))
        problems << "hsplit_2 is not between its boxes";
    return problems;
}

// What is unsound in `panes` shown in a client area of `client`: out of order, or not inside the
// area and above the buttons. Empty when all is sound.
inline std::string unsound(const PaneLayout& p, QSize client, const P::Limits& limits)
{
    QStringList problems;
    const QRect area(QPoint(0, 0), client);
    for (P::Part box : kBoxes) {
        if (!area.contains(p[box]))
            problems << nameOf(box) + " leaves the client area";
        if (p[box].y() + p[box].height() > p[P::pictbttn_first].y())
            problems << nameOf(box) + " reaches the buttons";
    }
    if (!area.contains(p[P::label_link]))
        problems << "label_link leaves the client area";
    problems << disorder(p, limits);
    return problems.join(QStringLiteral("; ")).toStdString();
}

}  // namespace panechecks
