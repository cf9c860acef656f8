#pragma once

#include "lists/ListWindowFrame.h"
#include "platform/widgets/WModalDialog.h"
#include "ui_FormStichliste.h"

class CommandTable;
class QMenuBar;

// Generated base of the keyword list: the controls of "ID_FormStichliste", its menu bar
// "ID_FormStichliste_menu" and the connections of the window's events to the handlers.
class FormStichliste_Base : public WModalDialog, protected Ui::ID_FormStichliste
{
    Q_OBJECT
public:
    // The items of the menu "&Optionen".
    enum MenuItem {
        kCopy = ListWindowFrame::kCopy,
        kSave = ListWindowFrame::kSave,
        kPrint = ListWindowFrame::kPrint,
        kSortAlphabetically = 1008,
        kSortByFrequency = 1009,
    };

    explicit FormStichliste_Base(QWidget* owner = nullptr);

    QMenuBar* MenuBar() const { return menu_; }
    QAction* MenuAction(int id) const;

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnSearchChange() = 0;
    virtual void OnChoose() = 0;
    virtual void OnFilterClick() = 0;
    virtual void OnDeleteClick() = 0;
    virtual void OnListSelect() = 0;
    virtual void OnColumnClick(int column) = 0;
    virtual void OnInitMenu() = 0;
    virtual void OnMenuItem(int id) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QMenuBar* menu_ = nullptr;
    CommandTable* menuCommands_ = nullptr;
};
