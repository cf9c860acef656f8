#pragma once

#include "platform/widgets/WModalDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormSymbol.h"

// Generated base of the symbol picker: the grid and buttons of "ID_FormSymbol", the placement
// object and the connections. Escape is the cancel button's key; the close box is the window's
// close handler.
class FormSymbol_Base : public WModalDialog, protected Ui::ID_FormSymbol
{
    Q_OBJECT
public:
    explicit FormSymbol_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnGridCreate() = 0;
    virtual void OnGridDoubleClick() = 0;
    virtual void OnInsert() = 0;
    virtual void OnCancel() = 0;

    WWindowSettings windowSettings_;
};
