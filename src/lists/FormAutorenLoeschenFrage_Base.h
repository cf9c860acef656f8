#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormAutorenLoeschenFrage.h"

// Generated base of the author list's delete question: the controls of
// "ID_FormAutorenLoeschenFrage" and their connections.
class FormAutorenLoeschenFrage_Base : public WModalDialog, protected Ui::ID_FormAutorenLoeschenFrage
{
    Q_OBJECT
public:
    explicit FormAutorenLoeschenFrage_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
