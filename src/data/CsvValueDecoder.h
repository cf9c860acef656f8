#pragma once

#include "platform/WString.h"

#include <QByteArrayView>

// One CSV value from the file's bytes straight into the string the card index keeps, in one
// pass: decoded (Windows-1252, or UTF-8 already checked as valid), every line break (CR LF, CR,
// LF, and in UTF-8 the paragraph and line separators) as CR LF, and what the code page cannot
// hold, U+0000 too, as "?" (one "?" per character, also beyond the BMP). The same string that
// decoding the whole file, then converting the line breaks, then `Cp1252::storable` give.
class CsvValueDecoder
{
public:
    enum class Encoding {
        Windows1252,
        Utf8,
    };

    [[nodiscard]] static WString decode(QByteArrayView value, Encoding encoding);
};
