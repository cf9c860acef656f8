#pragma once

#include "platform/widgets/MenuRow.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QStringList>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The command items of one menu bar, context menu or toolbar, addressed by command id as the
// templates number them: menu bars from 1001 (each top-level menu, submenu and separator uses a
// number of the sequence too), context menus from 10000, toolbar buttons from 100 + position.
// A handler bound to an id runs when the item is chosen or its accelerator pressed; every
// choice is also announced through command(id).
class CommandTable : public QObject
{
    Q_OBJECT
public:
    explicit CommandTable(QObject* parent = nullptr);

    // Fills `bar` from the rows.
    void buildMenuBar(QMenuBar* bar, std::span<const MenuRow> rows);
    // A menu bar of a window that is no main window: built from the rows at the window's top
    // (never the desktop's global bar), each item calling `onItem` with its id. The window places it.
    [[nodiscard]] QMenuBar* buildWindowMenuBar(QWidget* window, std::span<const MenuRow> rows,
                                               const std::function<void(int)>& onItem);
    // Fills a context menu from the rows (items, separators, submenus).
    void buildMenu(QMenu* menu, std::span<const MenuRow> rows);
    // Fills `toolbar` with `positions` places: the rows' buttons, separators elsewhere.
    void buildToolBar(QToolBar* toolbar, std::span<const ToolButtonRow> rows, int positions, int firstId = 100);

    // The item with that id, or nullptr.
    QAction* item(int id) const { return items_.value(id); }
    // Binds a handler to the id; false (and nothing bound) when no item has that id.
    [[nodiscard]] bool bind(int id, std::function<void()> handler);
    void setEnabled(int id, bool enabled);
    // Makes the item checkable and sets its check mark (pressed state for toolbar buttons).
    void setChecked(int id, bool checked);
    // Adds a key that chooses the item; the menu shows its name. False without such an item.
    [[nodiscard]] bool addAccelerator(int id, const QKeySequence& key);
    // The same for a hot key as the hot-key file stores it (modifier bits, virtual-key code).
    [[nodiscard]] bool addAccelerator(int id, int hotKeyModifiers, int virtualKey);

    // The item ids that break the numbering rule, for tests of a template: every row but
    // EndSubmenu takes the next number from `firstId` (a menu bar's first Menu row takes 1000,
    // a context menu's first item 10000); a gap after an item stands for left-out separators.
    [[nodiscard]] static QList<int> numberingErrors(std::span<const MenuRow> rows, int firstId);

    // Shows `menu` at the mouse when `control` asks for its context menu. The menu's
    // aboutToShow signal is the place to enable and check its items.
    static void attachContextMenu(QWidget* control, QMenu* menu);

signals:
    void command(int id);

private:
    QAction* addItem(QMenu* menu, const MenuRow& row);
    void fillMenu(QMenu* menu, std::span<const MenuRow> rows, size_t& index, bool topLevel);
    void registerItem(int id, QAction* action);

    QHash<int, QAction*> items_;
};
