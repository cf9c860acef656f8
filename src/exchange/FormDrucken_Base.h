#pragma once

#include "exchange/EntryRangeGroup.h"
#include "platform/widgets/WModalDialog.h"
#include "ui_FormDrucken.h"

// Generated base of the print dialog: the controls of "ID_FormDrucken" and their connections.
class FormDrucken_Base : public WModalDialog, protected Ui::ID_FormDrucken
{
    Q_OBJECT
public:
    explicit FormDrucken_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;
    EntryRangeGroup::Controls RangeControls() const;

    // Handlers
    virtual void OnOption(int option) = 0;
    virtual void OnFont() = 0;
    virtual void OnLayout() = 0;
    virtual void OnCancel() = 0;
    virtual void PrintEntries() = 0;
};
