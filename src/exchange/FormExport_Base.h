#pragma once

#include "exchange/EntryRangeGroup.h"
#include "platform/widgets/WModalDialog.h"
#include "ui_FormExport.h"

// Generated base of the export range dialog: the controls of "ID_FormExport" and their connections.
class FormExport_Base : public WModalDialog, protected Ui::ID_FormExport
{
    Q_OBJECT
public:
    explicit FormExport_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;
    EntryRangeGroup::Controls RangeControls() const;

    // Handlers
    virtual void OnOption(int option) = 0;
    virtual void OnExportClicked() = 0;
    virtual void OnCancel() = 0;
};
