#pragma once

#include <QString>
#include <QStringDecoder>

#include <array>

// The characters of a Windows code page, as RTF text and fonts declare them: single bytes
// through a table, and for the double-byte code pages (932, 936, 949, 950) pairs of a lead and
// a trail byte. Every code page keeps ASCII; one that Qt cannot decode, or that is not a
// Windows single- or double-byte code page, reads as Windows-1252 (exactly as `Cp1252`).
class CodePageDecoder
{
public:
    static constexpr int Default = 1252;
    // Trail bytes of every double-byte code page lie at or above this byte.
    static constexpr unsigned char MinTrailByte = 0x40;

    explicit CodePageDecoder(int codePage);

    // True for the code pages listed here, which have their own decoding when Qt has a converter.
    static bool isKnown(int codePage);
    bool isLeadByte(unsigned char byte) const { return lead_[byte]; }
    // U+FFFD for a byte the code page leaves undefined; a lead byte alone reads as U+FFFD too.
    char16_t decode(unsigned char byte) const { return table_[byte]; }
    // One character (U+FFFD when the pair is none), or U+FFFD and the trail byte's character.
    [[nodiscard]] QString decode(unsigned char lead, unsigned char trail);

private:
    std::array<char16_t, 256> table_{};
    std::array<bool, 256> lead_{};
    QStringDecoder pairs_;
};
