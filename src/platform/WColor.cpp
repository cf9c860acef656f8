/*
 * Converts a colour between its settings text, its three numbers and QColor. A colour read from
 * text answers text() with that same text, while a colour built from numbers or from a QColor
 * composes its text. Equality looks only at emptiness and the numbers.
 */
#include "platform/WColor.h"

#include "platform/ProfileNumbers.h"

WColor::WColor(int red, int green, int blue) : red_(red), green_(green), blue_(blue), empty_(false) {}

WColor WColor::fromText(const QString& text)
{
    const QList<int> rgb = ProfileNumbers::parse(text, 3);
    WColor color(rgb[0], rgb[1], rgb[2]);
    color.text_ = text;
    return color;
}

WColor WColor::fromQColor(const QColor& color)
{
    return WColor(color.red(), color.green(), color.blue());
}

QString WColor::text() const
{
    if (!text_.isNull())
        return text_;
    // A default-constructed colour gives a null string, never "0 0 0".
    return empty_ ? QString() : ProfileNumbers::format({red_, green_, blue_});
}

QColor WColor::toQColor() const
{
    // Hand-edited files may hold numbers outside a byte; the colour then saturates.
    return QColor(std::clamp(red_, 0, 255), std::clamp(green_, 0, 255), std::clamp(blue_, 0, 255));
}

bool WColor::operator==(const WColor& other) const
{
    // The kept text is not compared, so two colours with equal numbers are equal even when their
    // texts differ.
    return empty_ == other.empty_ && red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_;
}
