#pragma once

#include <QRect>
#include <QSize>

#include <array>

class QFont;

// The arrangement of the main window's panes as rectangles in its client area: the five boxes,
// the four split bars between them, the captions above the boxes and the row below them. It
// carries the rules that move them together (split bars, the remembered layout) and the rule
// that keeps any arrangement sound at any client size, apart from the widgets.
class PaneLayout
{
public:
    // Named as the window's controls.
    enum Part {
        rtb_main,
        rtb_autor,
        rtb_vermerk,
        lb_stichwort,
        lv_verweise,
        vsplit_1,
        hsplit_1,
        hsplit_2,
        vsplit_2,
        label_titel,
        label_2,
        label_3,
        label_4,
        label_5,
        pictbttn_first,
        checkbox_1,
        label_link,
        PartCount
    };
    // The parts the window arranges itself; the rest follow the resize shares only.
    static constexpr int ArrangedParts = pictbttn_first;

    // The remembered layout: "MainUserKoord", "MainUserH1Koord", "MainUserH2Koord",
    // "MainUserH3Koord", four numbers each, pixels in the client area.
    using Group = std::array<int, 4>;
    struct Stored {
        Group columns;        // width of rtb_main, left of vsplit_1, left and width of lb_stichwort
        Group rightColumn;    // height of lb_stichwort, top and height of lv_verweise, top of hsplit_1
        Group bottomRow;      // height and top of rtb_autor, top of hsplit_2, height of rtb_main
        Group bottomColumns;  // width of rtb_autor, left of vsplit_2, left and width of rtb_vermerk
    };

    // What keeps an arrangement sound, in pixels.
    struct Limits {
        int boxWidth = 0;  // smallest box
        int boxHeight = 0;
        int listHeight = 0;   // smallest reference list: its heading and a row above a scroll bar
        int captionBand = 0;  // smallest distance between a box and the captioned box below it
        int columnGap = 0;    // smallest distance between two boxes side by side
        int gap = 0;          // between a caption and its box, and above the row of buttons
        // For the template font and the captions' height.
        static Limits forFont(const QFont& font, int captionHeight);
    };

    QRect& operator[](Part part) { return rects_[part]; }
    const QRect& operator[](Part part) const { return rects_[part]; }

    // The split-bar rules: `bar` moved to `position` (left of a vertical bar, top of a
    // horizontal one); its neighbours follow.
    void moveSplitBar(Part bar, int position);
    // Where `bar`, dragged to `position`, stops: before a box it moves gets smaller than the
    // smallest box.
    int splitBarStop(Part bar, int position, const Limits& limits) const;

    // Applies each group whose four numbers are all non-zero, as they are: a layout that does not
    // fit is kept sound where it is shown. Numbers far beyond any screen count as far.
    void applyStored(const Stored& stored);
    // The groups; a zero, which would leave its group unapplied, is stored as -1.
    Stored stored() const;

    // Makes the arrangement sound for a client area of `client`: every box inside the area
    // and above the row of buttons, at least the smallest box, in its place among the others and
    // apart from them; each caption above its box; each bar between its neighbours; the link
    // right of the check box. What is sound already stays as it is.
    void keepSound(QSize client, const Limits& limits);

    // The smallest client area in which this arrangement at client size `client` can be kept
    // sound.
    QSize smallestClient(QSize client, const Limits& limits) const;

private:
    void keepRowsSound(const Limits& limits);
    void keepColumnsSound(QSize client, const Limits& limits);
    void placeBarsAndCaptions(const Limits& limits);

    std::array<QRect, PartCount> rects_{};
};
