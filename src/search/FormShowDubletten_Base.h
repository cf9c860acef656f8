#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormShowDubletten.h"

// Generated base of the duplicate pairs window: the controls of "ID_FormShowDubletten" and the
// connections to the handlers; the left list follows the right one's scrolling.
class FormShowDubletten_Base : public WModalDialog, protected Ui::ID_FormShowDubletten
{
    Q_OBJECT
public:
    explicit FormShowDubletten_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    // A row was selected in the list `side` (0 left, 1 right).
    virtual void OnSelect(int side) = 0;
    virtual void OnDelete(int side) = 0;
    virtual void OnDeleteAll(int side) = 0;
};
