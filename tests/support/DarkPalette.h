#pragma once

#include "platform/widgets/ReadableColours.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

// A dark colour scheme for the whole program while it lives, as a desktop's dark theme sets it: dark
// windows and boxes with white text. Only these roles change, as in a scheme that leaves the rest to
// the style. The palette from before comes back at the end.
class DarkPalette
{
public:
    DarkPalette() : previous_(QApplication::palette())
    {
        QPalette dark = previous_;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(35, 35, 35));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(53, 53, 53));
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
    }
    ~DarkPalette() { QApplication::setPalette(previous_); }
    DarkPalette(const DarkPalette&) = delete;
    DarkPalette& operator=(const DarkPalette&) = delete;

private:
    QPalette previous_;
};

// Whether the text of `control` stands out from its background by 4.5:1 at least, active and inactive:
// `background` Base and `text` Text for text boxes and lists, Window and WindowText for labels.
inline ::testing::AssertionResult readableText(const QWidget* control, QPalette::ColorRole background = QPalette::Base,
                                               QPalette::ColorRole text = QPalette::Text)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor back = control->palette().color(group, background);
        const QColor fore = control->palette().color(group, text);
        const double contrast = ReadableColours::Contrast(back, fore);
        if (contrast < ReadableColours::kMinimumContrast)
            return ::testing::AssertionFailure()
                   << control->objectName().toStdString() << ": " << fore.name().toStdString() << " on "
                   << back.name().toStdString() << " gives " << contrast;
    }
    return ::testing::AssertionSuccess();
}

// The contrast a user sees in `picture` of a text: between its commonest colour, the background, and
// the pixel that stands out most from it, the cores of the letters.
inline double shownContrast(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, ReadableColours::Contrast(QColor(background), QColor(it.key())));
    return strongest;
}

// The same for what `area` paints (a text box's viewport, without its frame).
inline double shownContrast(QWidget* area)
{
    return shownContrast(area->grab().toImage());
}
