#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormGoto.h"

// Generated base of the go-to dialog: the controls of "ID_FormGoto" (members of the form class
// uic makes) and their connections.
class FormGoto_Base : public WModalDialog, protected Ui::ID_FormGoto
{
    Q_OBJECT
public:
    explicit FormGoto_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual bool OnOk() = 0;
};
