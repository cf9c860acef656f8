#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormEditFWort.h"

// Generated base of the foreign-word editor: the controls of "ID_FormEditFWort" and their
// connections.
class FormEditFWort_Base : public WModalDialog, protected Ui::ID_FormEditFWort
{
    Q_OBJECT
public:
    explicit FormEditFWort_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
};
