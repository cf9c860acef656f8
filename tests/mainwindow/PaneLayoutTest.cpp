#include "mainwindow/PaneLayout.h"

#include "mainwindow/PaneChecks.h"

#include <QList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace panechecks;

const QSize kClient(866, 468);

P::Limits limits()
{
    P::Limits l;
    l.boxWidth = 105;
    l.boxHeight = 39;
    l.listHeight = 59;
    l.captionBand = 17;
    l.columnGap = 7;
    l.gap = 2;
    return l;
}

// The template's layout in a client area of 866 x 468 pixels.
PaneLayout templatePanes()
{
    PaneLayout p;
    p[P::label_titel] = {5, 29, 529, 13};
    p[P::label_2] = {546, 29, 132, 13};
    p[P::rtb_main] = {5, 44, 529, 276};
    p[P::rtb_autor] = {5, 341, 529, 57};
    p[P::lb_stichwort] = {546, 44, 315, 117};
    p[P::lv_verweise] = {546, 182, 315, 138};
    p[P::rtb_vermerk] = {546, 341, 317, 57};
    p[P::label_3] = {546, 167, 162, 13};
    p[P::label_4] = {5, 326, 70, 13};
    p[P::label_5] = {546, 326, 102, 13};
    p[P::pictbttn_first] = {5, 405, 25, 21};
    p[P::checkbox_1] = {158, 406, 198, 20};
    p[P::label_link] = {546, 408, 101, 13};
    p[P::vsplit_1] = {532, 44, 16, 276};
    p[P::hsplit_1] = {546, 158, 315, 26};
    p[P::hsplit_2] = {5, 319, 858, 24};
    p[P::vsplit_2] = {532, 341, 16, 57};
    return p;
}

void expectSame(const PaneLayout& actual, const PaneLayout& expected)
{
    for (int part = 0; part < P::PartCount; ++part)
        EXPECT_EQ(actual[P::Part(part)], expected[P::Part(part)]) << kPartNames[part];
}

TEST(PaneLayout, ASoundLayoutStaysAsItIs)
{
    PaneLayout panes = templatePanes();
    ASSERT_EQ(unsound(panes, kClient, limits()), "");
    panes.keepSound(kClient, limits());
    expectSame(panes, templatePanes());
}

TEST(PaneLayout, StoredNumbersThatDoNotFitAreKeptInsideInOrderAndApart)
{
    const struct {
        const char* name;
        P::Stored stored;
    } cases[] = {
        {"columns beyond the right edge", {{5000, 5003, 5017, 900}, {}, {}, {}}},
        {"columns in reverse order", {{800, 20, 30, 40}, {}, {}, {}}},
        {"keyword list below the reference list", {{}, {400, 100, 50, 380}, {}, {}}},
        {"negative heights", {{}, {-31, 39, -155, 13}, {-57, 600, 590, -276}, {}}},
        {"bottom row over the buttons", {{}, {}, {300, 300, 280, 200}, {}}},
        {"bottom row at the top", {{}, {}, {57, 20, 1, 3}, {}}},
        {"bottom columns swapped", {{}, {}, {}, {529, 532, 3, 1000}}},
        {"numbers far beyond any screen",
         {{2147483647, -2147483647, 2147483647, 2147483647},
          {2147483647, 2147483647, 2147483647, 2147483647},
          {-2147483647, -2147483647, 2147483647, 2147483647},
          {2147483647, 2147483647, -2147483647, 2147483647}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneLayout panes = templatePanes();
        panes.applyStored(c.stored);
        panes.keepSound(kClient, limits());
        EXPECT_EQ(unsound(panes, kClient, limits()), "");
    }
}

TEST(PaneLayout, AtItsSmallestClientAreaEveryBoxStillFits)
{
    const PaneLayout designer = templatePanes();
    const QSize smallest = designer.smallestClient(kClient, limits());
    EXPECT_LT(smallest.width(), kClient.width());
    EXPECT_LT(smallest.height(), kClient.height());
    // The buttons' row and the link move with the edges; the boxes as dragged to their extremes.
    const int dy = smallest.height() - kClient.height();
    const int dx = smallest.width() - kClient.width();
    for (const P::Stored& extreme :
         {P::Stored{{105, 110, 124, 105}, {39, 70, 20, 50}, {40, 100, 90, 50}, {105, 110, 124, 105}},
          P::Stored{{700, 705, 719, 40}, {300, 320, 10, 300}, {10, 400, 380, 360}, {700, 705, 719, 40}}}) {
        PaneLayout panes = designer;
        for (P::Part row : {P::pictbttn_first, P::checkbox_1, P::label_link})
            panes[row].translate(0, dy);
        panes[P::label_link].translate(dx * 70 / 100, 0);
        panes.applyStored(extreme);
        panes.keepSound(smallest, limits());
        EXPECT_EQ(unsound(panes, smallest, limits()), "");
    }
}

// What is wrong with `panes` kept sound in a client area of `client`, where the designer's
// layout needs `smallest`: at any size the panes keep their order and sizes; in a dimension
// large enough they also fit inside.
QStringList problemsAt(const PaneLayout& panes, QSize client, QSize smallest)
{
    QStringList problems = disorder(panes, limits());
    for (P::Part box : kBoxes) {
        const QRect& r = panes[box];
        if (client.width() >= smallest.width() && (r.x() < 0 || r.x() + r.width() > client.width()))
            problems << QStringLiteral("%1 leaves the width").arg(kPartNames[box]);
        if (client.height() >= smallest.height() && (r.y() < 0 || r.y() + r.height() > panes[P::pictbttn_first].y()))
            problems << QStringLiteral("%1 leaves the height above the buttons").arg(kPartNames[box]);
    }
    return problems;
}

// The client sizes to try from the template's down to one pixel: every width at a few heights
// (one pixel, just too low, the smallest, the template's), every height at a few widths, and both
// shrinking together. (Columns follow the width and rows the height; the whole grid takes seconds.)
QList<QSize> sizesDownToOnePixel(QSize smallest)
{
    QList<QSize> sizes;
    for (int height : {1, smallest.height() - 1, smallest.height(), kClient.height()})
        for (int width = kClient.width(); width >= 1; --width)
            sizes.append({width, height});
    for (int width : {1, smallest.width() - 1, smallest.width(), kClient.width()})
        for (int height = kClient.height(); height >= 1; --height)
            sizes.append({width, height});
    for (int step = kClient.width(); step >= 1; --step)
        sizes.append({step, std::max(1, step * kClient.height() / kClient.width())});
    return sizes;
}

// A window manager may make the window smaller than its smallest size, down to a pixel: the panes
// are then kept in order at their smallest sizes, reaching beyond the edge that is too close.
TEST(PaneLayout, EveryWidthAndHeightDownToOnePixelKeepsThePanesInOrder)
{
    const PaneLayout designer = templatePanes();
    const QSize smallest = designer.smallestClient(kClient, limits());
    const struct {
        const char* name;
        P::Stored stored;
    } layouts[] = {
        {"the template's", {}},
        {"dragged to the top left", {{105, 110, 124, 105}, {39, 70, 20, 50}, {40, 100, 90, 50}, {105, 110, 124, 105}}},
        {"dragged to the bottom right",
         {{700, 705, 719, 40}, {300, 320, 10, 300}, {10, 400, 380, 360}, {700, 705, 719, 40}}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        int failures = 0;
        for (const QSize client : sizesDownToOnePixel(smallest)) {
            // As the window's resize shares place them: the row of buttons and the link move with
            // the edges.
            PaneLayout panes = designer;
            for (P::Part row : {P::pictbttn_first, P::checkbox_1, P::label_link})
                panes[row].translate(0, client.height() - kClient.height());
            panes[P::label_link].translate((client.width() - kClient.width()) * 70 / 100, 0);
            panes.applyStored(layout.stored);
            panes.keepSound(client, limits());
            if (const QStringList problems = problemsAt(panes, client, smallest); !problems.isEmpty()) {
                ADD_FAILURE() << client.width() << " x " << client.height() << ": "
                              << problems.join(u"; ").toStdString();
                if (++failures == 5)
                    break;
            }
        }
    }
}

TEST(PaneLayout, StoredGroupsComeBackAsTheyWere)
{
    PaneLayout panes = templatePanes();
    const P::Stored stored{{299, 304, 319, 542}, {-31, 39, 155, 13}, {183, 215, 191, 150}, {699, 704, 719, 144}};
    panes.applyStored(stored);
    const P::Stored back = panes.stored();
    EXPECT_EQ(back.columns, stored.columns);
    EXPECT_EQ(back.rightColumn, stored.rightColumn);
    EXPECT_EQ(back.bottomRow, stored.bottomRow);
    EXPECT_EQ(back.bottomColumns, stored.bottomColumns);
}

TEST(PaneLayout, AGroupWithAZeroIsLeftOutAndAZeroIsNeverStored)
{
    PaneLayout panes = templatePanes();
    panes.applyStored({{0, 304, 319, 542}, {}, {}, {}});
    expectSame(panes, templatePanes());
    panes[P::lb_stichwort].setHeight(0);
    EXPECT_EQ(panes.stored().rightColumn, (P::Group{-1, 182, 138, 158}));
}

TEST(PaneLayout, DraggingTheLowerBarUpGrowsTheBottomRowByWhatTheBoxesAboveLose)
{
    PaneLayout panes = templatePanes();
    panes.moveSplitBar(P::hsplit_2, 279);
    // The bottom row's top follows the bar's lower edge; its bottom stays.
    EXPECT_EQ(panes[P::rtb_autor], QRect(5, 303, 529, 95));
    EXPECT_EQ(panes[P::rtb_vermerk], QRect(546, 303, 317, 95));
    EXPECT_EQ(panes[P::vsplit_2], QRect(532, 303, 16, 95));
    for (P::Part above : {P::rtb_main, P::lv_verweise, P::vsplit_1})
        EXPECT_EQ(panes[above].height(), templatePanes()[above].height() - 38) << kPartNames[above];
}

TEST(PaneLayout, DraggingTheUpperBarKeepsTheRightEdgesOfTheRightColumn)
{
    PaneLayout panes = templatePanes();
    panes.moveSplitBar(P::vsplit_1, 400);
    EXPECT_EQ(panes[P::rtb_main].width(), 395);
    for (P::Part box : {P::lb_stichwort, P::lv_verweise}) {
        EXPECT_EQ(panes[box].x(), 415) << kPartNames[box];
        EXPECT_EQ(panes[box].x() + panes[box].width(), 861) << kPartNames[box];
    }
    panes.keepSound(kClient, limits());
    EXPECT_EQ(panes[P::hsplit_1].x(), 415);
    EXPECT_EQ(panes[P::label_2].x(), 415);
    EXPECT_EQ(panes[P::label_3].x(), 415);
    EXPECT_EQ(panes[P::label_titel].width(), 395);
}

TEST(PaneLayout, ABarDraggedTooFarStopsWhereABoxReachesItsSmallestSize)
{
    const struct {
        P::Part bar;
        int position;
        P::Part smallest;
        int size;
    } drags[] = {{P::vsplit_1, 10, P::rtb_main, 105},    {P::vsplit_1, 860, P::lb_stichwort, 105},
                 {P::hsplit_1, 20, P::lb_stichwort, 39}, {P::hsplit_1, 400, P::lv_verweise, 59},
                 {P::hsplit_2, 20, P::lv_verweise, 59},  {P::hsplit_2, 420, P::rtb_autor, 39},
                 {P::vsplit_2, 0, P::rtb_autor, 105},    {P::vsplit_2, 866, P::rtb_vermerk, 105}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(std::string(kPartNames[drag.bar]) + " to " + std::to_string(drag.position));
        PaneLayout panes = templatePanes();
        panes.moveSplitBar(drag.bar, panes.splitBarStop(drag.bar, drag.position, limits()));
        const bool vertical = drag.bar == P::vsplit_1 || drag.bar == P::vsplit_2;
        EXPECT_EQ(vertical ? panes[drag.smallest].width() : panes[drag.smallest].height(), drag.size);
        const PaneLayout stopped = panes;
        panes.keepSound(kClient, limits());
        EXPECT_EQ(unsound(panes, kClient, limits()), "");
        // Where the bar stopped needs no mending, apart from the captions following their boxes.
        for (P::Part box : kBoxes)
            EXPECT_EQ(panes[box], stopped[box]) << kPartNames[box];
    }
}

}  // namespace
