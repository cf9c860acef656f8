#pragma once

#include "platform/WString.h"

#include <array>

// One entry of the card index: eight strings addressed by field number. Copying shares the texts.
struct SDaten {
    enum Field {
        Text = 0,        // free text with format tags, CR LF line ends
        Keywords = 1,    // separated by ","
        Author = 2,      // author or source
        References = 3,  // 0-based indexes of other entries, separated by blanks
        Remark = 4,
        TimeStamps = 5,
        Attachments = 6,  // separated by ";"
        Title = 7,
    };
    static constexpr int kFieldCount = 8;

    std::array<WString, kFieldCount> fields;

    WString& operator[](int field) { return fields[size_t(field)]; }
    const WString& operator[](int field) const { return fields[size_t(field)]; }
    bool operator==(const SDaten&) const = default;
};

// Eight implicitly shared strings move by their pointers: growing an array of entries can move
// the bytes instead of copying record by record.
Q_DECLARE_TYPEINFO(SDaten, Q_RELOCATABLE_TYPE);
