#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_Info.h"

// Generated base of the information box: the controls of "ID_Info", the link labels' looks and
// targets, and the call of FillTexts once the controls exist.
class Info_Base : public WModalDialog, protected Ui::ID_Info
{
    Q_OBJECT
public:
    explicit Info_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void FillTexts() = 0;
};
