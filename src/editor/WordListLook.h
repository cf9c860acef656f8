#pragma once

#include "platform/WFont.h"

#include <QColor>
#include <QFont>

#include <optional>

class QWidget;
class WSettings;

// The look the settings give the windows of the writing aids: the list font ("ListviewSchrift")
// and the background colour ("BackColor", when one is set).
struct WordListLook {
    QFont listFont;
    std::optional<QColor> background;

    [[nodiscard]] static WordListLook FromSettings(const WSettings& settings);
    // Read from the settings file; nothing when it does not exist (the templates' look stays).
    // A missing font key gives the template font.
    [[nodiscard]] static std::optional<WordListLook> FromFile(const QString& settingsFile);
    // One font key of the settings file, or `fallback` when it is missing.
    [[nodiscard]] static WFont ReadFont(const QString& settingsFile, const QString& key, const QString& fallback);

    // The list font to `list`, the background colour (when set) to each of `tinted`.
    void Apply(QWidget* list, std::initializer_list<QWidget*> tinted) const;
};
