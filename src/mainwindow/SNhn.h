#pragma once

#include "platform/WString.h"

// One data file the chooser found. Its last-write minute stamp and size are read once, when it is
// found, so sorting never goes back to the disk.
struct SNhn {
    WString name;  // the file name without folder and extension, as the list shows it
    QString path;
    qint64 stamp = 0;
    qint64 size = 0;
};
