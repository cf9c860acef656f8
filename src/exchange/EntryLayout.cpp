#include "exchange/EntryLayout.h"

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

void appendBreaks(QTextCursor& cursor, int count)
{
    if (count > 0)
        cursor.insertText(QString(count, u'\n'), formatOf(false, false));
}

void appendPlain(QTextCursor& cursor, const QString& stored)
{
    if (!stored.isEmpty())
        cursor.insertText(LineEnds::toWidget(stored), formatOf(false, false));
}

// Caption, the breaks or blank after it, and the content.
void appendSection(QTextCursor& cursor, int breaksBefore, const QString& caption, const QString& content,
                   int afterCaption)
{
    appendBreaks(cursor, breaksBefore);
    cursor.insertText(caption, formatOf(false, true));
    if (afterCaption == 0)
        cursor.insertText(QStringLiteral(" "), formatOf(false, false));
    else
        appendBreaks(cursor, afterCaption);
    appendPlain(cursor, content);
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
    const BlankLineCounts& counts = options.counts;
    cursor.insertText(heading, formatOf(true, true));
    bool first = true;
    for (int section = Text; section < SectionCount; ++section) {
        if (!options.sections[section])
            continue;
        const QString content = Content(Section(section), entry, options.scheme);
        if (content.isEmpty())
            continue;
        const bool headingBreaks = options.scheme == Scheme::Print ? section == Text : first;
        appendSection(cursor, headingBreaks ? counts.afterHeading : counts.betweenSections, Caption(Section(section)),
                      content, counts.afterCaption);
        first = false;
    }
    if (options.continuous)
        appendBreaks(cursor, counts.betweenEntries);
}

void EntryLayout::AppendPreview(QTextCursor& cursor, const BlankLineCounts& counts)
{
    for (int sample = 0; sample < 2; ++sample) {
        cursor.insertText(QStringLiteral("Eintrag X"), formatOf(true, true));
        appendSection(cursor, counts.afterHeading, QString::fromUtf16(kCaptions[Text]), QString::fromUtf16(kPreviewText),
                      counts.afterCaption);
        appendSection(cursor, counts.betweenSections, QString::fromUtf16(kCaptions[Author]),
                      QString::fromUtf16(kPreviewSource), counts.afterCaption);
        appendBreaks(cursor, counts.betweenEntries);
    }
}
