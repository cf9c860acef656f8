#pragma once

#include "mainwindow/MainCommands.h"

#include <QHash>

// Which commands the size of the card index allows: menu commands and toolbar buttons enabled or
// not. Commands it does not name keep their state.
struct CommandStates {
    unsigned entryCount = 0;
    bool modified = false;
    bool hasBookmarks = false;
    bool canGoBack = false;
    bool canGoForward = false;
    bool hasReferences = false;
    // The result window is open (perhaps minimised or hidden with its remembered results).
    bool hasResultWindow = false;

    struct Enabling {
        QHash<MainCommands::MainCommand, bool> commands;
        QHash<MainCommands::ToolButton, bool> buttons;
    };
    [[nodiscard]] Enabling Compute() const;
    // The picture buttons follow the toolbar's "more than one entry" rows.
    bool PagingEnabled() const { return entryCount > 1; }
};
