#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Reads RTF as Windows programs write it: \'hh bytes in the code page of the font in effect
// (its \fcharset, else the document's \ansicpg, else Windows-1252; double-byte pairs too) and
// \uN, character formats (bold, italic, underline, strike-through, colour, font face and size),
// paragraph alignment and indents, bullets, \par, \line and \tab, table rows (nested ones
// too) as paragraphs of tab-separated cells; hidden text and everything else is skipped.
// Any input is safe: nesting deeper than MaxDepth is dropped, bad escapes are ignored, huge
// numbers are clamped and a truncated file gives what it holds. Time and memory grow
// linearly with the input.
class RtfReader
{
public:
    static constexpr int MaxDepth = 256;

    // True when the bytes start (after blanks and line ends) with "{\rtf".
    static bool isRtf(QByteArrayView bytes);
    // Replaces the document's content and default font with the RTF text. False, with the
    // document untouched, when the bytes are not RTF.
    [[nodiscard]] static bool read(QByteArrayView rtf, QTextDocument& document);
    // The text alone, "\n" between paragraphs; a null string when the bytes are not RTF.
    [[nodiscard]] static QString toPlainText(QByteArrayView rtf);
};
