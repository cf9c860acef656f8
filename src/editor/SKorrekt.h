#pragma once

#include "platform/WString.h"

// One autocorrect rule. The wrong form may hold the wildcard "*"; the right form is inserted
// exactly as stored.
struct SKorrekt {
    WString falsch;
    WString richtig;

    bool operator==(const SKorrekt&) const = default;
};
