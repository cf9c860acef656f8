#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormDatinfo.h"

// Generated base of the data-file properties: the controls of "ID_FormDatinfo" and their connections.
class FormDatinfo_Base : public WModalDialog, protected Ui::ID_FormDatinfo
{
    Q_OBJECT
public:
    explicit FormDatinfo_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnDescriptionChanged() = 0;
    virtual void ApplyDescription() = 0;
    virtual void OnOk() = 0;
};
