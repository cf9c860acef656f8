#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormNotizChange.h"

// Generated base of the file chooser: the controls of "ID_FormNotizChange" (members of the form
// class uic makes) and their connections.
class FormNotizChange_Base : public WModalDialog, protected Ui::ID_FormNotizChange
{
    Q_OBJECT
public:
    explicit FormNotizChange_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOpen() = 0;
    virtual void OnSortChange() = 0;
    // A click or a key in the list changed the selection.
    virtual void OnSelectionChange() = 0;
};
