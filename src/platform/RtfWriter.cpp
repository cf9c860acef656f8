/*
 * Builds RTF bytes from a QTextDocument or a FragmentText against a base character state taken
 * from a default font. Each run is written only as its differences from that base, inside its own
 * group, and fonts and colours get numbers as runs first need them, so the header with both tables
 * is built after the body and put in front of it. Work can also go in parts: CollectTables fills
 * the tables ahead, Head writes the header and base state, each Body or AppendBody returns further
 * paragraphs, and Tail closes the document. Bytes go into body_ through room and endRoom, while
 * needsDelimiter_ records whether the last bytes were a control word that needs a blank before the
 * next text.
 */
#include "platform/RtfWriter.h"

#include "platform/Cp1252.h"
#include "platform/FragmentText.h"
#include "platform/RichEdit.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// A new document's indent width, which the export never changes.
constexpr qreal kDefaultIndentWidth = 40;
// The bullet as the code page writes it, for the paragraph number text.
constexpr const char* kBulletGroups = "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";

int halfPointsOf(qreal points)
{
    // Rounds to half points and clamps as the reader does; 10.5 points gives 21, and a size of 0
    // or less, as QFont gives for a pixel-sized font, becomes 24.
    return points > 0 ? std::clamp(qRound(points * 2), 2, 3276) : 24;
}

int twipsOf(qreal units)
{
    // Rounded to whole twips.
    return qRound(units * RichEdit::TwipsPerUnit);
}

// Printable ASCII that RTF takes as it is.
bool isPlainAscii(char16_t c)
{
    // Backslash and braces are left out because RTF escapes them.
    return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}';
}

#if defined(__SSE2__)
// How many of the eight characters at `chars` lead as printable ASCII that needs no escape.
int leadingPlainAscii(const char16_t* chars)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
    // c - 0x20 (wrapping) above 0x5E: a control character or beyond ASCII.
    const __m128i outside = _mm_subs_epu16(_mm_sub_epi16(block, _mm_set1_epi16(0x20)), _mm_set1_epi16(0x5E));
    const __m128i escaped = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(block, _mm_set1_epi16('\\')), _mm_cmpeq_epi16(block, _mm_set1_epi16('{'))),
        _mm_cmpeq_epi16(block, _mm_set1_epi16('}')));
    // All ones in each lane that is in range and needs no escape.
    const __m128i plain = _mm_andnot_si128(escaped, _mm_cmpeq_epi16(outside, _mm_setzero_si128()));
    // movemask gives two bits per 16-bit lane, so the low run of ones halved is the count: five
    // plain characters then '{' give ten ones and 5.
    return std::countr_one(unsigned(_mm_movemask_epi8(plain))) / 2;
}
#endif

// The most bytes one character becomes: "\u-32768?".
constexpr qsizetype kMostBytesPerCharacter = 9;

// Copies a NUL-terminated string without its terminator and returns the new end; the caller must
// have reserved the room.
char* put(char* out, const char* text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

// One character as RTF text: printable ASCII as it is, the code page's other characters as
// \'hh, everything else as \uN (a signed 16-bit number) with "?" for readers without Unicode.
// Writes at most kMostBytesPerCharacter bytes.
char* putEscaped(char* out, char16_t c)
{
    // Printable ASCII; braces and backslash get a backslash before them.
    if (c >= 0x20 && c < 0x7F) {
        if (c == u'\\' || c == u'{' || c == u'}')
            *out++ = '\\';
        *out++ = char(c);
        return out;
    }
    // Latin-1's letters are the code page's bytes.
    if (const int byte = c >= 0xA0 && c <= 0xFF ? int(c) : Cp1252::byteOf(c); byte >= 0) {
        *out++ = '\\';
        *out++ = '\'';
        *out++ = kHexDigits[byte >> 4];
        *out++ = kHexDigits[byte & 0xF];
        return out;
    }
    out = put(out, "\\u");
    int value = qint16(c);
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    // Five digits hold 32768, the largest magnitude.
    char digits[5];
    int count = 0;
    // Digits come out lowest first and are copied back in reverse.
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        *out++ = digits[--count];
    *out++ = '?';
    return out;
}

void appendEscaped(QByteArray& out, char16_t c)
{
    char buffer[kMostBytesPerCharacter];
    // A stack buffer sized for the longest form, appended by the length actually written.
    out.append(buffer, putEscaped(buffer, c) - buffer);
}

// A font name; ";" would end it in the font table.
void appendFontName(QByteArray& out, QStringView name)
{
    for (QChar c : name) {
        if (c == u';')
            out += "\\'3b";
        else
            appendEscaped(out, c.unicode());
    }
}

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& document)
{
    // A fresh writer per call, so the tables start with only the base family as font 0.
    return RtfWriter(document.defaultFont()).run(document);
}

QByteArray RtfWriter::write(const FragmentText& text, const QFont& defaultFont)
{
    return RtfWriter(defaultFont).run(text);
}

RtfWriter::RtfWriter(const QFont& font)
{
    base_.family = font.family();
    base_.halfPoints = halfPointsOf(font.pointSizeF());
    // Demibold and heavier count as bold, as in stateOf.
    base_.bold = font.weight() >= QFont::DemiBold;
    base_.italic = font.italic();
    base_.underline = font.underline();
    base_.strikeOut = font.strikeOut();
    // The base family is font 0, which \deff0 and writeBaseState's \f0 name.
    fonts_.append(base_.family);
}

template <class Part>
QByteArray RtfWriter::run(const Part& document)
{
    writeBaseState();
    writeBlocks(document, true);
    // Closes the group the header opens.
    body_ += "}\r\n";

    // The tables are complete only after the body.
    QByteArray rtf;
    writeHeader(rtf);
    return rtf + body_;
}

void RtfWriter::CollectTables(const QTextDocument& part)
{
    // The indexes as writing the body hands them out, in the same order.
    for (QTextBlock block = part.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                collectState(fragment.charFormat());
        }
    }
}

void RtfWriter::CollectTables(const FragmentText& part)
{
    int previous = -1;
    for (const FragmentText::Fragment& fragment : part.Fragments()) {
        // A neighbour of the same format adds nothing.
        if (!fragment.separator && fragment.format != previous)
            collectState(stateIn(part, fragment.format));
        // A paragraph break resets the neighbour, matching writeBlocks, which starts a new run
        // after each break.
        previous = fragment.separator ? -1 : fragment.format;
    }
}

void RtfWriter::collectState(const QTextCharFormat& format)
{
    collectState(stateOf(format));
}

void RtfWriter::collectState(const CharState& state)
{
    // Runs in the base state are written without a group and need no table entry.
    if (state == base_)
        return;
    if (state.family != base_.family)
        (void)fontIndex(state.family);  // only the table entry is wanted here
    // Only a valid colour: an invalid one writes no \cf.
    if (state.color.isValid())
        (void)colorIndex(state.color);
}

// Writes the header from the tables as they stand, so every font and colour the parts use must be
// collected first; the base state goes into body_ and is moved into the result, leaving body_
// empty.
QByteArray RtfWriter::Head()
{
    QByteArray head;
    writeHeader(head);
    writeBaseState();
    head += body_;
    body_.clear();
    return head;
}

// Writes the part's paragraphs and hands back just their bytes, leaving body_ empty for the next
// part.
QByteArray RtfWriter::Body(const QTextDocument& part, bool last)
{
    writeBlocks(part, last);
    QByteArray bytes;
    bytes.swap(body_);
    return bytes;
}

QByteArray RtfWriter::Body(const FragmentText& part, bool last)
{
    writeBlocks(part, last);
    QByteArray bytes;
    bytes.swap(body_);
    return bytes;
}

void RtfWriter::AppendBody(const FragmentText& part, bool last, QByteArray& out)
{
    // Swapping lets writeBlocks append straight to the caller's buffer, keeping its bytes and
    // capacity, and leaves body_ as it was.
    body_.swap(out);
    writeBlocks(part, last);
    body_.swap(out);
}

bool RtfWriter::WouldCollect(const QTextCharFormat& format) const
{
    const CharState state = stateOf(format);
    // True when the format needs a font or colour the tables lack; the colour is compared as
    // opaque RGB, as colorIndex stores it.
    return (state.family != base_.family && !fonts_.contains(state.family))
           || (state.color.isValid()
               && !colors_.contains(QColor(state.color.red(), state.color.green(), state.color.blue())));
}

QByteArray RtfWriter::Tail()
{
    // The same closing as run() writes after the body.
    return QByteArrayLiteral("}\r\n");
}

void RtfWriter::writeBlocks(const QTextDocument& document, bool last)
{
    const QTextBlock lastBlock = document.lastBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The empty last paragraph of a part is the next part's first.
        if (!last && block == lastBlock)
            break;
        startParagraph();
        const QTextList* list = block.textList();
        const QTextListFormat listFormat = list ? list->format() : QTextListFormat();
        // List paragraphs are indented by the list's level times the document's indent width.
        writeParagraphFormat(block.blockFormat(), list ? &listFormat : nullptr, document.indentWidth());
        writeParagraph(block);
        // Every later paragraph starts with \par from startParagraph, also across parts, since the
        // flag persists.
        paragraphWritten_ = true;
    }
}

void RtfWriter::writeBlocks(const FragmentText& text, bool last)
{
    const QList<FragmentText::Block>& blocks = text.Blocks();
    const QList<FragmentText::Fragment>& fragments = text.Fragments();
    // fragment and position move together through the fragments and the text; each separator
    // stands for one character, the paragraph break.
    qsizetype fragment = 0;
    qsizetype position = 0;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        if (!last && b == blocks.size() - 1)
            break;
        startParagraph();
        const int list = blocks.at(b).list;
        if (list >= 0)
            writeParagraphFormat(blocks.at(b).format, &text.Lists().at(list), kDefaultIndentWidth);
        else
            writeKnownParagraphFormat(blocks.at(b).format);
        // Neighbours of one format are one run, as QTextBlock::iterator hands them out.
        while (fragment < fragments.size() && !fragments.at(fragment).separator) {
            const int format = fragments.at(fragment).format;
            const qsizetype start = position;
            for (; fragment < fragments.size() && !fragments.at(fragment).separator
                   && fragments.at(fragment).format == format;
                 ++fragment)
                position += fragments.at(fragment).length;
            // knownIn caches each format's state and group opening by its index.
            writeKnownRun(QStringView(text.Text()).mid(start, position - start), knownIn(text, format));
        }
        // Steps over the separator ending this paragraph; the last paragraph may have none.
        if (fragment < fragments.size()) {
            ++fragment;  // the paragraph break
            ++position;
        }
        paragraphWritten_ = true;
    }
}

void RtfWriter::startParagraph()
{
    if (paragraphWritten_) {
        // "\par\r\n" is six bytes; room takes eight and endRoom cuts back.
        char* out = room(8);
        out = put(out, "\\par\r\n");
        endRoom(out);
        needsDelimiter_ = true;
    }
}

void RtfWriter::writeBaseState()
{
    // The base state first, so a reader takes it as the text's own font.
    writeControl("plain");
    // \f0 is the base family, first in the font table.
    writeControl("f", 0);
    writeControl("fs", base_.halfPoints);
    if (base_.bold)
        writeControl("b");
    if (base_.italic)
        writeControl("i");
    if (base_.underline)
        writeControl("ul");
    if (base_.strikeOut)
        writeControl("strike");
}

void RtfWriter::writeHeader(QByteArray& header) const
{
    // \deff0 makes font 0, the base family, the default font.
    header += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        header += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendFontName(header, fonts_.at(i));
        header += ";}";
    }
    // The ';' right after \colortbl is entry 0, the automatic colour, so colors_[i] is \cf(i + 1).
    header += "}\r\n{\\colortbl ;";
    for (const QColor& color : colors_) {
        header += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) + "\\blue"
                  + QByteArray::number(color.blue()) + ';';
    }
    header += "}\r\n\\viewkind4\\uc1";
}

void RtfWriter::writeParagraph(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid())
            writeRun(fragment.text(), stateOf(fragment.charFormat()));
    }
}

void RtfWriter::writeParagraphFormat(const QTextBlockFormat& format, const QTextListFormat* list, qreal indentWidth)
{
    // \pard first, so no earlier paragraph's format carries over.
    writeControl("pard");
    // Only the horizontal part counts; left alignment is the default and writes nothing.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        writeControl("qc");
    else if (alignment & Qt::AlignRight)
        writeControl("qr");
    else if (alignment & Qt::AlignJustify)
        writeControl("qj");
    qreal left = format.leftMargin();
    if (list)
        left += list->indent() * indentWidth;
    // Zero writes nothing; a level-one list with no margin gives twipsOf(1 * 40) with the default
    // width.
    if (const int twips = twipsOf(left))
        writeControl("li", twips);
    if (const int twips = twipsOf(format.rightMargin()))
        writeControl("ri", twips);
    if (const int twips = twipsOf(format.textIndent()))
        writeControl("fi", twips);
    if (list) {
        // The bullet groups end in '}', so the text needs no blank before it.
        body_ += kBulletGroups;
        needsDelimiter_ = false;
    }
}

void RtfWriter::writeRun(QStringView text, const CharState& state)
{
    // Base-state text goes straight into the paragraph; any other run is a group, so its settings
    // end at the '}'.
    if (state == base_) {
        writeText(text);
        return;
    }
    endRoom(put(room(1), "{"));
    needsDelimiter_ = false;
    writeDifferences(state);
    writeText(text);
    endRoom(put(room(1), "}"));
    needsDelimiter_ = false;
}

void RtfWriter::writeKnownRun(QStringView text, KnownState& known)
{
    if (known.base) {
        writeText(text);
        return;
    }
    // The group's start is the same bytes every time: the indexes it names never change.
    if (known.opening.isEmpty()) {
        // The opening is written into an empty body_ swapped in, then moved into known.opening and
        // the real body put back.
        QByteArray body;
        body.swap(body_);
        body_ += '{';
        writeDifferences(known.state);
        known.opening.swap(body_);
        body_.swap(body);
    }
    body_ += known.opening;
    needsDelimiter_ = true;  // a group's start ends in a control word
    writeText(text);
    endRoom(put(room(1), "}"));
    needsDelimiter_ = false;
}

void RtfWriter::writeKnownParagraphFormat(const QTextBlockFormat& format)
{
    // Bytes are cached for the last format only; a change writes them anew in the same swapped way
    // as a run's opening.
    if (!knownParagraph_.valid || !(knownParagraph_.format == format)) {
        QByteArray body;
        body.swap(body_);
        writeParagraphFormat(format, nullptr, kDefaultIndentWidth);
        knownParagraph_.bytes.swap(body_);
        body_.swap(body);
        knownParagraph_.format = format;
        knownParagraph_.valid = true;
    }
    body_ += knownParagraph_.bytes;
    needsDelimiter_ = true;  // it ends in a control word
}

void RtfWriter::writeDifferences(const CharState& state)
{
    if (state.family != base_.family)
        writeControl("f", fontIndex(state.family));
    if (state.halfPoints != base_.halfPoints)
        writeControl("fs", state.halfPoints);
    // Off switches are written too, since the base may have them on: \b0 inside a bold document.
    if (state.bold != base_.bold)
        state.bold ? writeControl("b") : writeControl("b", 0);
    if (state.italic != base_.italic)
        state.italic ? writeControl("i") : writeControl("i", 0);
    if (state.underline != base_.underline)
        state.underline ? writeControl("ul") : writeControl("ulnone");
    if (state.strikeOut != base_.strikeOut)
        state.strikeOut ? writeControl("strike") : writeControl("strike", 0);
    // Any valid colour gets a \cf, added to the table if new.
    if (state.color.isValid())
        writeControl("cf", colorIndex(state.color));
}

RtfWriter::CharState RtfWriter::stateOf(const QTextCharFormat& format) const
{
    // Starts from the base, so anything the format does not set keeps the base's value.
    CharState state = base_;
    // Only the first listed family counts; an empty list or name keeps the base family.
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        state.family = families.first();
    if (format.hasProperty(QTextFormat::FontPointSize))
        state.halfPoints = halfPointsOf(format.fontPointSize());
    if (format.hasProperty(QTextFormat::FontWeight))
        state.bold = format.fontWeight() >= QFont::DemiBold;
    if (format.hasProperty(QTextFormat::FontItalic))
        state.italic = format.fontItalic();
    // Either underline property lets fontUnderline decide.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        state.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        state.strikeOut = format.fontStrikeOut();
    // A brush without a style gives no colour; the colour is kept as RGB.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        state.color = format.foreground().color().toRgb();
    return state;
}

const RtfWriter::CharState& RtfWriter::stateIn(const FragmentText& text, int format)
{
    return knownIn(text, format).state;
}

RtfWriter::KnownState& RtfWriter::knownIn(const FragmentText& text, int format)
{
    // A text reused entry after entry keeps its formats at their indexes; a format found
    // changed at an index is worked out anew.
    const QTextCharFormat& charFormat = text.Formats().at(format);
    // Grows the cache to reach the index.
    if (format >= knownStates_.size())
        knownStates_.resize(format + 1);
    KnownState& known = knownStates_[format];
    // Compared by value, so an equal format at the same index keeps its cached state and opening.
    if (!known.valid || !(known.format == charFormat)) {
        known.format = charFormat;
        known.state = stateOf(charFormat);
        known.base = known.state == base_;
        // The opening is rebuilt on next use, since the state it wrote changed.
        known.opening.clear();
        known.valid = true;
    }
    return known;
}

int RtfWriter::fontIndex(const QString& family)
{
    // Linear lookup; new families go at the end, so an index never changes once handed out.
    qsizetype index = fonts_.indexOf(family);
    if (index < 0) {
        index = fonts_.size();
        fonts_.append(family);
    }
    return int(index);
}

int RtfWriter::colorIndex(const QColor& color)
{
    // Index 0 of the table is the automatic colour.
    const QColor rgb = QColor(color.red(), color.green(), color.blue());
    qsizetype index = colors_.indexOf(rgb);
    if (index < 0) {
        index = colors_.size();
        colors_.append(rgb);
    }
    // The +1 steps over that automatic entry: the first colour is \cf1.
    return int(index) + 1;
}

void RtfWriter::writeControl(const char* word, qint64 parameter)
{
    const qsizetype length = qsizetype(std::strlen(word));
    // 20 characters hold the longest qint64 with its sign, -9223372036854775808.
    char* out = put(room(length + 21), "\\");  // "\\", the word and a 64-bit number
    out = put(out, word);
    out = std::to_chars(out, out + 20, parameter).ptr;
    endRoom(out);
    // A following letter, digit or blank would join the word, so writeText puts a blank first.
    needsDelimiter_ = true;
}

void RtfWriter::writeControl(const char* word)
{
    endRoom(put(put(room(qsizetype(std::strlen(word)) + 1), "\\"), word));
    needsDelimiter_ = true;
}

char* RtfWriter::room(qsizetype count)
{
    // Grows body_ by count bytes and returns where they start; the pointer holds only until body_
    // changes, so each writer calls endRoom before any other append.
    const qsizetype size = body_.size();
    body_.resize(size + count);  // keeps the capacity, which grows as a list's does
    return body_.data() + size;
}

void RtfWriter::endRoom(const char* end)
{
    // Cuts body_ back to end, which must point into the room just taken.
    body_.resize(end - body_.constData());
}

void RtfWriter::writeText(QStringView text)
{
    // Written through a pointer into room for the longest form of every character.
    char* out = room(text.size() * kMostBytesPerCharacter);
    // Whether the text must begin with a blank, because the bytes before it end in a control word.
    bool delimit = needsDelimiter_;
    const char16_t* const chars = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
#if defined(__SSE2__)
        // Printable ASCII that needs no escape goes in up to eight characters at once (all eight
        // stored; the room holds them).
        if (i + 8 <= text.size()) {
            if (const int count = leadingPlainAscii(chars + i); count > 0) {
                if (delimit) {
                    *out++ = ' ';
                    delimit = false;
                }
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
                // packus narrows the characters to bytes and all eight are stored, but only count
                // of them are kept.
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(block, block));
                out += count;
                // count - 1 because the loop adds one.
                i += count - 1;
                continue;
            }
        }
#endif
        const char16_t c = chars[i];
        if (isPlainAscii(c)) {
            if (delimit) {
                *out++ = ' ';
                delimit = false;
            }
            *out++ = char(c);
            continue;
        }
        switch (c) {
        case u'\t':
            out = put(out, "\\tab");
            delimit = true;
            continue;
        case QChar::LineSeparator:
            out = put(out, "\\line");
            delimit = true;
            continue;
        // Object replacement characters, which stand for embedded objects, write nothing.
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
        }
        // A control word's blank goes before an escaped sign; \'hh and \uN end it themselves.
        if (delimit && c >= 0x20 && c < 0x7F)
            *out++ = ' ';
        delimit = false;
        out = putEscaped(out, c);
    }
    // Carried to the next write, so text after a trailing \tab or \line still gets its blank.
    needsDelimiter_ = delimit;
    endRoom(out);
}
