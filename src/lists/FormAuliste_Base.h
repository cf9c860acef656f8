#pragma once

#include "lists/FormAulisteFDXStruct.h"
#include "platform/widgets/WModalDialog.h"
#include "ui_FormAuliste.h"

// Generated base of the author list: the controls of "ID_FormAuliste", the form's own exchange
// record and the record in use, and the connections of the window's events to the handlers.
class FormAuliste_Base : public WModalDialog, protected Ui::ID_FormAuliste
{
    Q_OBJECT
public:
    explicit FormAuliste_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnSearchChange() = 0;
    virtual void OnListSelect() = 0;
    virtual void OnDoubleClick() = 0;
    virtual void OnOk() = 0;
    virtual void OnDelete() = 0;

    FormAulisteFDXStruct ownRecord_;
    FormAulisteFDXStruct* record_ = &ownRecord_;
};
