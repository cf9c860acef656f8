#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormVerweisAnalyse.h"

class CommandTable;
class QMenu;
class QMenuBar;

// Generated base of the reference analysis: the controls of "ID_FormVerweisAnalyse" below the
// menu bar "ID_FormVerweisAnalyse_menu" (Ctrl+E on "Eintrag &editieren"), the list's context menu
// "ID_FormVerweisAnalyse_popup", the placement object and the connections to the handlers.
class FormVerweisAnalyse_Base : public WModelessDialog, protected Ui::ID_FormVerweisAnalyse
{
    Q_OBJECT
public:
    enum MenuItem {
        kEditEntry = 1001,
        kSetBookmark = 1003,
    };
    enum PopupItem {
        kPopupEditEntry = 10000,
        kPopupSetBookmark = 10002,
    };

    explicit FormVerweisAnalyse_Base(QWidget* owner = nullptr);

    QMenuBar* MenuBar() const { return menu_; }
    QAction* MenuAction(int id) const;
    QMenu* PopupMenu() const { return popup_; }
    QAction* PopupAction(int id) const;

protected:
    void SetupWindow() override;
    void resizeEvent(QResizeEvent* event) override;

    // Handlers
    virtual void OnShowEntry() = 0;
    virtual void OnSelect() = 0;
    virtual void OnColumnClick(int column) = 0;
    // A menu bar or context menu item.
    virtual void OnMenuItem(int id) = 0;
    virtual void OnInitMenu() = 0;
    virtual void OnInitPopup() = 0;

    QMenuBar* menu_ = nullptr;
    CommandTable* menuCommands_ = nullptr;
    QMenu* popup_ = nullptr;
    CommandTable* popupCommands_ = nullptr;
    WWindowSettings windowSettings_;

private:
    // Moves the template's client area below the menu bar; the resize shares follow.
    void PlaceBelowMenuBar();
};
