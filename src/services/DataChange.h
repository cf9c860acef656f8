#pragma once

class CardIndexWriter;
class WDaten;
class WSettings;

// A change of the card index the user made. Every change marks the card index modified and asks
// for the backup copy at once: a crash then restores the change instead of undoing it, whichever
// window made it.
class DataChange
{
public:
    // Sets the modified flag and asks `backups` (none: no copy) for the copy of `data`.
    static void Record(const WDaten& data, WSettings& settings, CardIndexWriter* backups);
};
