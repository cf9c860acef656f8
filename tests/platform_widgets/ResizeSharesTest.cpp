#include "platform/widgets/ResizeShares.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Fixture
{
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
        shares = ResizeShares::attach(&window);
    }
};

TEST(ResizeShares, SplitsAChangeOfSizeByTheControlsShares)
{
    Fixture f;
    f.window.resize(500, 280);
    ASSERT_EQ(f.window.size(), QSize(500, 280));
    EXPECT_EQ(f.left->geometry(), QRect(10, 10, 270, 186));
    EXPECT_EQ(f.right->geometry(), QRect(290, 10, 130, 180));
    EXPECT_EQ(f.fixed->geometry(), QRect(5, 250, 20, 20));
}

TEST(ResizeShares, CarriesTheRemaindersSoSmallStepsAddUp)
{
    Fixture f;
    for (int i = 0; i < 10; ++i)
        f.shares->apply(1, 0);
    // Ten steps of one pixel at 70% and 30% move exactly as one step of ten.
    EXPECT_EQ(f.left->width(), 207);
    EXPECT_EQ(f.right->x(), 227);
    EXPECT_EQ(f.right->width(), 103);
    for (int i = 0; i < 10; ++i)
        f.shares->apply(-1, 0);
    EXPECT_EQ(f.left->width(), 200);
    EXPECT_EQ(f.right->geometry(), QRect(220, 10, 100, 200));
}

}  // namespace
