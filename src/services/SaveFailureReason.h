#pragma once

#include "platform/AtomicFile.h"

#include <QString>

// What the user reads of a failed write of the card index's own files, the data file and its
// backup copy: the system's reason, or, where the folder refuses the new file that every save
// writes first, what that means and what to do instead.
class SaveFailureReason
{
public:
    [[nodiscard]] static QString Of(const AtomicFile::Failure& failure);
};
