#pragma once

#include "platform/WString.h"

// One foreign word with its meaning; several meanings are separated by ";".
struct SFremd {
    WString fremdwort;
    WString bedeutung;

    bool operator==(const SFremd&) const = default;
};
