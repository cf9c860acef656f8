/*
 * Builds a 256-entry table for one code page by decoding each byte alone through Qt's stateless
 * converter, and marks the lead bytes of the double-byte pages. The converter is kept for decoding
 * a lead and trail pair. A code page missing from kCodePages, or one Qt has no converter for,
 * copies the Windows-1252 table and marks no lead byte, so isLeadByte is false for every byte.
 */
#include "platform/CodePageDecoder.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace {

struct LeadRange {
    unsigned char from;
    unsigned char to;
};

struct CodePageName {
    int codePage;
    const char* name;    // as Qt's converters know it
    LeadRange leads[2];  // empty ranges (from > to) for a single-byte code page
};

// from is greater than to, so the loop over such a range runs zero times.
constexpr LeadRange kNone{1, 0};

const CodePageName kCodePages[] = {
    {874, "windows-874", {kNone, kNone}},        {932, "windows-932", {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {936, "windows-936", {{0x81, 0xFE}, kNone}}, {949, "windows-949", {{0x81, 0xFE}, kNone}},
    {950, "windows-950", {{0x81, 0xFE}, kNone}}, {1250, "windows-1250", {kNone, kNone}},
    {1251, "windows-1251", {kNone, kNone}},      {1253, "windows-1253", {kNone, kNone}},
    {1254, "windows-1254", {kNone, kNone}},      {1255, "windows-1255", {kNone, kNone}},
    {1256, "windows-1256", {kNone, kNone}},      {1257, "windows-1257", {kNone, kNone}},
    {1258, "windows-1258", {kNone, kNone}},      {10000, "macintosh", {kNone, kNone}},
};

const CodePageName* find(int codePage)
{
    const auto it = std::find_if(std::begin(kCodePages), std::end(kCodePages),
                                 [codePage](const CodePageName& entry) { return entry.codePage == codePage; });
    return it == std::end(kCodePages) ? nullptr : it;
}

// The converters mark bytes they cannot map with U+001A (or leave them out).
char16_t soleCharacter(const QString& decoded)
{
    return decoded.size() == 1 && decoded.front() != u'\x1a' ? decoded.front().unicode()
                                                             : char16_t(QChar::ReplacementCharacter);
}

}  // namespace

CodePageDecoder::CodePageDecoder(int codePage)
{
    const CodePageName* entry = find(codePage);
    // Stateless: each decode call stands alone, so a lead byte left over from one call never joins
    // the next.
    if (entry)
        pairs_ = QStringDecoder(entry->name, QStringConverter::Flag::Stateless);
    if (!entry || !pairs_.isValid()) {
        std::copy_n(Cp1252::table(), 256, table_.begin());
        return;
    }
    for (int byte = 0; byte < 0x80; ++byte)
        table_[byte] = char16_t(byte);
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const char c = char(byte);
        // A byte the converter cannot map on its own becomes U+FFFD through soleCharacter.
        table_[byte] = soleCharacter(pairs_.decode(QByteArrayView(&c, 1)));
    }
    for (const LeadRange& range : entry->leads) {
        for (int byte = range.from; byte <= range.to; ++byte) {
            lead_[byte] = true;
            // A lead byte alone has no character: for 932, the bytes 0x81..0x9F and 0xE0..0xFC all
            // read U+FFFD here.
            table_[byte] = QChar::ReplacementCharacter;
        }
    }
}

bool CodePageDecoder::isKnown(int codePage)
{
    return find(codePage) != nullptr;
}

QString CodePageDecoder::decode(unsigned char lead, unsigned char trail)
{
    const char pair[] = {char(lead), char(trail)};
    QString decoded = pairs_.decode(QByteArrayView(pair, 2));
    // An empty result still yields one character, so the caller always gets text for the pair.
    if (decoded.isEmpty())
        return QString(QChar::ReplacementCharacter);
    decoded.replace(u'\x1a', QChar::ReplacementCharacter);
    return decoded;
}
