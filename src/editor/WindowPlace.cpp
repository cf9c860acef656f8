#include "editor/WindowPlace.h"

#include "settings/WSettings.h"
#include "settings/WWindowSettings.h"

#include <QWidget>

QString WindowPlace::SettingsFile(const QString& chosen)
{
    return chosen.isNull() ? WSettings::DefaultFilePath() : chosen;
}

void WindowPlace::Restore(WWindowSettings& placement, QWidget* window, const QString& settingsFile, const char* section)
{
    placement.Init(settingsFile, WString(section), window);
    if (placement.LoadPosition() == WWindowSettings::kMaximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void WindowPlace::Store(WWindowSettings& placement)
{
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)placement.SaveAtClose();
}
