#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormEditLink.h"

// Generated base of the attachment editor: the controls of "ID_FormEditLink" (members of the form
// class uic makes) and their connections.
class FormEditLink_Base : public WModalDialog, protected Ui::ID_FormEditLink
{
    Q_OBJECT
public:
    explicit FormEditLink_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
    virtual void OnBrowse() = 0;
};
