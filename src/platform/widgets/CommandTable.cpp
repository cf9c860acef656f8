/*
 * Turns row tables into menu bars, context menus and toolbars whose QActions are looked up by
 * command id, then lets callers bind handlers, enable, check and add keys by id. Menu building
 * runs through fillMenu, which recurses for submenus while sharing one row index with its caller.
 * Every item goes through registerItem, which stores it in items_ and connects it to command(id).
 * The id calls find an action only after a build has registered that id; a repeated id replaces
 * the earlier action.
 */
#include "platform/widgets/CommandTable.h"

#include "platform/VirtualKeys.h"
#include "platform/widgets/WindowTemplate.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

CommandTable::CommandTable(QObject* parent) : QObject(parent) {}

void CommandTable::buildMenuBar(QMenuBar* bar, std::span<const MenuRow> rows)
{
    // Shared with fillMenu, which stops on the next Menu row without consuming it, so this loop
    // takes that row as the next menu; rows before the first Menu row are skipped.
    size_t index = 0;
    while (index < rows.size()) {
        const MenuRow& row = rows[index++];
        if (row.kind != MenuRowKind::Menu)
            continue;  // rows outside a top-level menu have no place in a menu bar
        QMenu* menu = bar->addMenu(QString::fromUtf16(row.text));
        fillMenu(menu, rows, index, true);
    }
}

QMenuBar* CommandTable::buildWindowMenuBar(QWidget* window, std::span<const MenuRow> rows,
                                           const std::function<void(int)>& onItem)
{
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    buildMenuBar(bar, rows);
    for (const MenuRow& row : rows)
        if (row.kind == MenuRowKind::Item)
            (void)bind(row.id, [onItem, id = row.id] { onItem(id); });  // every item row made an item
    return bar;
}

void CommandTable::buildMenu(QMenu* menu, std::span<const MenuRow> rows)
{
    size_t index = 0;
    fillMenu(menu, rows, index, true);
}

void CommandTable::fillMenu(QMenu* menu, std::span<const MenuRow> rows, size_t& index, bool topLevel)
{
    // Zero means no item yet, or a separator or submenu just ended, so no gap separator is added.
    int lastItemId = 0;
    while (index < rows.size()) {
        const MenuRow& row = rows[index];
        // A nested call instead consumes a Menu or EndSubmenu row and returns; at top level a
        // stray EndSubmenu is consumed and ignored.
        if (row.kind == MenuRowKind::Menu && topLevel)
            return;  // the next top-level menu begins
        ++index;
        switch (row.kind) {
        case MenuRowKind::Menu:
        case MenuRowKind::EndSubmenu:
            if (!topLevel)
                return;
            break;
        case MenuRowKind::Separator:
            menu->addSeparator();
            lastItemId = 0;
            break;
        case MenuRowKind::Submenu:
            fillMenu(menu->addMenu(QString::fromUtf16(row.text)), rows, index, false);
            lastItemId = 0;
            break;
        case MenuRowKind::Item:
            // A gap in ids stands for a left-out separator: item 1005 followed by item 1007 gets a
            // separator between them.
            if (lastItemId != 0 && row.id > lastItemId + 1)
                menu->addSeparator();
            addItem(menu, row);
            lastItemId = row.id;
            break;
        }
    }
}

QAction* CommandTable::addItem(QMenu* menu, const MenuRow& row)
{
    QAction* action = menu->addAction(QString::fromUtf16(row.text));
    registerItem(row.id, action);
    return action;
}

void CommandTable::buildToolBar(QToolBar* toolbar, std::span<const ToolButtonRow> rows, int positions, int firstId)
{
    // Positions at or beyond `positions` are never shown, and if two rows share a position the
    // later row wins.
    for (int position = 0; position < positions; ++position) {
        const ToolButtonRow* button = nullptr;
        for (const ToolButtonRow& row : rows)
            if (row.position == position)
                button = &row;
        if (button == nullptr) {
            toolbar->addSeparator();
            continue;
        }
        const QString tip = QString::fromUtf16(button->toolTip);
        QAction* action = toolbar->addAction(WindowTemplate::resourceIcon(QString::fromLatin1(button->icon)), tip);
        action->setToolTip(tip);
        // The id is firstId plus position: position 3 with the default 100 gives 103.
        registerItem(firstId + position, action);
    }
}

void CommandTable::registerItem(int id, QAction* action)
{
    action->setData(id);
    items_.insert(id, action);
    // bind adds a second connection to the same signal, so a chosen item both emits command(id)
    // and runs its handler, in that order.
    connect(action, &QAction::triggered, this, [this, id] { emit command(id); });
}

bool CommandTable::bind(int id, std::function<void()> handler)
{
    QAction* action = item(id);
    if (action == nullptr)
        return false;
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return true;
}

void CommandTable::setEnabled(int id, bool enabled)
{
    if (QAction* action = item(id))
        action->setEnabled(enabled);
}

void CommandTable::setChecked(int id, bool checked)
{
    if (QAction* action = item(id)) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

bool CommandTable::addAccelerator(int id, const QKeySequence& key)
{
    QAction* action = item(id);
    if (action == nullptr || key.isEmpty())
        return false;
    // A key the item already has is not added twice, and the call still returns true.
    QList<QKeySequence> keys = action->shortcuts();
    if (!keys.contains(key))
        keys.append(key);
    action->setShortcuts(keys);
    return true;
}

bool CommandTable::addAccelerator(int id, int hotKeyModifiers, int virtualKey)
{
    const QKeyCombination key = VirtualKeys::toQt(hotKeyModifiers, virtualKey);
    // A hot key with no Qt equivalent adds nothing.
    if (key.key() == Qt::Key_unknown)
        return false;
    return addAccelerator(id, QKeySequence(key));
}

QList<int> CommandTable::numberingErrors(std::span<const MenuRow> rows, int firstId)
{
    QList<int> errors;
    int next = firstId;
    bool previousWasItem = false;
    // Trace from 1000: Menu takes 1000, items 1001 and 1004 pass (the jump follows an item), but
    // item 1003 next is reported because 1005 was expected.
    for (const MenuRow& row : rows) {
        if (row.kind == MenuRowKind::EndSubmenu)
            continue;
        if (row.kind != MenuRowKind::Item) {
            ++next;
            previousWasItem = false;
            continue;
        }
        // After an item, a gap stands for separators that the table leaves out.
        const bool gapForSeparators = previousWasItem && row.id > next;
        if (row.id != next && !gapForSeparators)
            errors.append(row.id);
        next = row.id + 1;
        previousWasItem = true;
    }
    return errors;
}

void CommandTable::attachContextMenu(QWidget* control, QMenu* menu)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the popup stops once the menu is destroyed.
    connect(control, &QWidget::customContextMenuRequested, menu,
            [control, menu](const QPoint& position) { menu->popup(control->mapToGlobal(position)); });
}
