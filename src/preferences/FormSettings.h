#pragma once

#include "controls/BBrowseFolder.h"
#include "platform/WString.h"
#include "preferences/FormHotKey.h"
#include "preferences/FormSettings_Base.h"

#include <memory>

class DesktopIntegration;
class WHKData;
class WSettings;

// The settings dialog "Einstellungen". Fonts, colours, folders chosen in the folder picker and hot
// keys go into the settings object and the hot-key table at once; check boxes, the tooltip
// seconds, the date and time formats and typed folders only at "&Ok", which also registers or
// removes the file type. It writes no file of its own: the main window saves both objects.
// The public change flags are set by the user's actions and never cleared, so the owner repeats
// each group's refresh after every later run.
class FormSettings : public FormSettings_Base
{
    Q_OBJECT
public:
    FormSettings();
    ~FormSettings() override;

    void SetData(WSettings* settings, WHKData* hotkeys);
    // Where the file type is registered; by default the user's own desktop folders.
    void SetDesktopIntegration(std::shared_ptr<DesktopIntegration> desktop) { desktop_ = std::move(desktop); }

    bool IsFileTypeRegistered();
    // Registers or removes the file type; false (after telling the user) when something failed.
    bool RegisterFileTypes(bool registering);

    bool fontsChanged = false;
    bool colorsChanged = false;
    bool hotkeysChanged = false;
    bool highlightChanged = false;
    bool timestampChanged = false;
    bool listSortChanged = false;

    static inline const QColor kMissingPathColor = QColor(255, 200, 200);

protected:
    void InitFromSettings() override;
    void OnTooltipSwitch() override;
    void OnTooltipSeconds() override;
    void OnListSortClick() override { listSortChanged = true; }
    void OnQuickInputClick() override;
    void OnHighlightClick() override;
    void OnWholeWordClick() override { highlightChanged = true; }
    void OnTimestampClick() override { timestampChanged = true; }
    void OnFontClick() override;
    void OnColorClick(bool emphasis) override;
    void OnPathEdited(Folder folder) override;
    void OnFolderClick(Folder folder) override;
    void OnExtraBackupClick() override;
    void OnHotkeyReset() override;
    void OnHotkeyChange() override;
    void ApplySettings() override;

private:
    DesktopIntegration& Desktop();
    QLineEdit* PathBox(Folder folder) const;
    WString& PathSetting(Folder folder) const;
    // Shows the box red while its path neither exists nor is empty.
    void ShowPathState(QLineEdit* box);
    // Takes a typed path at OK; false when the user wants to correct it (the dialog stays open).
    [[nodiscard]] bool TakeTypedPath(Folder folder);
    void ShowSwatch(QLabel* swatch, const QColor& color);

    WSettings* settings_ = nullptr;
    WHKData* hotkeys_ = nullptr;
    bool dataPathEdited_ = false;
    bool backupPathEdited_ = false;
    BBrowseFolder picker_;
    FormHotKey formHotKey_;
    std::shared_ptr<DesktopIntegration> desktop_;
};
