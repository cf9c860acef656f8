#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormStichlistFilter.h"

// Generated base of the list filter dialog: the controls of "ID_FormStichlistFilter" and their
// connections.
class __FormStichlistFilter_Base : public WModalDialog, protected Ui::ID_FormStichlistFilter
{
    Q_OBJECT
public:
    explicit __FormStichlistFilter_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
