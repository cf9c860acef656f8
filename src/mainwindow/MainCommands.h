#pragma once

#include "platform/widgets/MenuRow.h"

#include <QStyle>

#include <span>

// The main window's command tables: the menu bar and the five context menus with their ids and
// texts, the toolbar, and which hot-key slot reaches which command.
namespace MainCommands {

// Rows of "ID_Notizenhorst_menu" in template order.
std::span<const MenuRow> MenuBar();

enum class Popup { Text, Keyword, Author, Remark, Reference };
// Items of a context menu in template order; a gap in the ids is a separator.
std::span<const MenuRow> ContextMenu(Popup popup);

// The buttons of "ID_Notizenhorst_toolb_data"; the positions missing are separators.
std::span<const ToolButtonRow> Toolbar();
// The menu command a toolbar button runs (0 for a separator).
int ToolButtonCommand(int position);
// A picture from the style for a button whose icon the theme lacks.
QStyle::StandardPixmap FallbackIcon(int position);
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
