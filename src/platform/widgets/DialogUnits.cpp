#include "platform/widgets/DialogUnits.h"

#include <QFontMetrics>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width over the 52 letters, rounded, as the Windows dialog manager measures it.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth_ = qMax(1, (letters / 26 + 1) / 2);
    baseHeight_ = qMax(1, metrics.height());
}

int DialogUnits::toPixelsX(int units) const
{
    return mulDiv(units, baseWidth_, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return mulDiv(units, baseHeight_, 8);
}

// Edges, not sizes, are converted: controls that meet in the template meet in pixels, and a control
// that ends at the window's edge in dialog units ends there in pixels too.
QRect DialogUnits::toPixels(const QRect& units) const
{
    const int left = toPixelsX(units.x());
    const int top = toPixelsY(units.y());
    return {left, top, toPixelsX(units.x() + units.width()) - left, toPixelsY(units.y() + units.height()) - top};
}

QSize DialogUnits::toPixels(const QSize& units) const
{
    return {toPixelsX(units.width()), toPixelsY(units.height())};
}
