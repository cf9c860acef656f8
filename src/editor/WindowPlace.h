#pragma once

#include <QString>

class QWidget;
class WWindowSettings;

// The placement steps of the writing-aid windows that remember their rectangle and maximised
// state in a section of the settings file.
class WindowPlace
{
public:
    // The file a window was given, or the per-user settings file when it was given none.
    [[nodiscard]] static QString SettingsFile(const QString& chosen);
    // Binds the placement to the window and the section, and restores both.
    static void Restore(WWindowSettings& placement, QWidget* window, const QString& settingsFile, const char* section);
    // Stores the placement of the closing window bound by Restore (WWindowSettings::SaveAtClose). A
    // file that cannot be written loses only the placement.
    static void Store(WWindowSettings& placement);
};
