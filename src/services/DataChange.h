#pragma once

#include <functional>

class CardIndexWriter;
class WDaten;
class WSettings;

// A change of the card index the user made. Every change marks the card index modified and asks
// for the backup copy at once: a crash then restores the change instead of undoing it, whichever
// window made it.
class DataChange
{
public:
    // What a window that changes the card index while it stays open calls after each change: the
    // main window's record, so the backup copy holds the change before the window closes. Empty: no
    // record (a window on its own, in tests).
    using Recorder = std::function<void()>;

    // Sets the modified flag and asks `backups` (none: no copy) for the copy of `data`.
    static void Record(const WDaten& data, WSettings& settings, CardIndexWriter* backups);
};
