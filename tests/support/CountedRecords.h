#pragma once

#include "services/DataChange.h"

namespace fixtures {

// Stands in for the main window's record of a change: counts what a window records.
struct CountedRecords {
    int count = 0;
    [[nodiscard]] DataChange::Recorder recorder()
    {
        return [this] { ++count; };
    }
};

}  // namespace fixtures
