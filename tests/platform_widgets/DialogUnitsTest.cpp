/*
 * Tests DialogUnits, which turns dialog units into pixels from a font's average character width
 * and height. It also tests WindowTemplate, which sets up a form laid out in those units. Setup
 * converts only controls tagged with an id property, fixes the window's size and sets its font and
 * icon; controls are then found by id. Centring places a window over its owner, or the screen,
 * without letting it leave the screen.
 */
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/WindowTemplate.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, AreQuartersOfTheAverageWidthAndEighthsOfTheHeight)
{
    QFont font = WindowTemplate::templateFont(nullptr);
    const DialogUnits units(font);
    const QFontMetrics metrics(font);
    EXPECT_EQ(units.baseHeight(), metrics.height());
    // The base width is the average width of the 52 letters. A tolerance of 26 allows half a pixel
    // of rounding per letter.
    EXPECT_NEAR(units.baseWidth() * 52,
                metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")), 26);
    EXPECT_EQ(units.toPixelsX(4), units.baseWidth());
    EXPECT_EQ(units.toPixelsY(8), units.baseHeight());
    // X values are quarters and Y values are eighths: (8, 16, 40, 24) becomes 2 and 3 base widths
    // across and 2 and 3 base heights down.
    EXPECT_EQ(units.toPixels(QRect(8, 16, 40, 24)),
              QRect(2 * units.baseWidth(), 2 * units.baseHeight(), 10 * units.baseWidth(), 3 * units.baseHeight()));
    // Negative units convert to negative pixels with the same magnitude.
    EXPECT_EQ(units.toPixelsX(-4), -units.baseWidth());
}

TEST(WindowTemplate, ConvertsTheTemplateAndFindsControlsById)
{
    QWidget form;
    form.resize(100, 40);
    auto* label = new QLabel(&form);
    label->setProperty(WindowTemplate::idProperty, 101);
    label->setGeometry(8, 8, 40, 8);
    auto* helper = new QWidget(&form);  // no id: not from the template, left as it is
    helper->setGeometry(1, 2, 3, 4);

    // With no owner, setup takes the template font from nothing but the form.
    WindowTemplate::setUp(&form, nullptr);

    const DialogUnits units(WindowTemplate::templateFont(&form));
    EXPECT_EQ(form.font().pointSize(), 8);
    EXPECT_EQ(form.size(), units.toPixels(QSize(100, 40)));
    // The window is fixed in size: its minimum and maximum sizes are equal.
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a window that is not resizable keeps its size";
    EXPECT_EQ(label->geometry(), units.toPixels(QRect(8, 8, 40, 8)));
    EXPECT_EQ(helper->geometry(), QRect(1, 2, 3, 4));
    EXPECT_EQ(WindowTemplate::control(&form, 101), label);
    // 102 is on no control, so the lookup returns null.
    EXPECT_EQ(WindowTemplate::control(&form, 102), nullptr);
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST(WindowTemplate, CentresOverTheOwnerButKeepsTheWindowOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(200, 100);

    // With no owner, the window is centred on the primary screen's available area.
    WindowTemplate::centreOver(&window, nullptr);
    EXPECT_EQ(window.frameGeometry().center(), screen.center());

    QWidget owner;
    // The owner sits near the right edge, so a window centred over it would hang off the screen.
    // Its horizontal place is pulled back inside while its vertical centre still follows the
    // owner.
    owner.setGeometry(screen.right() - 150, screen.top() + 100, 140, 60);
    owner.show();
    WindowTemplate::centreOver(&window, &owner);
    EXPECT_LE(window.frameGeometry().right(), screen.right());
    // A window not shown yet has no frame; its place allows for one like the owner's.
    EXPECT_NEAR(window.frameGeometry().center().y(), owner.frameGeometry().center().y(), 3);
}

}  // namespace
