#pragma once

#include "platform/widgets/MenuRow.h"

#include <functional>
#include <span>

class CommandTable;
class QMenuBar;
class QString;
class QWidget;

// The set-up of a list window that has a menu bar: the template describes the client area, and
// the menu bar comes on top of it, following the window's width.
class ListWindowFrame
{
public:
    // Runs the steps of WindowTemplate::setUp with `menu` (a child of `form`, already filled)
    // placed above the template's controls.
    static void SetUp(QWidget* form, QWidget* owner, QMenuBar* menu);

    // The ids of the list menus' copy, save and print items, with Ctrl+C, Ctrl+S and Ctrl+P.
    static constexpr int kCopy = 1001;
    static constexpr int kSave = 1003;
    static constexpr int kPrint = 1005;
    // A menu bar for `form` from `rows`, every item calling `handler` with its id; the table
    // addresses the items.
    static CommandTable* BuildMenu(QWidget* form, QMenuBar* menu, std::span<const MenuRow> rows,
                                   const std::function<void(int)>& handler);

    // The window's stored placement in `section` of the settings file; shown maximised when
    // stored so.
    static void RestorePlacement(QWidget* window, const QString& settingsFile, const QString& section);
    // Restores a minimised window, notes whether it is maximised, shows it normal and stores its
    // rectangle and state. A settings file that cannot be written loses only the placement.
    static void SavePlacement(QWidget* window, const QString& settingsFile, const QString& section);
};
