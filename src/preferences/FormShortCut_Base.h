#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormShortCut.h"

// Generated base of the shortcut creator: the controls of "ID_FormShortCut" and their
// connections; InitPaths runs once the check boxes exist.
class FormShortCut_Base : public WModalDialog, protected Ui::ID_FormShortCut
{
    Q_OBJECT
public:
    explicit FormShortCut_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void InitPaths() = 0;
    virtual void OnStartMenuClicked() = 0;
    virtual void OnOk() = 0;
};
