#pragma once

#include "platform/WString.h"

class DataFileReader;

// The header of a data file: "Version" with the version text, the description and the count
// (versions 2.4, 2.45, 2.6), or only the count (the oldest layout).
struct DataFileHeader {
    enum class Status {
        Complete,
        Truncated,       // the file ends inside the header: damaged
        UnknownVersion,  // "Version" followed by a version this program cannot read
    };

    // The version this program writes, and the first string of a file in that version.
    static constexpr char16_t kCurrentVersion[] = u"2.6";
    static constexpr char16_t kCurrentHeader[] = u"Version2.6";

    WString versionText = u"0";
    int versionClass = 0;
    bool descriptionRead = false;
    WString description;
    quint32 count = 0;

    int fieldsPerEntry() const { return versionClass == 2 ? 8 : 7; }
    bool isNewFormat() const { return isNewFormatVersion(versionText); }

    [[nodiscard]] Status read(DataFileReader& reader);

    // 1 for "2.4" and "2.45" (seven fields, with description), 2 for "2.6", else 0.
    [[nodiscard]] static int versionClassOf(QStringView version);
    // 2.45 and 2.6 keep attachments separated by ";" and stamps in their own field.
    static bool isNewFormatVersion(QStringView version);

    // Leading decimal digits after optional white space and sign, as "%u" reads them (a "-"
    // wraps around, overflow saturates); 0 without digits.
    [[nodiscard]] static quint32 parseCount(QStringView text);
};
