#pragma once

#include "platform/AtomicFile.h"

#include <QString>

// What the user reads of a failed write of the card index's own files, the data file, its backup
// copy and its bookmarks: the system's reason, or, where the folder refuses the new file that every
// save writes first (or the removal of a file that a save of nothing removes), what that means and
// what to do instead.
class SaveFailureReason
{
public:
    [[nodiscard]] static QString Of(const AtomicFile::Failure& failure);
};
