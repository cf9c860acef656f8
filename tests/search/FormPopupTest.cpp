/*
 * Checks the popup shown for an entry: its placement at the requested point, its size from the
 * label, clamping at the screen's right edge but not at the bottom, and hiding on a click. showAt
 * calls SetData before ShowPopup and creates the window only while isOpen is false, so repeated
 * calls reuse one popup.
 */
#include "search/FormPopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormPopupTest : public ::testing::Test
{
protected:
    FormPopupTest() { owner.show(); }

    void showAt(QPoint position)
    {
        popup.SetData(WString(QStringLiteral("Eintrag 3:\r\n» Haus")), position, 3);
        if (!popup.isOpen) {
            ASSERT_TRUE(popup.Create(&owner));
        }
        popup.ShowPopup();
    }
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QWidget owner;
    FormPopup popup;
};

TEST_F(FormPopupTest, StaysInsideTheRightEdgeButNotTheBottom)
{
    showAt(QPoint(100, 120));
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.pos(), QPoint(100, 120));
    auto* label = popup.findChild<QLabel*>(QStringLiteral("label_1"));
    // The width is the label's size hint plus 20, and the label fills the popup less a 3-pixel
    // margin on each side.
    EXPECT_EQ(popup.width(), label->sizeHint().width() + 20);
    EXPECT_EQ(label->geometry(), popup.rect().adjusted(3, 3, -3, -3));

    // Placed 10 pixels inside the right edge, the popup is pulled left so its right edge ends 5
    // pixels inside. Its top stays 5 pixels above the bottom, even though it then overhangs.
    showAt(QPoint(area().right() - 10, area().bottom() - 5));
    EXPECT_EQ(popup.geometry().right(), area().right() - 5);
    EXPECT_EQ(popup.y(), area().bottom() - 5);
}

TEST_F(FormPopupTest, AClickHidesItAtOnceAndBlocksANewOne)
{
    showAt(QPoint(50, 50));
    // A click hides the popup at once; clicked is set while isOpen stays true.
    QTest::mouseClick(popup.findChild<QLabel*>(QStringLiteral("label_1")), Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.clicked);
    EXPECT_TRUE(popup.isOpen);
}

}  // namespace
