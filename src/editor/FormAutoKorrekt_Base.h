#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormAutoKorrekt.h"

// Generated base of the autocorrect editor: the controls of "ID_FormAutoKorrekt" and their
// connections.
class FormAutoKorrekt_Base : public WModalDialog, protected Ui::ID_FormAutoKorrekt
{
    Q_OBJECT
public:
    explicit FormAutoKorrekt_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnTextChange() = 0;
    virtual void OnListClick() = 0;
    virtual void OnAdd() = 0;
    virtual void OnDelete() = 0;
    virtual void OnDone() = 0;
};
