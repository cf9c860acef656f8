#pragma once

#include "mainwindow/MainCommands.h"
#include "ui_Notizenhorst.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

class CommandTable;
class QAction;
class QMenu;
class QToolBar;
class ElidedLabel;
class ResizeShares;

// Generated base of the main window: the client area from the template "ID_Notizenhorst" (its
// controls are members of the form class uic makes), the menu bar, the five context menus, the
// toolbar and the status bar, and the connections of every command and control event to the
// handlers that Notizenhorst implements.
class Notizenhorst_Base : public QMainWindow, protected Ui::ID_Notizenhorst
{
    Q_OBJECT
public:
    Notizenhorst_Base();
    ~Notizenhorst_Base() override;

    // The action of a menu-bar command (1001...) or a toolbar button (100 + position).
    QAction* CommandAction(int id) const;
    QAction* ToolButtonAction(int id) const { return CommandAction(id); }
    QAction* PopupAction(MainCommands::Popup popup, int id) const;
    QMenu* PopupMenu(MainCommands::Popup popup) const { return popups_.value(popup); }

protected:
    // Builds the window content and connects the events; the start-up follows.
    void SetupWindow();
    virtual void ApplyTabOrder();

    // Handlers. Every command has one worker whatever its origin (menu, toolbar, hot key).
    virtual void OnCommand(int id) = 0;
    virtual void OnPopupCommand(MainCommands::Popup popup, int id) = 0;
    virtual void OnInitMainMenu() = 0;
    virtual void OnInitPopup(MainCommands::Popup popup) = 0;
    // True keeps the window open.
    virtual bool OnCloseQuery() = 0;
    virtual void OnTextSelectionChanged(ExtendedRTB* box) = 0;
    virtual void OnKeywordSelect() = 0;
    virtual void OnLinkClick() = 0;
    virtual void OnLinkActivate() = 0;
    virtual void OnLinkColumnClick(int column) = 0;
    virtual void OnFirstButton() = 0;
    virtual void OnBackButton() = 0;
    virtual void OnNextButton() = 0;
    virtual void OnLastButton() = 0;
    virtual void OnHighlightClick() = 0;
    virtual void OnSplitBarMoved(WSplitBar* bar, int position) = 0;
    virtual void OnResized() = 0;
    // A modeless child's notification (an entry number, or 0: read my request flags) and the
    // window that sent it.
    virtual void OnChildRequest(qint64 value, QObject* sender) = 0;
    // A left click on the attachment label "Verknüpfung(en)".
    virtual void OnAttachmentLabelClick() = 0;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The template's client area; the controls' coordinates are relative to it.
    QWidget* client_ = nullptr;
    // Moves and stretches the client's controls when its size changes.
    ResizeShares* shares_ = nullptr;

    QToolBar* toolb = nullptr;
    // The status bar's panes, three or four.
    QList<ElidedLabel*> statusPanes_;

private:
    void buildMenus();
    void buildToolbar();
    void connectControls();
    void bindFocusKeys();
    void attachPopup(QWidget* control, MainCommands::Popup popup);

    // The menu bar and the toolbar (ids 100 + position) share one table.
    CommandTable* commands_ = nullptr;
    QHash<MainCommands::Popup, CommandTable*> popupCommands_;
    QHash<MainCommands::Popup, QMenu*> popups_;
};
