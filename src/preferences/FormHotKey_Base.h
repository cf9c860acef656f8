#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormHotKey.h"

#include <QList>

class CommandTable;
class QMenuBar;
class TabForm;

// Generated base of the hot-key dialog: the tab control of "ID_FormHotKey", its five pages and
// the menu bar "ID_FormHotKey_menu_1" with "Alle Hotkeys dieser Registerkarte löschen".
class FormHotKey_Base : public WModalDialog, protected Ui::ID_FormHotKey
{
    Q_OBJECT
public:
    static constexpr int kClearPage = 1001;

    explicit FormHotKey_Base(QWidget* owner = nullptr);

    QMenuBar* MenuBar() const { return menu_; }
    QAction* MenuAction(int id) const;

protected:
    void SetupWindow() override;
    // The page whose tab is selected, or nullptr before the window exists.
    TabForm* CurrentPage() const;

    // Handlers
    virtual void ClearCurrentPageHotkeys() = 0;

    QMenuBar* menu_ = nullptr;
    CommandTable* menuCommands_ = nullptr;
    QList<TabForm*> pages_;
};
