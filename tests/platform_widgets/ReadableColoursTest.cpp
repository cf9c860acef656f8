/*
 * Checks ReadableColours: Contrast as the WCAG ratio, TextOn and AccentOn picking colours that
 * reach kMinimumContrast on a background, and SetBackground and SetForeground writing such pairs
 * into a widget's palette. The DarkPalette objects from the support code switch the palette dark,
 * so the widget tests run under either a light or a dark desktop.
 */
#include "platform/widgets/ReadableColours.h"

#include "support/DarkPalette.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReadableColours, ContrastFollowsTheWcagFormula)
{
    // Black on white gives (1.0 + 0.05) / (0.0 + 0.05) = 21, the same in either order.
    EXPECT_DOUBLE_EQ(ReadableColours::Contrast(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ReadableColours::Contrast(Qt::white, Qt::black), 21.0);
    // Equal colours give the lowest ratio, 1.
    EXPECT_DOUBLE_EQ(ReadableColours::Contrast(QColor(250, 250, 250), QColor(250, 250, 250)), 1.0);
    // The usual reference: #767676 is the lightest grey that reads on white.
    EXPECT_NEAR(ReadableColours::Contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

// One row holds a background, the palette's text colour and the colour TextOn must return; the
// name becomes the test's name.
struct TextCase {
    std::string name;
    QColor background;
    QColor paletteText;
    QColor expected;
};

class ReadableTextOn : public ::testing::TestWithParam<TextCase>
{};

TEST_P(ReadableTextOn, KeepsThePalettesTextWhenItReadsElseBlackOrWhite)
{
    const TextCase& row = GetParam();
    const QColor text = ReadableColours::TextOn(row.background, row.paletteText);
    EXPECT_EQ(text, row.expected) << text.name().toStdString();
    // Whatever colour is chosen, it must reach the minimum contrast on the background.
    EXPECT_GE(ReadableColours::Contrast(row.background, text), ReadableColours::kMinimumContrast);
}

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// The palette's text is kept where it reads, as the dark grey 0x70 and the pale yellow on navy do.
// Otherwise black or white is chosen, whichever reads, and an invalid colour gives black.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadableTextOn,
    ::testing::Values(
        // The stored near-white background of the text boxes.
        TextCase{"LightBoxLightPalette", QColor(250, 250, 250), kBlack, kBlack},
        TextCase{"LightBoxDarkPalette", QColor(250, 250, 250), kWhite, kBlack},
        TextCase{"LightBoxGreyText", QColor(250, 250, 250), QColor(160, 160, 160), kBlack},
        TextCase{"LightBoxDarkGreyTextKept", QColor(250, 250, 250), QColor(0x70, 0x70, 0x70), QColor(0x70, 0x70, 0x70)},
        // A dark background chosen in the settings.
        TextCase{"DarkBoxDarkPalette", QColor(35, 35, 35), kWhite, kWhite},
        TextCase{"DarkBoxLightPalette", QColor(10, 20, 30), kBlack, kWhite},
        TextCase{"DarkBlueBoxPaleYellowText", QColor(0, 0, 128), QColor(255, 255, 200), QColor(255, 255, 200)},
        // Middle grey: white reaches only 3.9:1, black 5.3:1.
        TextCase{"MiddleGreyBox", QColor(128, 128, 128), kWhite, kBlack},
        // The popup's pale yellow and the settings' mark for a missing folder.
        TextCase{"PaleYellowWindowDarkPalette", QColor(255, 255, 220), kWhite, kBlack},
        TextCase{"PinkBoxDarkPalette", QColor(255, 200, 200), kWhite, kBlack},
        TextCase{"NoPaletteText", QColor(250, 250, 250), QColor(), kBlack}),
    [](const auto& info) { return info.param.name; });

TEST(ReadableColours, AnAccentKeepsItsHueAndGoesOnlyAsFarAsNeeded)
{
    const QColor navy(0, 0, 128);
    // Navy already reads on light grey, so the accent comes back unchanged.
    EXPECT_EQ(ReadableColours::AccentOn(QColor(239, 239, 239), navy), navy);

    const QColor darkWindow(53, 53, 53);
    // On the dark window the navy is lifted until it reads, yet it stays bluer than red and stops
    // short of white.
    const QColor lifted = ReadableColours::AccentOn(darkWindow, navy);
    EXPECT_GE(ReadableColours::Contrast(darkWindow, lifted), ReadableColours::kMinimumContrast);
    EXPECT_GT(lifted.blue(), lifted.red()) << lifted.name().toStdString();
    EXPECT_NE(lifted, kWhite);

    const QColor blue(0, 0, 255);
    const QColor onBlack = ReadableColours::AccentOn(kBlack, blue);
    EXPECT_GE(ReadableColours::Contrast(kBlack, onBlack), ReadableColours::kMinimumContrast);
    EXPECT_GT(onBlack.blue(), onBlack.red());
}

TEST(ReadableColours, ABoxUnderALightPaletteKeepsThePalettesTextColours)
{
    QLineEdit box;
    // The palette before the call, to show that the text colours are left alone.
    const QPalette own = box.palette();
    ReadableColours::SetBackground(&box, QColor(250, 250, 250));
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(250, 250, 250));
    // The background is set for disabled boxes as well.
    EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::Base), QColor(250, 250, 250));
    EXPECT_EQ(box.palette().color(QPalette::Text), own.color(QPalette::Text));
    EXPECT_EQ(box.palette().color(QPalette::Disabled, QPalette::Text), own.color(QPalette::Disabled, QPalette::Text));
}

TEST(ReadableColours, ABoxUnderADarkPaletteGetsDarkTextAndFaintDisabledText)
{
    const DarkPalette dark;
    QLineEdit box;
    ReadableColours::SetBackground(&box, QColor(250, 250, 250));
    EXPECT_TRUE(readableText(&box));
    EXPECT_EQ(box.palette().color(QPalette::Text), kBlack);
    const QColor faint = box.palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(box.palette().color(QPalette::PlaceholderText), faint);
    const double faintContrast = ReadableColours::Contrast(QColor(250, 250, 250), faint);
    // Disabled text stays visible (above 2:1) but fainter than readable text, and placeholders
    // share its colour.
    EXPECT_GT(faintContrast, 2.0);
    EXPECT_LT(faintContrast, ReadableColours::kMinimumContrast);
}

TEST(ReadableColours, AWindowBackgroundComesWithItsWindowText)
{
    const DarkPalette dark;
    QWidget popup;
    auto* label = new QLabel(QStringLiteral("Vorschau"), &popup);
    // Set on the window role, the background reaches the child label, whose window text must read
    // on it.
    ReadableColours::SetBackground(&popup, QColor(255, 255, 220), QPalette::Window);
    EXPECT_TRUE(readableText(label, QPalette::Window, QPalette::WindowText));
}

// The chosen text is kept for the control, so a desktop that turns dark later leaves it readable.
TEST(ReadableColours, TheTextStaysReadableWhenThePaletteTurnsDarkAfterwards)
{
    QLineEdit box;
    ReadableColours::SetBackground(&box, QColor(250, 250, 250));
    // The palette turns dark only after the background was set; the box's Base and its kept text
    // hold through the change.
    const DarkPalette dark;
    QCoreApplication::processEvents();  // the palette reaches the widgets through the event loop
    ASSERT_EQ(box.palette().color(QPalette::Window), QColor(53, 53, 53));
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(250, 250, 250));
    EXPECT_TRUE(readableText(&box));
}

TEST(ReadableColours, AForegroundIsMadeReadableOnTheControlsBackground)
{
    const DarkPalette dark;
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Verknüpfung(en)"), &window);
    // Navy is given under the dark palette and must be made to read on the label's window
    // background.
    ReadableColours::SetForeground(label, QColor(0, 0, 128));
    EXPECT_TRUE(readableText(label, QPalette::Window, QPalette::WindowText));
}

}  // namespace
