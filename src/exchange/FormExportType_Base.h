#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormExportType.h"

// Generated base of the export format dialog: the controls of "ID_FormExportType" and their connections.
class FormExportType_Base : public WModalDialog, protected Ui::ID_FormExportType
{
    Q_OBJECT
public:
    explicit FormExportType_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnFormatChanged() = 0;
    virtual void ExportEntries() = 0;
    virtual void OnCancel() = 0;
};
