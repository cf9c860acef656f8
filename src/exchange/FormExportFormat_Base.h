#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormExportFormat.h"

// Generated base of the layout dialog: the controls of "ID_FormExportFormat" and their connections.
class FormExportFormat_Base : public WModalDialog, protected Ui::ID_FormExportFormat
{
    Q_OBJECT
public:
    explicit FormExportFormat_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnCountChanged(int index) = 0;
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
