#pragma once

#include "platform/WString.h"

#include <optional>

class DataFileReader;

// The header of a data file: "Version" with the version text, the description and the count
// (versions 2.4, 2.45, 2.6), or only the count (the oldest layout). A file without a byte is an
// empty card index without a description.
struct DataFileHeader {
    enum class Status {
        Complete,
        NotACardIndex,   // no count where one belongs, or a bare count without its NUL
        UnknownVersion,  // "Version" followed by a version this program cannot read
        CutOff,          // a version header this program reads, but the file ends inside the header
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
    // A header naming a version this program reads: the file was written as a card index. A bare
    // count (the oldest layout) vouches for nothing until an entry follows it.
    bool hasVersionHeader() const { return versionClass != 0; }
    bool isNewFormat() const { return isNewFormatVersion(versionText); }

    [[nodiscard]] Status read(DataFileReader& reader);

    // 1 for "2.4" and "2.45" (seven fields, with description), 2 for "2.6", else 0.
    [[nodiscard]] static int versionClassOf(QStringView version);
    // 2.45 and 2.6 keep attachments separated by ";" and stamps in their own field.
    static bool isNewFormatVersion(QStringView version);

    // Whether the file at `path` is a card index as the reader takes it: its header names a
    // version (this program's or another's, cut off after it or not), or it is the oldest layout's
    // bare count followed by a whole entry, which the load keeps, and by nothing after the count's
    // last entry. An empty file or a bare count of nothing holds nothing that a write could lose.
    // Only a regular file is read: a pipe of that name would never answer. A first string longer than
    // any a card index begins with (a few KiB) means no card index, and the rest is not read.
    // `countedLayout` false leaves the bare count out: the saved results begin with one too.
    [[nodiscard]] static bool FileHoldsCardIndex(const QString& path, bool countedLayout = true);

    // The count as "%u" writes it: decimal digits only (overflow saturates); nothing for any
    // other text, which no writer of a card index ever wrote there.
    [[nodiscard]] static std::optional<quint32> parseCount(QStringView text);

private:
    [[nodiscard]] Status takeCount(QStringView text);
};
