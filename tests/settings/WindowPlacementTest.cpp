/*
 * Tests of WindowPlacement, which fits a stored client rectangle with its frame into a screen's
 * available area, applies a rectangle to a widget and reads it back. The fitting test drives the
 * pure function fitIntoScreen with hand-made screen lists, so it needs no real display. The other
 * tests use a real widget on the primary screen. The maximise test is skipped where the platform
 * does not maximise.
 */
#include "settings/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Rows as a window stored on a large screen opens on a smaller one, or on another screen of
// several; the frame is 1 pixel wide with a title bar of 20.
TEST(WindowPlacement, FitsAStoredRectangleFrameAndAllIntoTheAvailableAreaOfItsScreen)
{
    // Margins give left 1, top 20 (the title bar), right 1 and bottom 1, so the frame adds 2 to
    // the width and 21 to the height.
    const QMargins frame(1, 20, 1, 1);
    const QList<QRect> small{QRect(0, 0, 1024, 700)};
    const QList<QRect> panelAbove{QRect(0, 30, 1024, 670)};
    // The primary screen on the right, a second one left of it, lower and smaller.
    const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(-1280, 200, 1280, 1024)};
    // fallback is the index into areas of the screen used when the rectangle touches none; an
    // index past the end means the first area.
    const struct {
        const char* name;
        QRect client;
        QSize minimum;
        QList<QRect> areas;
        int fallback;
        QRect expected;
    } rows[] = {
        {"inside stays", QRect(101, 120, 600, 400), {}, small, 0, QRect(101, 120, 600, 400)},
        {"from a larger screen, moved up and left", QRect(901, 600, 300, 200), {}, small, 0, QRect(723, 499, 300, 200)},
        {"from a larger screen, close box and bottom edge back on it",
         QRect(701, 470, 860, 520),
         {},
         small,
         0,
         QRect(163, 179, 860, 520)},
        {"larger than the screen, shrunk to it", QRect(11, 30, 1500, 900), {}, small, 0, QRect(1, 20, 1022, 679)},
        {"shrinking stops at the least size, title bar kept", QRect(500, 300, 1500, 900), QSize(1100, 400), small, 0,
         QRect(1, 20, 1100, 679)},
        {"title bar pushed off the top", QRect(200, 5, 300, 200), {}, small, 0, QRect(200, 20, 300, 200)},
        {"below a panel", QRect(200, 10, 300, 200), {}, panelAbove, 0, QRect(200, 50, 300, 200)},
        {"left of every screen", QRect(-5000, 100, 300, 200), {}, small, 0, QRect(1, 100, 300, 200)},
        {"on the second screen, it stays", QRect(-1000, 400, 600, 400), {}, two, 0, QRect(-1000, 400, 600, 400)},
        {"mostly on the second screen, into it", QRect(-500, 1000, 600, 400), {}, two, 0, QRect(-601, 823, 600, 400)},
        {"mostly on the primary screen, into it", QRect(-100, 100, 600, 400), {}, two, 0, QRect(1, 100, 600, 400)},
        {"off every screen, to the owner's second screen",
         QRect(5000, 5000, 600, 400),
         {},
         two,
         1,
         QRect(-601, 823, 600, 400)},
        {"off every screen, to the primary", QRect(5000, 5000, 600, 400), {}, two, 0, QRect(1319, 679, 600, 400)},
        {"a screen that is gone falls back to the first",
         QRect(5000, 5000, 600, 400),
         {},
         small,
         3,
         QRect(423, 299, 600, 400)},
    };
    // Worked row: client 901,600 sized 300x200 has its frame end at 1202,801. That is 178 and 101
    // past the 1024x700 area, so the client moves to 723,499.
    for (const auto& row : rows) {
        const QRect fitted = WindowPlacement::fitIntoScreen(row.client, frame, row.minimum, row.areas, row.fallback);
        EXPECT_EQ(fitted, row.expected) << row.name;
    }
    // With no screen areas at all, there is nothing to fit into, and the rectangle comes back
    // unchanged.
    EXPECT_EQ(WindowPlacement::fitIntoScreen(QRect(9000, 9000, 10, 10), frame, {}, {}, 0), QRect(9000, 9000, 10, 10));
}

TEST(WindowPlacement, AppliesSizeAlwaysAndPositionWhereAllowed)
{
    QWidget window;
    ASSERT_TRUE(WindowPlacement::apply(window, QRect(10, 20, 300, 200)));
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(10, 20, 300, 200));

    // A display server that refuses positions still gets the size.
    ASSERT_TRUE(WindowPlacement::apply(window, QRect(50, 60, 320, 240), WindowPlacement::Corner::Frame, false));
    // With positions refused, the position stays at 10,20 and only the size becomes 320x240.
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(10, 20, 320, 240));

    // A zero or negative width or height is refused with false and leaves the window's rectangle
    // as it was.
    for (const QRect& empty : {QRect(5, 5, 0, 100), QRect(5, 5, 100, 0), QRect(5, 5, -10, 100)})
        EXPECT_FALSE(WindowPlacement::apply(window, empty));
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(10, 20, 320, 240));

    // The main window's corner is its client area's.
    ASSERT_TRUE(WindowPlacement::apply(window, QRect(40, 50, 300, 200), WindowPlacement::Corner::Client));
    // With Corner::Client, the rectangle is the widget's client geometry itself, not the frame's.
    EXPECT_EQ(window.geometry(), QRect(40, 50, 300, 200));
}

TEST(WindowPlacement, AppliesARectangleLargerThanTheScreenInsideItsAvailableArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const WindowPlacement::Corner corner : {WindowPlacement::Corner::Frame, WindowPlacement::Corner::Client}) {
        QWidget window;
        // The rectangle starts at the area's centre and is twice its size, so both its position
        // and its size must be corrected.
        ASSERT_TRUE(WindowPlacement::apply(window, QRect(area.center(), area.size() * 2), corner));
        EXPECT_TRUE(area.contains(window.geometry()));
        // Strictly smaller, because the frame around the client must fit into the area too.
        EXPECT_LT(window.width(), area.width());
        EXPECT_LT(window.height(), area.height());
    }
}

TEST(WindowPlacement, ReportsTheNormalRectangleOfAMaximisedWindow)
{
    QWidget window;
    WindowPlacement::apply(window, QRect(30, 40, 300, 200));
    window.show();
    // Lets the show, and the later maximise, take effect before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(30, 40, 300, 200));
    window.showMaximized();
    QCoreApplication::processEvents();
    if (!window.isMaximized() || window.size() == QSize(300, 200))
        GTEST_SKIP() << "this platform does not maximise";
    // While maximised, rectOf still reports the normal rectangle, not the maximised one.
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(30, 40, 300, 200));
}

}  // namespace
