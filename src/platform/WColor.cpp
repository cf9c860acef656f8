#include "platform/WColor.h"

#include "platform/ProfileNumbers.h"

WColor::WColor(int red, int green, int blue) : m_red(red), m_green(green), m_blue(blue), m_empty(false) {}

WColor WColor::fromText(const QString& text)
{
    const QList<int> rgb = ProfileNumbers::parse(text, 3);
    WColor color(rgb[0], rgb[1], rgb[2]);
    color.m_text = text;
    return color;
}

WColor WColor::fromQColor(const QColor& color)
{
    return WColor(color.red(), color.green(), color.blue());
}

QString WColor::text() const
{
    if (!m_text.isNull())
        return m_text;
    return m_empty ? QString() : ProfileNumbers::format({m_red, m_green, m_blue});
}

QColor WColor::toQColor() const
{
    // Hand-edited files may hold numbers outside a byte; the colour then saturates.
    return QColor(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255), std::clamp(m_blue, 0, 255));
}

bool WColor::operator==(const WColor& other) const
{
    return m_empty == other.m_empty && m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue;
}
