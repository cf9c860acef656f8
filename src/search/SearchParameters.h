#pragma once

#include "platform/WString.h"

// One search as the search dialog or a main-window command states it: two term sets, each with
// its field code and options, and whether the second set is switched on.
struct SearchParameters {
    WString searchTerm1;
    qint32 searchField1 = 0;
    bool andLinked1 = true;
    bool wholeWord1 = false;
    bool matchCase1 = false;
    WString searchTerm2;
    qint32 searchField2 = -1;
    bool andLinked2 = true;
    bool wholeWord2 = false;
    bool matchCase2 = false;
    bool extendedSearch = false;

    // The second set takes part only when it is switched on and holds some text.
    bool SecondSetTakesPart() const { return extendedSearch && !searchTerm2.isEmpty(); }
};
