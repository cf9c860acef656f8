#pragma once

#include <QString>

#include <span>

// The main window's command tables: the menu bar and the five context menus with their ids and
// texts, the toolbar, and which hot-key slot reaches which command.
namespace MainCommands {

enum class RowKind { Menu, Item, Separator, Submenu, EndSubmenu };

struct MenuRow {
    RowKind kind;
    int id;
    const char16_t* text;
};

struct ToolButton {
    int position;  // the button's id is 100 + position
    int command;   // the menu command it runs
    const char16_t* toolTip;
    const char* icon;  // freedesktop icon name
};

// Rows of "ID_Notizenhorst_menu" in template order.
std::span<const MenuRow> MenuBar();

enum class Popup { Text, Keyword, Author, Remark, Reference };
// Items of a context menu in template order; a gap in the ids is a separator.
std::span<const MenuRow> ContextMenu(Popup popup);

// The buttons of "ID_Notizenhorst_toolb_data"; the positions missing are separators.
std::span<const ToolButton> Toolbar();
constexpr int kToolbarPositions = 30;
constexpr int ToolButtonId(int position) { return 100 + position; }

struct HotKeyRow {
    int slot;  // -1 for the two fixed keys
    int command;
    int fixedVirtualKey;  // with Alt, for the fixed rows
};
// The accelerator rows in the order they are added.
std::span<const HotKeyRow> HotKeys();

}  // namespace MainCommands
