#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of every file the program shares with Windows. All 256 bytes
// round-trip: the five bytes the code page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map
// to the control characters U+0081 and so on.
class Cp1252
{
public:
    [[nodiscard]] static QString decode(QByteArrayView bytes);
    // The same into `out`, room for `bytes.size()` units (one unit a byte).
    static void decodeInto(char16_t* out, QByteArrayView bytes);
    // Characters the code page cannot hold become "?".
    [[nodiscard]] static QByteArray encode(QStringView text);
    // The same, appended to `out` (for writers that build a whole file in memory).
    static void appendEncoded(QByteArray& out, QStringView text);
    // `text` as one NUL-terminated string of the program's files, appended to `out`: encoded as
    // above, except that a U+0000 is written as "?" (a NUL byte inside would end the string early
    // and shift every later one), then the terminating NUL.
    static void appendNulTerminated(QByteArray& out, QStringView text);
    static bool canEncode(char16_t c);
    // The code page's byte for one character, or -1 when it has none.
    [[nodiscard]] static int byteOf(char16_t c);
    // Text as it may enter the card index: what the code page cannot hold becomes "?"
    // (one "?" per character, also for characters outside the BMP), and so does U+0000, which
    // no string of the program's files can hold; so saving never changes text silently.
    [[nodiscard]] static QString storable(const QString& text);
    // Outside text (CSV import, dropped text files): UTF-8 when valid, else Windows-1252.
    [[nodiscard]] static QString decodeOutside(QByteArrayView bytes);

    // The table behind decode, exposed for hot loops that decode byte by byte.
    static const char16_t* table();

    // --- text files ---
    // `text` as the lines of a text file, appended to `out`: encoded as appendEncoded does,
    // except that every paragraph or line end a document's raw text holds (U+2029, U+2028, LF)
    // becomes CR LF.
    static void appendEncodedLines(QByteArray& out, QStringView text);

    // --- outside text, piece by piece ---
    // For readers of outside text that decode piece by piece what decodeOutside decodes whole.
    // Whether decodeOutside takes `bytes` as UTF-8 (checked in pieces, never decoded whole).
    [[nodiscard]] static bool isUtf8(QByteArrayView bytes);
    // How many bytes decodeOutside leaves out at the start of UTF-8 text: up to two byte-order marks.
    [[nodiscard]] static qsizetype utf8TextStart(QByteArrayView bytes);
};
