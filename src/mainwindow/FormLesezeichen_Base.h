#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormLesezeichen.h"

class CommandTable;
class QMenuBar;

// Generated base of the bookmark window: the list of "ID_FormLesezeichen", its menu bar
// "ID_FormLesezeichen_menu" with the Delete key on "Lesezeichen löschen", the placement object,
// and the connections of the window's events to the handlers.
class FormLesezeichen_Base : public WModelessDialog, protected Ui::ID_FormLesezeichen
{
    Q_OBJECT
public:
    // The items of the menu "&Optionen".
    enum MenuItem {
        kToSearchResults = 1001,
        kDeleteBookmark = 1003,
        kDeleteAllBookmarks = 1005,
    };

    explicit FormLesezeichen_Base(QWidget* owner = nullptr);

    QMenuBar* MenuBar() const { return menu_; }
    QAction* MenuAction(int id) const;

protected:
    void SetupWindow() override;
    virtual void ApplyTabOrder() {}
    // The client area: the window below its menu bar.
    QRect ClientRect() const;

    // Handlers
    virtual void OnInitMenu() = 0;
    virtual void OnSelect() = 0;
    virtual void OnResize() = 0;
    // A notification that reached this window (from a window it opened), with its sender.
    virtual void OnUser(qint64 value, QObject* sender) = 0;
    virtual void OnMenuItem(int id) = 0;

    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QMenuBar* menu_ = nullptr;
    CommandTable* menuCommands_ = nullptr;
    WWindowSettings windowSettings_;

private:
    // The selection changed since the last mouse press on the list.
    bool selectedByThisPress_ = false;
    QObject* listViewport_ = nullptr;
};
