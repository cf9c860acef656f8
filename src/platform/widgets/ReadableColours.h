#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Colours that stay readable on any desktop: a background set on a control always comes with a text
// colour of enough contrast (WCAG 2, 4.5:1 at least), since a dark colour scheme gives light text that
// vanishes on the light background the settings store, and a light scheme the reverse.
class ReadableColours
{
public:
    static constexpr double kMinimumContrast = 4.5;

    // The WCAG 2 contrast ratio of two colours, from 1 (the same) to 21 (black and white).
    [[nodiscard]] static double Contrast(const QColor& first, const QColor& second);
    // `preferred` when it has kMinimumContrast against `background`, else black or white, whichever
    // contrasts more.
    [[nodiscard]] static QColor TextOn(const QColor& background, const QColor& preferred);
    // `preferred` moved toward black or white only as far as kMinimumContrast needs, so a link keeps
    // its hue where it can.
    [[nodiscard]] static QColor AccentOn(const QColor& background, const QColor& preferred);

    // `background` as the control's `role` (Base for text boxes and lists, Window for labels and
    // windows) in every colour group, with the matching text role (Text, WindowText) from TextOn
    // against the control's own text colour. Where that text colour had to be replaced, disabled and
    // placeholder text become the new text colour halfway to the background.
    static void SetBackground(QWidget* control, const QColor& background, QPalette::ColorRole role = QPalette::Base);
    // `colour`, made readable by AccentOn against the control's background, as its text colour while
    // it is enabled (active and inactive); disabled it shows the palette's disabled text.
    static void SetForeground(QWidget* control, const QColor& colour);

private:
    [[nodiscard]] static double Luminance(const QColor& colour);
    [[nodiscard]] static QColor Mix(const QColor& from, const QColor& to, double share);
    [[nodiscard]] static QColor StrongestOn(const QColor& background);
    [[nodiscard]] static QPalette::ColorRole TextRoleOn(QPalette::ColorRole backgroundRole);
};
