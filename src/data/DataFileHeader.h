#pragma once

#include "platform/WString.h"

class DataFileReader;

// The header of a data file: "Version" with the version text, the description and the count
// (versions 2.4, 2.45, 2.6), or only the count (the oldest layout).
struct DataFileHeader {
    enum class Status {
        Complete,
        Truncated,        // the file ends inside the header: damaged
        UnknownVersion,   // "Version" followed by a version this program cannot read
    };

    WString versionText = u"0";
    int versionClass = 0;
    bool descriptionRead = false;
    WString description;
    quint32 count = 0;

    int fieldsPerEntry() const { return versionClass == 2 ? 8 : 7; }
    // 2.45 and 2.6 keep attachments separated by ";" and stamps in their own field.
    bool isNewFormat() const { return versionText == u"2.45" || versionText == u"2.6"; }

    Status read(DataFileReader& reader);

    // Leading decimal digits after optional white space and sign, as "%u" reads them (a "-"
    // wraps around, overflow saturates); 0 without digits.
    static quint32 parseCount(QStringView text);
};
