/*
 * Lays out one entry: a bold, underlined heading, then each chosen non-empty section as an
 * underlined caption and its content, separated by the configured numbers of line breaks. The
 * single template appendEntry writes through one of three outputs: a QTextCursor, a FragmentText,
 * or a plain QString in which every paragraph break is U+2029. Section content comes from the
 * entry's fields. References become numbers joined by a separator that depends on the scheme, and
 * attachments are split into web items and all other items. AppendPreview writes two sample
 * entries with fixed texts to show a set of counts.
 */
#include "exchange/EntryLayout.h"

#include "platform/FragmentText.h"
#include "platform/LeadingNumber.h"
#include "platform/LineEnds.h"
#include "platform/StringPieces.h"

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>

#include <array>
#include <charconv>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Indexed by section number, so the order has to match EntryLayout's sections, from Text to
// FileLinks.
constexpr const char16_t* kCaptions[EntryLayout::SectionCount] = {
    u"Anmerkung/Text",  u"Autor/Quelle", u"Stichworte/Suchbegriffe",      u"sonstige Vermerke",
    u"Verweise",        u"Verknüpfungen (Web)", u"Verknüpfungen (Datenträger)",
};

constexpr const char16_t* kPreviewText =
    u"Lorem ipsum dolor sit amet, consectetuer adipiscing elit. In turpis. Proin pretium. Pellentesque eu nunc. "
    u"Nulla ut arcu molestie tellus hendrerit scelerisque. Cum sociis natoque penatibus et magnis dis parturient "
    u"montes, nascetur ridiculus mus. Suspendisse suscipit velit id mi bibendum luctus. Proin magna. Fusce vitae "
    u"est interdum leo luctus vestibulum. Cras dictum, dolor at laoreet euismod, odio odio fringilla sem, nec "
    u"lobortis velit mauris ac nibh.";
constexpr const char16_t* kPreviewSource = u"Meier, Hans (1998): Über das Ordnen von Zetteln. 2 Bände. Bremen: Beispielverlag.";

QTextCharFormat formatOf(bool bold, bool underline)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(underline);
    return format;
}

// The three formats of the layout, made once: every entry uses them.
const QTextCharFormat& headingFormat()
{
    // A function-local static is initialised only once, even when the first calls come from
    // several threads at the same time.
    static const QTextCharFormat format = formatOf(true, true);
    return format;
}

const QTextCharFormat& captionFormat()
{
    static const QTextCharFormat format = formatOf(false, true);
    return format;
}

const QTextCharFormat& plainFormat()
{
    static const QTextCharFormat format = formatOf(false, false);
    return format;
}

// Where the layout goes: each takes text in a character format as QTextCursor::insertText does.
struct CursorOutput {
    QTextCursor& cursor;
    // Plain text has to become a QString here, while PlainOutput takes a view.
    void insert(const QString& text, const QTextCharFormat& format) { cursor.insertText(text, format); }
};

struct FragmentOutput {
    FragmentText& text;
    void insert(const QString& piece, const QTextCharFormat& format) { text.Insert(piece, format); }
};

// A character that breaks the paragraph in a document: CR, LF, U+2029 and the frame marks.
bool breaksParagraph(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

// The position of the first such character at or after `from`, or the size of `text`.
qsizetype nextBreak(QStringView text, qsizetype from)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    // Entry texts are long stretches without a break: eight units at a time.
    for (; i + 8 <= size; i += 8) {
        // An unaligned load of eight UTF-16 units.
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi16(block, _mm_set1_epi16(u'\n')),
                                              _mm_cmpeq_epi16(block, _mm_set1_epi16(u'\r')));
        const __m128i separators = _mm_cmpeq_epi16(block, _mm_set1_epi16(short(QChar::ParagraphSeparator)));
        // Clearing the lowest bit maps 0xFDD1 onto 0xFDD0, so one compare finds both frame marks.
        const __m128i frameMarks = _mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(short(0xFFFE))),
                                                   _mm_set1_epi16(short(0xFDD0)));
        // movemask sets two bits for every matching 16-bit unit, so the lowest set bit divided by
        // two is the unit's offset. A CR in unit 3, for example, sets bits 6 and 7; ctz gives 6,
        // and 6 / 2 = 3.
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(lineEnds, separators), frameMarks));
        if (found != 0)
            return i + __builtin_ctz(unsigned(found)) / 2;
    }
#endif
    // Checks the last fewer-than-eight units, or the whole text when SSE2 is missing.
    for (; i < size; ++i) {
        if (breaksParagraph(units[i]))
            return i;
    }
    return size;
}

// Plain text with U+2029 for every paragraph break the document would make: the text export.
struct PlainOutput {
    QString& text;
    void insert(QStringView piece, const QTextCharFormat&)
    {
        // The stretches between breaks go in whole.
        qsizetype from = 0;
        // For "a\r\nb", the first break is at 1, so "a" and one U+2029 go in. The LF at 2 is
        // skipped as part of CR LF, and "b" follows. A lone CR or LF gives one break each.
        for (qsizetype i = nextBreak(piece, 0); i < piece.size(); i = nextBreak(piece, i + 1)) {
            text += piece.mid(from, i - from);
            text += QChar(QChar::ParagraphSeparator);
            if (piece[i] == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n')
                ++i;
            from = i + 1;
        }
        text += piece.mid(from);
    }
};

// Breaks and stored texts go into plain text straight: it turns CR LF into one break itself.
void appendBreaks(PlainOutput& out, int count)
{
    // Resizing with a fill character appends all count separators in one step.
    if (count > 0)
        out.text.resize(out.text.size() + count, QChar(QChar::ParagraphSeparator));
}

// These non-template overloads win over the templates below for their output types, so plain and
// fragment output skip LineEnds::toWidget.
void appendPlain(PlainOutput& out, const QString& stored)
{
    out.insert(stored, plainFormat());
}

// A fragment text also takes CR LF as one break and a lone CR as a break.
void appendPlain(FragmentOutput& out, const QString& stored)
{
    out.insert(stored, plainFormat());
}

template <class Output>
void appendBreaks(Output& out, int count)
{
    // Each break is one '\n' in the inserted text; QTextCursor::insertText starts a new block for
    // each of them.
    if (count > 0)
        out.insert(QString(count, u'\n'), plainFormat());
}

template <class Output>
void appendPlain(Output& out, const QString& stored)
{
    // An empty field inserts nothing at all.
    if (!stored.isEmpty())
        out.insert(LineEnds::toWidget(stored), plainFormat());
}

// Caption, the breaks or blank after it, and the content.
template <class Output>
void appendSection(Output& out, int breaksBefore, const QString& caption, const QString& content, int afterCaption)
{
    appendBreaks(out, breaksBefore);
    out.insert(caption, captionFormat());
    // With afterCaption at 0, caption and content stay on one line, joined by a blank, as in
    // "Verweise: 3;7".
    if (afterCaption == 0)
        out.insert(QStringLiteral(" "), plainFormat());
    else
        appendBreaks(out, afterCaption);
    appendPlain(out, content);
}

template <class Output>
void appendEntry(Output& out, const QString& heading, const SDaten& entry, const EntryLayout::Options& options)
{
    const BlankLineCounts& counts = options.counts;
    out.insert(heading, headingFormat());
    bool first = true;
    // Sections follow the order of their numbers, starting at Text.
    for (int section = EntryLayout::Text; section < EntryLayout::SectionCount; ++section) {
        if (!options.sections[section])
            continue;
        const auto part = EntryLayout::Section(section);
        const QString content = EntryLayout::Content(part, entry, options.scheme);
        // An empty section is left out together with its caption and its breaks.
        if (content.isEmpty())
            continue;
        // Print puts afterHeading only before the Text section, and betweenSections before every
        // other one, even when Text is empty or not chosen. The other schemes put afterHeading
        // before whichever section comes first.
        const bool headingBreaks = options.scheme == EntryLayout::Scheme::Print ? section == EntryLayout::Text : first;
        appendSection(out, headingBreaks ? counts.afterHeading : counts.betweenSections, EntryLayout::Caption(part),
                      content, counts.afterCaption);
        first = false;
    }
    // In a continuous document each entry ends with betweenEntries breaks, so the next heading
    // begins after them.
    if (options.continuous)
        appendBreaks(out, counts.betweenEntries);
}

bool isWebAddress(QStringView item, EntryLayout::Scheme scheme)
{
    if (item.contains(u"http://", Qt::CaseInsensitive))
        return true;
    return scheme == EntryLayout::Scheme::Print && item.contains(u"https://", Qt::CaseInsensitive);
}

// The white space between references: what "\s" matches in a pattern without Unicode
// properties (tab, line feed, vertical tab, form feed, carriage return, blank).
bool separatesReferences(QChar c)
{
    // The range tab to CR covers the codes 9 to 13.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QString referencesText(QStringView field, EntryLayout::Scheme scheme)
{
    const QStringView separator = scheme == EntryLayout::Scheme::Print ? QStringView(u", ") : QStringView(u";");
    QString numbers;
    qsizetype i = 0;
    for (;;) {
        while (i < field.size() && separatesReferences(field[i]))
            ++i;
        const qsizetype start = i;
        while (i < field.size() && !separatesReferences(field[i]))
            ++i;
        // No characters since the skipped white space means the field has ended; an empty or
        // all-blank field gives an empty string.
        if (i == start)
            return numbers;
        if (!numbers.isEmpty())
            numbers += separator;
        // Each item becomes LeadingNumber::read of its text plus one, as an unsigned 32-bit
        // number, joined by ";" when exporting or ", " when printing.
        numbers += QString::number(quint32(LeadingNumber::read(field.sliced(start, i - start), qint64(1) << 40) + 1));
    }
}

QString itemLines(const QStringList& items)
{
    QString text;
    for (const QString& item : items) {
        text += item;
        // The last item also gets CR LF, so non-empty content always ends in a line end.
        text += u"\r\n";
    }
    return text;
}

}  // namespace

QString EntryLayout::Heading(long number, const SDaten& entry)
{
    QString heading;
    AppendHeading(heading, number, entry);
    return heading;
}

void EntryLayout::AppendHeading(QString& heading, long number, const SDaten& entry)
{
    // 24 characters hold any 64-bit long in decimal with its sign, which takes at most 20, so
    // to_chars cannot run out of room.
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    heading += u"Eintrag ";
    // The written length is passed explicitly because to_chars adds no terminating NUL.
    heading += QLatin1String(digits, written.ptr - digits);
    heading += u':';
    // Entry 7 with the title "Brief" gives "Eintrag 7: Brief"; without a title it gives "Eintrag
    // 7:".
    if (!entry[SDaten::Title].isEmpty()) {
        heading += u' ';
        heading += entry[SDaten::Title];
    }
}

QString EntryLayout::Caption(Section section)
{
    // Made once: every entry of an export asks for them.
    static const auto captions = [] {
        std::array<QString, SectionCount> made;
        for (int part = 0; part < SectionCount; ++part)
            made[size_t(part)] = QString::fromUtf16(kCaptions[part]) + u':';
        return made;
    }();
    return captions[size_t(section)];
}

QStringList EntryLayout::Attachments(const SDaten& entry, Scheme scheme, bool web)
{
    // The pieces of Split, read in place: only the items taken become strings.
    QStringList items;
    StringPieces::ForEach(entry[SDaten::Attachments], u";", [&](QStringView item) {
        // web true keeps the web addresses, and false keeps every other item.
        if (isWebAddress(item, scheme) == web)
            items.append(item.toString());
    });
    return items;
}

QString EntryLayout::Content(Section section, const SDaten& entry, Scheme scheme)
{
    switch (section) {
    case Text: return entry[SDaten::Text];
    case Author: return entry[SDaten::Author];
    case Keywords: return entry[SDaten::Keywords];
    case Remark: return entry[SDaten::Remark];
    case References: return referencesText(QStringView(entry[SDaten::References]), scheme);
    case WebLinks: return itemLines(Attachments(entry, scheme, true));
    case FileLinks: return itemLines(Attachments(entry, scheme, false));
    // SectionCount is not a section; it and any value outside the enumeration give an empty
    // string.
    case SectionCount: break;
    }
    return {};
}

void EntryLayout::AppendEntry(QTextCursor& cursor, const QString& heading, const SDaten& entry, const Options& options)
{
    CursorOutput out{cursor};
    appendEntry(out, heading, entry, options);
}

void EntryLayout::AppendEntry(FragmentText& text, const QString& heading, const SDaten& entry, const Options& options)
{
    FragmentOutput out{text};
    appendEntry(out, heading, entry, options);
}

void EntryLayout::AppendEntry(QString& text, const QString& heading, const SDaten& entry, const Options& options)
{
    PlainOutput out{text};
    appendEntry(out, heading, entry, options);
}

void EntryLayout::AppendPreview(QTextCursor& cursor, const BlankLineCounts& counts)
{
    CursorOutput out{cursor};
    // Two sample entries, so that the gap of betweenEntries also shows between them.
    for (int sample = 0; sample < 2; ++sample) {
        out.insert(QStringLiteral("Eintrag X"), headingFormat());
        // The preview always shows a first and a second section, using afterHeading and then
        // betweenSections, whatever the scheme.
        appendSection(out, counts.afterHeading, QString::fromUtf16(kCaptions[Text]), QString::fromUtf16(kPreviewText),
                      counts.afterCaption);
        appendSection(out, counts.betweenSections, QString::fromUtf16(kCaptions[Author]),
                      QString::fromUtf16(kPreviewSource), counts.afterCaption);
        appendBreaks(out, counts.betweenEntries);
    }
}
