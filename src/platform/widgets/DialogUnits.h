#pragma once

#include <QFont>
#include <QRect>

// Window templates give positions and sizes in dialog units: a quarter of the font's average
// character width horizontally, an eighth of its height vertically, so a window keeps its
// proportions with whatever face fontconfig substitutes.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(const QRect& units) const;
    QSize toPixels(const QSize& units) const;

private:
    int baseWidth_;
    int baseHeight_;
};
