/*
 * Computes WCAG 2 relative luminance and contrast, and picks text and accent colours that reach
 * 4.5:1 on a given background. TextOn keeps the preferred colour or falls back to black or white.
 * AccentOn walks the preferred colour toward that black or white in sixteen steps. SetBackground
 * and SetForeground write the results into a widget's palette for the active and inactive groups.
 */
#include "platform/widgets/ReadableColours.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

double ReadableColours::Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // Converts an sRGB channel in 0..1 to linear light; for example, 0.5 gives (0.555 /
        // 1.055)^2.4 ≈ 0.214.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ReadableColours::Contrast(const QColor& first, const QColor& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    // The added 0.05 keeps the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableColours::Mix(const QColor& from, const QColor& to, double share)
{
    // A share of 0 gives `from` and 1 gives `to`; for example, 100 toward 255 at 0.5 gives
    // lround(177.5) = 178. The result is opaque.
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// One of the two always reaches 4.5:1: their contrasts against any colour multiply to 21.
QColor ReadableColours::StrongestOn(const QColor& background)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // On a tie, black is chosen.
    return Contrast(background, black) >= Contrast(background, white) ? black : white;
}

QColor ReadableColours::TextOn(const QColor& background, const QColor& preferred)
{
    // An invalid preferred colour never counts as readable.
    if (preferred.isValid() && Contrast(background, preferred) >= kMinimumContrast)
        return preferred;
    return StrongestOn(background);
}

QColor ReadableColours::AccentOn(const QColor& background, const QColor& preferred)
{
    if (!preferred.isValid())
        return StrongestOn(background);
    const QColor end = StrongestOn(background);
    constexpr int kSteps = 16;
    // Step 0 tries `preferred` itself and the last step tries 15/16 of the way; `end` is the
    // fallback, and it reaches the minimum.
    for (int step = 0; step < kSteps; ++step) {
        const QColor candidate = Mix(preferred, end, double(step) / kSteps);
        if (Contrast(background, candidate) >= kMinimumContrast)
            return candidate;
    }
    return end;
}

QPalette::ColorRole ReadableColours::TextRoleOn(QPalette::ColorRole backgroundRole)
{
    switch (backgroundRole) {
    case QPalette::Base: return QPalette::Text;
    case QPalette::Button: return QPalette::ButtonText;
    case QPalette::Highlight: return QPalette::HighlightedText;
    default: return QPalette::WindowText;
    }
}

void ReadableColours::SetBackground(QWidget* control, const QColor& background, QPalette::ColorRole role)
{
    const QPalette::ColorRole textRole = TextRoleOn(role);
    QPalette palette = control->palette();
    const QColor ownText = palette.color(QPalette::Active, textRole);
    const QColor text = TextOn(background, ownText);
    // Without a group, setColor sets every group, the disabled one included.
    palette.setColor(role, background);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, textRole, TextOn(background, palette.color(group, textRole)));
    // Only the active group is compared, so when only the inactive text had to change, the
    // disabled and placeholder colours stay as they were.
    if (text != ownText) {
        // The palette's faint colours were made for its own text, not for this background.
        const QColor faint = Mix(text, background, 0.5);
        palette.setColor(QPalette::Disabled, textRole, faint);
        palette.setColor(QPalette::PlaceholderText, faint);
    }
    control->setPalette(palette);
}

// The disabled group is left to the palette: a disabled link must look disabled, not like a link.
void ReadableColours::SetForeground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, control->foregroundRole(),
                         AccentOn(palette.color(group, control->backgroundRole()), colour));
    control->setPalette(palette);
}
