#pragma once

#include "lists/ListWindowFrame.h"
#include "platform/widgets/WModalDialog.h"
#include "ui_FormLitListe.h"

class CommandTable;
class QMenuBar;

// Generated base of the literature list: the controls of "ID_FormLitListe", its menu bar
// "ID_FormLitListe_menu" and the connections to the handlers.
class FormLitListe_Base : public WModalDialog, protected Ui::ID_FormLitListe
{
    Q_OBJECT
public:
    // The items of the menu "&Optionen".
    enum MenuItem {
        kCopy = ListWindowFrame::kCopy,
        kSave = ListWindowFrame::kSave,
        kPrint = ListWindowFrame::kPrint,
    };

    explicit FormLitListe_Base(QWidget* owner = nullptr);

    QMenuBar* MenuBar() const { return menu_; }

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnMenuItem(int id) = 0;

    QMenuBar* menu_ = nullptr;
    CommandTable* menuCommands_ = nullptr;
};
