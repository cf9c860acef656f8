#pragma once

#include <QColor>
#include <QFont>

#include <optional>

class QWidget;

// The fonts and the background colour that the author, literature, chooser and attachment lists
// read straight from the settings file, and only when that file exists: a missing key keeps the
// window's own.
class ListLook
{
public:
    // Reads section "Einstellungen" of `settingsFile` (WSettings::DefaultFilePath() when empty).
    [[nodiscard]] static ListLook FromSettingsFile(const QString& settingsFile = QString());

    std::optional<QFont> listFont;    // "ListviewSchrift"
    std::optional<QFont> authorFont;  // "AutorSchrift"
    std::optional<QColor> backColor;  // "BackColor"

    void ApplyListFont(QWidget* control) const;
    void ApplyAuthorFont(QWidget* control) const;
    void ApplyBackColor(QWidget* control) const;
};
