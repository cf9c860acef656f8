#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"

// What the author list hands back in restricted mode: the selected authors, sorted.
struct FormAulisteFDXStruct {
    WArray<WString> authors;

    // Prepares a record before use.
    void Init() {}
};
