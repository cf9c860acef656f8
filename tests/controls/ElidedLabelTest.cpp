/*
 * Checks the label that shortens its text to fit its width. Each test sets a text, sizes the label
 * from the font's advance of that text and shows it. It then compares text(), which stays whole,
 * with shownText(), which carries U+2026 where text was cut. toolTipShown sends a real tool-tip
 * event, which shows that the whole text is offered as a tip only when something was cut. Parts
 * set with setTextParts are joined by a space and shortened one by one.
 */
#include "controls/ElidedLabel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral(" Erstellt: Montag, 12. Dezember 2022, 14:03 Uhr");

// The tool tip the label offers when the pointer rests on it; empty when it offers none.
QString toolTipShown(ElidedLabel& label)
{
    // Hidden first, so a tip still showing from an earlier label cannot count as this one's.
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&label, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(ElidedLabel, ATextThatDoesNotFitEndsInAnEllipsisAndTheWholeTextIsItsToolTip)
{
    ElidedLabel label;
    label.setText(kLong);
    label.resize(label.fontMetrics().horizontalAdvance(kLong) / 2, 20);
    label.show();
    EXPECT_EQ(label.text(), kLong);
    EXPECT_TRUE(label.isElided());
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026)));
    // Without its ellipsis, the shown text must be a prefix of the whole. No mode is set here, so
    // the cut falls at the end.
    EXPECT_TRUE(kLong.startsWith(label.shownText().chopped(1)));
    EXPECT_EQ(toolTipShown(label), kLong);
}

TEST(ElidedLabel, ElidedInTheMiddleItKeepsTheTextsStartAndEnd)
{
    ElidedLabel label;
    label.setElideMode(Qt::ElideMiddle);
    label.setText(kLong);
    label.resize(label.fontMetrics().horizontalAdvance(kLong) / 2, 20);
    label.show();
    const QStringList shown = label.shownText().split(QChar(0x2026));
    ASSERT_EQ(shown.size(), 2) << label.shownText().toStdString();
    EXPECT_FALSE(shown[0].isEmpty());
    EXPECT_TRUE(kLong.startsWith(shown[0]));
    EXPECT_FALSE(shown[1].isEmpty());
    EXPECT_TRUE(kLong.endsWith(shown[1]));
    EXPECT_EQ(toolTipShown(label), kLong);
}

TEST(ElidedLabel, ATextThatFitsIsShownWholeWithoutToolTip)
{
    ElidedLabel label;
    label.setText(kLong);
    label.resize(label.fontMetrics().horizontalAdvance(kLong) + 10, 20);
    label.show();
    EXPECT_FALSE(label.isElided());
    EXPECT_EQ(label.shownText(), kLong);
    EXPECT_EQ(toolTipShown(label), QString());
}

// Two texts side by side: each is shortened on its own, so neither is cut into the other.
TEST(ElidedLabel, PartsThatDoNotFitTogetherAreEachShortenedOnTheirOwn)
{
    const QString first = QStringLiteral("Warnung! Das erste ging nicht: die Platte ist voll");
    const QString second = QStringLiteral("Warnung! Das zweite ging auch nicht!");
    ElidedLabel label;
    label.setElideMode(Qt::ElideMiddle);
    label.setTextParts({first, second});
    // Three quarters of the joined width leaves too little room for both parts. Each part is
    // shortened in its middle, so two ellipses appear, and the first part's end "voll" stands
    // right before the second part's start.
    label.resize(label.fontMetrics().horizontalAdvance(first + " " + second) * 3 / 4, 20);
    label.show();
    EXPECT_EQ(label.text(), first + " " + second);
    ASSERT_TRUE(label.isElided());
    const QString shown = label.shownText();
    EXPECT_EQ(shown.count(QChar(0x2026)), 2) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(u"Warnung! Das e")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"voll Warnung! Das")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"nicht!")) << shown.toStdString();
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width());
    EXPECT_EQ(toolTipShown(label), label.text());
}

// A short part keeps its whole text; the long one gets the rest of the width.
TEST(ElidedLabel, APartThatFitsItsShareStaysWhole)
{
    const QString first = kLong.repeated(3);
    const QString second = QStringLiteral("Kurz!");
    ElidedLabel label;
    label.setTextParts({first, second});
    label.resize(label.fontMetrics().horizontalAdvance(first) / 2, 20);
    label.show();
    const QString shown = label.shownText();
    EXPECT_TRUE(shown.endsWith(QString(QChar(0x2026)) + " " + second)) << shown.toStdString();
    // section(…, 0, 0) is the text before the first ellipsis, and it must begin the long part.
    EXPECT_TRUE(first.startsWith(shown.section(QChar(0x2026), 0, 0))) << shown.toStdString();

    // A text set as one is shortened as one.
    label.setText(second + " " + first);
    // Here the short word leads one single text, and the cut at the end takes everything after the
    // room runs out.
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026))) << label.shownText().toStdString();
}

}  // namespace
