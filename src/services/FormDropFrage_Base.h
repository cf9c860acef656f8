#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormDropFrage.h"

// Generated base of the question what to do with dropped files: the controls of "ID_FormDropFrage" (members of the form
// class uic makes) and their connections.
class FormDropFrage_Base : public WModalDialog, protected Ui::ID_FormDropFrage
{
    Q_OBJECT
public:
    explicit FormDropFrage_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
