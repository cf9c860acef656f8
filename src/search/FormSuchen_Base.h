#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormSuchen.h"

// Generated base of the search dialog: the controls of "ID_FormSuchen", the two groups of
// option buttons and the connections of the controls to the handlers.
class FormSuchen_Base : public WModalDialog, protected Ui::ID_FormSuchen
{
    Q_OBJECT
public:
    explicit FormSuchen_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnKeywordChooser() = 0;
    virtual void OnFieldSelect() = 0;
    virtual void OnExtend() = 0;
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
