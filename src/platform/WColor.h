#pragma once

#include <QColor>
#include <QString>

// A colour as the settings file stores it: "red green blue" in decimal. A colour read from text
// keeps that text, so saving writes back exactly what was read until the colour is changed.
class WColor
{
public:
    WColor() = default;
    WColor(int red, int green, int blue);

    [[nodiscard]] static WColor fromText(const QString& text);
    [[nodiscard]] static WColor fromQColor(const QColor& color);

    QString text() const;
    QColor toQColor() const;
    bool isEmpty() const { return m_empty; }

    int red() const { return m_red; }
    int green() const { return m_green; }
    int blue() const { return m_blue; }

    bool operator==(const WColor& other) const;

private:
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_empty = true;
    QString m_text;
};
