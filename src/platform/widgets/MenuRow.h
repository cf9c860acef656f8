#pragma once

// One row of a menu template, in template order. In a menu bar, Menu opens a top-level menu
// that runs to the next Menu row; Submenu ... EndSubmenu nests anywhere. Items carry their
// command id; a gap between the ids of two consecutive items also stands for a separator.
enum class MenuRowKind {
    Menu,
    Item,
    Separator,
    Submenu,
    EndSubmenu
};

struct MenuRow {
    MenuRowKind kind;
    int id;                // items only
    const char16_t* text;  // with "&" before the mnemonic; menus, submenus and items
};

// One toolbar button: its position (a separator takes a position too), tool tip and picture
// (a file of the program's resources, ":/icons/toolbar/..."). The button's command id is the
// toolbar's first id plus the position.
struct ToolButtonRow {
    int position;
    const char16_t* toolTip;
    const char* icon;
};
