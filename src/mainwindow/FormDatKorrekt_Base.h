#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormDatKorrekt.h"

// Generated base of the file-correction question: the controls of "ID_FormDatKorrekt" (members of the form class uic
// makes) and their connections.
class FormDatKorrekt_Base : public WModalDialog, protected Ui::ID_FormDatKorrekt
{
    Q_OBJECT
public:
    explicit FormDatKorrekt_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
};
