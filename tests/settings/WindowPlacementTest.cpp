#include "settings/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, MovesARectangleOffEveryScreenOntoTheNearest)
{
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct {
        const char* name;
        QRect rect;
        QRect expected;
    } cases[] = {
        {"on a screen", QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {"partly on a screen", QRect(-700, -500, 800, 600), QRect(-700, -500, 800, 600)},
        {"across two screens", QRect(1800, 10, 400, 300), QRect(1800, 10, 400, 300)},
        {"far right", QRect(5000, 100, 400, 300), QRect(2800, 100, 400, 300)},
        {"below the left screen", QRect(100, 3000, 400, 300), QRect(100, 780, 400, 300)},
        {"above and left", QRect(-3000, -3000, 400, 300), QRect(0, 0, 400, 300)},
        {"larger than the screen", QRect(-5000, 50, 4000, 300), QRect(0, 50, 4000, 300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::fitOntoScreens(c.rect, screens), c.expected) << c.name;
    EXPECT_EQ(WindowPlacement::fitOntoScreens(QRect(9000, 9000, 10, 10), {}), QRect(9000, 9000, 10, 10));
}

TEST(WindowPlacement, AppliesSizeAlwaysAndPositionWhereAllowed)
{
    QWidget window;
    ASSERT_TRUE(WindowPlacement::apply(window, QRect(10, 20, 300, 200)));
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(10, 20, 300, 200));

    // A display server that refuses positions still gets the size.
    ASSERT_TRUE(WindowPlacement::apply(window, QRect(50, 60, 320, 240), false));
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(10, 20, 320, 240));

    for (const QRect& empty : {QRect(5, 5, 0, 100), QRect(5, 5, 100, 0), QRect(5, 5, -10, 100)})
        EXPECT_FALSE(WindowPlacement::apply(window, empty));
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(10, 20, 320, 240));
}

TEST(WindowPlacement, ReportsTheNormalRectangleOfAMaximisedWindow)
{
    QWidget window;
    WindowPlacement::apply(window, QRect(30, 40, 300, 200));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(30, 40, 300, 200));
    window.showMaximized();
    QCoreApplication::processEvents();
    if (!window.isMaximized() || window.size() == QSize(300, 200))
        GTEST_SKIP() << "this platform does not maximise";
    EXPECT_EQ(WindowPlacement::rectOf(window), QRect(30, 40, 300, 200));
}

}  // namespace
