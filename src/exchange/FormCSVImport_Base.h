#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormCSVImport.h"

// Generated base of the CSV import wizard: the controls of "ID_FormCSVImport" and their connections.
class FormCSVImport_Base : public WModalDialog, protected Ui::ID_FormCSVImport
{
    Q_OBJECT
public:
    explicit FormCSVImport_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void AnalyseCsvHeader() = 0;
    virtual void StartCsvImport() = 0;
};
