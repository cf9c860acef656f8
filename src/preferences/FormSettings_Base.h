#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormSettings.h"

// Generated base of the settings dialog: the controls of "ID_FormSettings" and the connections
// of their events to the handlers. The handlers are connected before the window fills its
// controls, so the fillings raise the boxes' change events as typing would.
class FormSettings_Base : public WModalDialog, protected Ui::ID_FormSettings
{
    Q_OBJECT
public:
    explicit FormSettings_Base(QWidget* owner = nullptr);

    // The two folder settings the dialog shows.
    enum class Folder {
        Data,
        Backup
    };

protected:
    void SetupWindow() override;

    // Handlers
    virtual void InitFromSettings() = 0;
    virtual void OnTooltipSwitch() = 0;
    virtual void OnTooltipSeconds() = 0;
    virtual void OnListSortClick() = 0;
    virtual void OnQuickInputClick() = 0;
    virtual void OnHighlightClick() = 0;
    virtual void OnWholeWordClick() = 0;
    virtual void OnTimestampClick() = 0;
    virtual void OnFontClick() = 0;
    virtual void OnColorClick(bool emphasis) = 0;
    virtual void OnPathEdited(Folder folder) = 0;
    virtual void OnFolderClick(Folder folder) = 0;
    virtual void OnExtraBackupClick() = 0;
    virtual void OnHotkeyReset() = 0;
    virtual void OnHotkeyChange() = 0;
    virtual void ApplySettings() = 0;
};
