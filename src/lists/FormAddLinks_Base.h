#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormAddLinks.h"

// Generated base of the hyperlink chooser: the controls of "ID_FormAddLinks" and their
// connections.
class FormAddLinks_Base : public WModalDialog, protected Ui::ID_FormAddLinks
{
    Q_OBJECT
public:
    explicit FormAddLinks_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
