#pragma once

#include <QHash>

// Which commands the size of the card index allows: menu ids (1001...) and toolbar button ids
// (100 + position) enabled or not. Commands it does not name keep their state.
struct CommandStates {
    unsigned entryCount = 0;
    bool modified = false;
    bool hasBookmarks = false;
    bool canGoBack = false;
    bool canGoForward = false;
    bool hasReferences = false;

    [[nodiscard]] QHash<int, bool> Compute() const;
    // The picture buttons follow the toolbar's "more than one entry" rows.
    bool PagingEnabled() const { return entryCount > 1; }
};
