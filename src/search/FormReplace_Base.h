#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormReplace.h"

// Generated base of search and replace: the controls of "ID_FormReplace", the progress bar in the
// status bar, and the connections to the handlers.
class FormReplace_Base : public WModalDialog, protected Ui::ID_FormReplace
{
    Q_OBJECT
public:
    explicit FormReplace_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnStart() = 0;
};
