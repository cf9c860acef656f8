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

}  // namespace
