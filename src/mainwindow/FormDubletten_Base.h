#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormDubletten.h"

// Generated base of the duplicate question: the controls of "ID_FormDubletten" (members of the form class uic makes)
// and their connections.
class FormDubletten_Base : public WModalDialog, protected Ui::ID_FormDubletten
{
    Q_OBJECT
public:
    explicit FormDubletten_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnAllowDuplicates() = 0;
    virtual void OnFilterDuplicates() = 0;
};
