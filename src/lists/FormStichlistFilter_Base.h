#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormStichlistFilter.h"

// Generated base of the list filter dialog: the controls of "ID_FormStichlistFilter" and their
// connections.
class FormStichlistFilter_Base : public WModalDialog, protected Ui::ID_FormStichlistFilter
{
    Q_OBJECT
public:
    explicit FormStichlistFilter_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
