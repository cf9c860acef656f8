/*
 * Checks the up-down control paired with a line edit it writes numbers into. The arrow buttons
 * step the number read from the edit and either clamp or wrap at the ends of the range. They count
 * down when the lower bound is greater than the upper. The fixture finds the two arrow buttons
 * among the control's children by their arrow type.
 */
#include "platform/widgets/WUpDown.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct SpinFixture {
    QWidget window;
    QLineEdit* buddy = new QLineEdit(&window);
    WUpDown* spin = new WUpDown(&window);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

    SpinFixture(qint64 lower, qint64 upper, bool wrap)
    {
        spin->setGeometry(100, 0, 16, 24);
        spin->setRange(lower, upper);
        spin->setWrap(wrap);
        spin->setBuddy(buddy);
        const auto arrows = spin->findChildren<QToolButton*>();
        for (QToolButton* arrow : arrows)
            (arrow->arrowType() == Qt::UpArrow ? up : down) = arrow;
        window.show();
    }
};

TEST(WUpDown, ArrowsStepTheTypedNumberWithinTheRange)
{
    SpinFixture f(1, 20000, false);
    f.buddy->setText(QStringLiteral("12344"));
    QTest::mouseClick(f.up, Qt::LeftButton);
    EXPECT_EQ(f.buddy->text(), QStringLiteral("12345")) << "no thousands separators";
    f.spin->setPosition(20000);
    QTest::mouseClick(f.up, Qt::LeftButton);
    EXPECT_EQ(f.buddy->text(), QStringLiteral("20000")) << "without wrapping it stops at the end";
    f.buddy->setText(QStringLiteral("kaputt"));
    QTest::mouseClick(f.down, Qt::LeftButton);
    // Text that is not a number is ignored, so the step starts from the position 20000 set
    // earlier.
    EXPECT_EQ(f.buddy->text(), QStringLiteral("19999")) << "unreadable text: steps from the last position";
    EXPECT_EQ(f.spin->position(), 19999);
}

TEST(WUpDown, WrapsAroundAndCountsDownWhenTheRangeIsReversed)
{
    SpinFixture wrapping(1, 3, true);
    wrapping.spin->setPosition(3);
    QTest::mouseClick(wrapping.up, Qt::LeftButton);
    EXPECT_EQ(wrapping.buddy->text(), QStringLiteral("1"));
    QTest::mouseClick(wrapping.down, Qt::LeftButton);
    EXPECT_EQ(wrapping.buddy->text(), QStringLiteral("3"));

    // With 10 as the lower bound and 0 as the upper, the up arrow counts down, here from 5 to 4.
    SpinFixture reversed(10, 0, false);
    reversed.spin->setPosition(5);
    QTest::mouseClick(reversed.up, Qt::LeftButton);
    EXPECT_EQ(reversed.buddy->text(), QStringLiteral("4"));
    QTest::keyClick(reversed.buddy, Qt::Key_Up);
    EXPECT_EQ(reversed.buddy->text(), QStringLiteral("4")) << "arrow keys are off unless asked for";
}

}  // namespace
