#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"

// One result tab: the entries one search found and the terms that found them. The result
// window owns these records; the card index only fixes their layout.
struct Ssearchtabs {
    WArray<long> numbers;    // 1-based entry numbers in the order of the list rows
    WString term1;           // first term set, or a list tab's caption
    WString term2;           // second term set, or the first set of the call that opened the list
    qint32 code1 = 0;        // field code of the first set
    qint32 code2 = -1;       // field code of the second set; -1 when none took part
    bool andLinked = false;  // AND over the first set
};
