#pragma once

#include "exchange/EntryRangeGroup.h"
#include "platform/widgets/WModalDialog.h"
#include "ui_FormTHExport.h"

// Generated base of the text export: the controls of "ID_FormTHExport" and their connections.
class FormTHExport_Base : public WModalDialog, protected Ui::ID_FormTHExport
{
    Q_OBJECT
public:
    explicit FormTHExport_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;
    EntryRangeGroup::Controls RangeControls() const;

    // Handlers
    virtual void OnOption(int option) = 0;
    virtual void OnRtfClicked() = 0;
    virtual void OnFont() = 0;
    virtual void OnLayout() = 0;
    virtual void OnCancel() = 0;
    virtual void RunTextExport() = 0;
};
