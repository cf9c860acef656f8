#pragma once

#include "platform/WString.h"

// One shorthand record: an abbreviation and the text it stands for (CR LF line ends). The links
// are kept by the owning WSteno, in file order.
struct SSteno {
    WString kuerzel;
    WString langform;
    SSteno* next = nullptr;
    SSteno* previous = nullptr;
};
