#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormGlobalStich.h"

// Generated base of the keyword question of the import: the controls of "ID_FormGlobalStich" (members of the form class
// uic makes) and their connections.
class FormGlobalStich_Base : public WModalDialog, protected Ui::ID_FormGlobalStich
{
    Q_OBJECT
public:
    explicit FormGlobalStich_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
