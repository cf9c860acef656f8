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
    bool isEmpty() const { return empty_; }

    int red() const { return red_; }
    int green() const { return green_; }
    int blue() const { return blue_; }

    bool operator==(const WColor& other) const;

private:
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool empty_ = true;
    QString text_;
};
