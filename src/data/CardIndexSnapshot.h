#pragma once

#include "data/SDaten.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <atomic>

class QIODevice;

// What a data file holds: the entries and the description. Taken from the card index it costs no
// copy of the entries (the list is shared until either side changes it), so another thread can
// write it while the user goes on.
struct CardIndexSnapshot {
    WArray<SDaten> entries;
    WString description;

    // Writes the data file's bytes (version 2.6) to `device`. False when a write failed or
    // `stop` was set meanwhile (checked before each entry).
    [[nodiscard]] bool WriteTo(QIODevice& device, const std::atomic<bool>* stop = nullptr) const;
    // Writes the data file through a temporary file; without entries the file is deleted instead.
    // True when the file on disk is what the snapshot holds.
    [[nodiscard]] bool Save(const QString& path, QString* error = nullptr) const;
};
