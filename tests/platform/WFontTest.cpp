/*
 * Tests that WFont reads a dot-separated font description (point size, face, then qualifiers),
 * writes the very same text back, and converts to and from QFont. A description read in must come
 * out unchanged, however it was spelled. A font taken from a QFont must produce a description that
 * parses back to an equal WFont.
 */
#include "platform/WFont.h"

#include <gtest/gtest.h>

namespace {

TEST(WFont, ParsesDescriptionsAndWritesThemBackAsRead)
{
    // The expected weights follow the qualifier: none gives 400, Light 300, SemiBold 600, Bold 700
    // and Heavy 900. In "7.Face.With.Points.Light" only the trailing Light is read as a qualifier,
    // so the face keeps its inner dots.
    const struct {
        const char* description;
        int pointSize;
        const char* face;
        int weight;
        bool italic;
        bool underline;
        bool strikeout;
    } cases[] = {
        {"10.Arial", 10, "Arial", 400, false, false, false},
        {"8.MS Sans Serif", 8, "MS Sans Serif", 400, false, false, false},
        {"12.Times New Roman.Bold.Italic", 12, "Times New Roman", 700, true, false, false},
        {"9.Arial.SemiBold.Underline.Strikeout.CharSet=0", 9, "Arial", 600, false, true, true},
        {"11.Verdana.Weight=450", 11, "Verdana", 450, false, false, false},
        {"14.Not Installed Anywhere.Heavy", 14, "Not Installed Anywhere", 900, false, false, false},
        {"7.Face.With.Points.Light", 7, "Face.With.Points", 300, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const WFont font = WFont::fromDescription(c.description);
        EXPECT_EQ(font.pointSize(), c.pointSize);
        EXPECT_EQ(font.face(), QString(c.face));
        EXPECT_EQ(font.weight(), c.weight);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.strikeout(), c.strikeout);
        EXPECT_EQ(font.description(), QString(c.description));
        // Only point size and italic are checked on the QFont, so a face that is not installed
        // still passes.
        const QFont qfont = font.toQFont();
        EXPECT_EQ(qfont.pointSize(), c.pointSize);
        EXPECT_EQ(qfont.italic(), c.italic);
    }
}

TEST(WFont, KeepsOddTextAndReadsTheRemainingQualifiers)
{
    // With no leading number the point size is 0. Height=-13 gives a pixel size of 13, and "Width
    // =6" is still read despite the blank before the equals sign.
    const WFont sized = WFont::fromDescription("Arial.Height=-13.Width =6.CharSet=2");
    EXPECT_EQ(sized.pointSize(), 0);
    EXPECT_EQ(sized.height(), -13);
    EXPECT_EQ(sized.width(), 6);
    EXPECT_EQ(sized.charSet(), 2);
    EXPECT_EQ(sized.toQFont().pixelSize(), 13);
    // Written back as read, spelling and all.
    for (const char* odd : {"10.arial.bold", "", "garbage", "10.Arial.Unknown.Bold"})
        EXPECT_EQ(WFont::fromDescription(odd).description(), QString(odd));
}

TEST(WFont, DescribesAFontChosenInADialog)
{
    QFont qfont("Liberation Serif", 12);
    qfont.setBold(true);
    qfont.setItalic(true);
    const WFont font = WFont::fromQFont(qfont);
    // A font from a dialog is written in a fixed order: size, face, Bold, Italic.
    EXPECT_EQ(font.description(), QString("12.Liberation Serif.Bold.Italic"));
    EXPECT_EQ(WFont::fromDescription(font.description()), font);

    QFont pixels("Arial");
    pixels.setPixelSize(15);
    pixels.setWeight(QFont::Weight(450));
    // A pixel-sized font gets no size prefix. Pixel size 15 is written as Height=-15, and a weight
    // with no name is written as Weight=450.
    EXPECT_EQ(WFont::fromQFont(pixels).description(), QString("Arial.Height=-15.Weight=450"));
}

}  // namespace
