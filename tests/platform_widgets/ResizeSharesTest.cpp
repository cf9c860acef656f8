/*
 * Checks that controls carrying a share property move and resize by fixed percentages of each
 * change in their window's size. Every test uses one 400 by 300 window with three controls. The
 * left control takes 70 of every 100 pixels gained in width and in height. The right control moves
 * by 70 and widens by 30 horizontally and takes the whole vertical change. The control without a
 * property stays where it is.
 */
#include "platform/widgets/ResizeShares.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Fixture {
    QWidget window;
    QWidget* left = new QWidget(&window);
    QWidget* right = new QWidget(&window);
    QWidget* fixed = new QWidget(&window);
    ResizeShares* shares = nullptr;

    Fixture()
    {
        window.resize(400, 300);
        left->setGeometry(10, 10, 200, 200);
        right->setGeometry(220, 10, 100, 200);
        fixed->setGeometry(5, 250, 20, 20);
        left->setProperty(ResizeShares::property, QStringLiteral("0,0,70,70"));
        right->setProperty(ResizeShares::property, QStringLiteral("70, 0, 30, 100"));
        window.show();
        // attach comes after every geometry and property is set and the window is shown, and the
        // tests measure every change from 400 by 300.
        shares = ResizeShares::attach(&window);
    }
};

TEST(ResizeShares, SplitsAChangeOfSizeByTheControlsShares)
{
    Fixture f;
    f.window.resize(500, 280);
    ASSERT_EQ(f.window.size(), QSize(500, 280));
    // Width gains 70% of 100 and becomes 270; height loses 70% of 20, so 200 becomes 186.
    EXPECT_EQ(f.left->geometry(), QRect(10, 10, 270, 186));
    // x moves by 70 to 290 and width gains 30 to 130, while the whole 20 lost in height comes off,
    // taking 200 to 180.
    EXPECT_EQ(f.right->geometry(), QRect(290, 10, 130, 180));
    EXPECT_EQ(f.fixed->geometry(), QRect(5, 250, 20, 20));
}

TEST(ResizeShares, SmallStepsEndWhereOneStepEndsAndShrinkingBackIsExact)
{
    Fixture f;
    for (int i = 1; i <= 10; ++i)
        f.window.resize(400 + i, 300);
    // Ten steps of one pixel at 70% and 30% move exactly as one step of ten.
    EXPECT_EQ(f.left->width(), 207);
    EXPECT_EQ(f.right->x(), 227);
    EXPECT_EQ(f.right->width(), 103);
    // Shrinking back one pixel at a time must land on the starting pixels, with no rounding drift
    // left over.
    for (int i = 9; i >= 0; --i)
        f.window.resize(400 + i, 300);
    EXPECT_EQ(f.left->width(), 200);
    EXPECT_EQ(f.right->geometry(), QRect(220, 10, 100, 200));
}

TEST(ResizeShares, AnyRoundTripOfSizesGivesBackTheSamePixels)
{
    Fixture f;
    const QRect left = f.left->geometry();
    const QRect right = f.right->geometry();
    // Sizes such as 403 by 301 are odd steps whose 70% share is not a whole pixel, and the round
    // trip must still be exact.
    for (const QSize size : {QSize(1280, 900), QSize(403, 301), QSize(999, 287), QSize(400, 300)}) {
        f.window.resize(size);
        f.window.resize(433, 317);
        f.window.resize(400, 300);
        EXPECT_EQ(f.left->geometry(), left) << size.width() << "x" << size.height();
        EXPECT_EQ(f.right->geometry(), right) << size.width() << "x" << size.height();
    }
}

TEST(ResizeShares, TellsWhereAControlLiesAtAnotherSizeWithoutMovingIt)
{
    Fixture f;
    // geometryAt gives the place at a size other than the current one; the check after it shows
    // the control has not moved.
    EXPECT_EQ(f.shares->geometryAt(f.right, QSize(500, 280)), QRect(290, 10, 130, 180));
    EXPECT_EQ(f.shares->geometryAt(f.fixed, QSize(500, 280)), QRect(5, 250, 20, 20));
    EXPECT_EQ(f.right->geometry(), QRect(220, 10, 100, 200));
    f.window.resize(500, 280);
    EXPECT_EQ(f.right->geometry(), QRect(290, 10, 130, 180));
}

TEST(ResizeShares, APlaceGivenByTheWindowIsKeptAndFollowsTheSharesFromThere)
{
    Fixture f;
    f.window.resize(600, 300);
    // The window moves the right control while it is 600 wide.
    f.right->setGeometry(400, 10, 150, 200);
    // rebase takes the place set by hand at the laid-out width of 600 as the new base; at 500, x
    // then moves by 70% of -100 to 330 and the width loses 30 to 120.
    f.shares->rebase(f.right, f.right->geometry(), f.shares->laidOutSize());
    f.window.resize(500, 300);
    EXPECT_EQ(f.right->geometry(), QRect(330, 10, 120, 200));
    f.window.resize(600, 300);
    EXPECT_EQ(f.right->geometry(), QRect(400, 10, 150, 200));
}

TEST(ResizeShares, ReportsEachLayoutSoTheWindowCanAdjust)
{
    Fixture f;
    QList<QSize> reported;
    QObject::connect(f.shares, &ResizeShares::laidOut, [&](QSize size) { reported.append(size); });
    f.window.resize(450, 320);
    f.shares->layOut(QSize(450, 320));
    // One report comes from the resize and one from the explicit layOut call, even though the size
    // did not change between them.
    EXPECT_EQ(reported, (QList<QSize>{QSize(450, 320), QSize(450, 320)}));
}

}  // namespace
