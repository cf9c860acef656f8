#pragma once

#include "platform/widgets/WModalDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormAutor.h"

// Generated base of the quick author input: the controls of "ID_FormAutor", the placement
// object and the connections.
class FormAutor_Base : public WModalDialog, protected Ui::ID_FormAutor
{
    Q_OBJECT
public:
    explicit FormAutor_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnSearchChange() = 0;
    virtual void OnListSelect() = 0;
    virtual void OnAccept() = 0;

    WWindowSettings windowSettings_;
};
