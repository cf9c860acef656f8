#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormStichwahl.h"

// Generated base of the keyword chooser: the controls of "ID_FormStichwahl" and the connections
// of the window's events to the handlers.
class FormStichwahl_Base : public WModalDialog, protected Ui::ID_FormStichwahl
{
    Q_OBJECT
public:
    explicit FormStichwahl_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnSearchChange() = 0;
    virtual void OnFilterClick() = 0;
    virtual void OnEarlyOk() = 0;
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
