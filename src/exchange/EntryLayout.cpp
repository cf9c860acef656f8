#include "exchange/EntryLayout.h"

#include "platform/FragmentText.h"
#include "platform/LeadingNumber.h"
#include "platform/LineEnds.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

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
    void insert(const QString& text, const QTextCharFormat& format) { cursor.insertText(text, format); }
};

struct FragmentOutput {
    FragmentText& text;
    void insert(const QString& piece, const QTextCharFormat& format) { text.Insert(piece, format); }
};

// Plain text with U+2029 for every paragraph break the document would make.
struct PlainOutput {
    QString& text;
    void insert(const QString& piece, const QTextCharFormat&)
    {
        // The stretches between breaks go in whole.
        qsizetype from = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const QChar c = piece[i];
            if (c != u'\n' && c != u'\r' && c != QChar::ParagraphSeparator && c != QChar(0xFDD0) && c != QChar(0xFDD1))
                continue;
            text += QStringView(piece).mid(from, i - from);
            text += QChar(QChar::ParagraphSeparator);
            if (c == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n')
                ++i;
            from = i + 1;
        }
        text += QStringView(piece).mid(from);
    }
};

template <class Output>
void appendBreaks(Output& out, int count)
{
    if (count > 0)
        out.insert(QString(count, u'\n'), plainFormat());
}

template <class Output>
void appendPlain(Output& out, const QString& stored)
{
    if (!stored.isEmpty())
        out.insert(LineEnds::toWidget(stored), plainFormat());
}

// Caption, the breaks or blank after it, and the content.
template <class Output>
void appendSection(Output& out, int breaksBefore, const QString& caption, const QString& content, int afterCaption)
{
    appendBreaks(out, breaksBefore);
    out.insert(caption, captionFormat());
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
    for (int section = EntryLayout::Text; section < EntryLayout::SectionCount; ++section) {
        if (!options.sections[section])
            continue;
        const auto part = EntryLayout::Section(section);
        const QString content = EntryLayout::Content(part, entry, options.scheme);
        if (content.isEmpty())
            continue;
        const bool headingBreaks = options.scheme == EntryLayout::Scheme::Print ? section == EntryLayout::Text : first;
        appendSection(out, headingBreaks ? counts.afterHeading : counts.betweenSections, EntryLayout::Caption(part),
                      content, counts.afterCaption);
        first = false;
    }
    if (options.continuous)
        appendBreaks(out, counts.betweenEntries);
}

bool isWebAddress(const QString& item, EntryLayout::Scheme scheme)
{
    if (item.contains(u"http://", Qt::CaseInsensitive))
        return true;
    return scheme == EntryLayout::Scheme::Print && item.contains(u"https://", Qt::CaseInsensitive);
}

QString referencesText(const WString& field, EntryLayout::Scheme scheme)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QStringList numbers;
    for (const QString& item : field.split(whiteSpace, Qt::SkipEmptyParts))
        numbers.append(QString::number(quint32(LeadingNumber::read(item, qint64(1) << 40) + 1)));
    return numbers.join(scheme == EntryLayout::Scheme::Print ? QStringLiteral(", ") : QStringLiteral(";"));
}

QString itemLines(const QStringList& items)
{
    QString text;
    for (const QString& item : items)
        text += item + QStringLiteral("\r\n");
    return text;
}

}  // namespace

QString EntryLayout::Heading(long number, const SDaten& entry)
{
    QString heading = QStringLiteral("Eintrag %1:").arg(number);
    if (!entry[SDaten::Title].isEmpty())
        heading += QStringLiteral(" ") + entry[SDaten::Title];
    return heading;
}

QString EntryLayout::Caption(Section section)
{
    return QString::fromUtf16(kCaptions[section]) + u':';
}

QStringList EntryLayout::Attachments(const SDaten& entry, Scheme scheme, bool web)
{
    QStringList items;
    for (const WString& item : entry[SDaten::Attachments].Split(u";")) {
        if (isWebAddress(item, scheme) == web)
            items.append(item);
    }
    return items;
}

QString EntryLayout::Content(Section section, const SDaten& entry, Scheme scheme)
{
    switch (section) {
    case Text: return entry[SDaten::Text];
    case Author: return entry[SDaten::Author];
    case Keywords: return entry[SDaten::Keywords];
    case Remark: return entry[SDaten::Remark];
    case References: return referencesText(entry[SDaten::References], scheme);
    case WebLinks: return itemLines(Attachments(entry, scheme, true));
    case FileLinks: return itemLines(Attachments(entry, scheme, false));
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
    for (int sample = 0; sample < 2; ++sample) {
        out.insert(QStringLiteral("Eintrag X"), headingFormat());
        appendSection(out, counts.afterHeading, QString::fromUtf16(kCaptions[Text]), QString::fromUtf16(kPreviewText),
                      counts.afterCaption);
        appendSection(out, counts.betweenSections, QString::fromUtf16(kCaptions[Author]),
                      QString::fromUtf16(kPreviewSource), counts.afterCaption);
        appendBreaks(out, counts.betweenEntries);
    }
}
