#include "data/CsvWriter.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"

#include <QIODevice>
#include <QRegularExpression>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The export shows only the bar; its caller's status text stays as it is.
class BarOnly : public ProgressSink
{
public:
    explicit BarOnly(ProgressSink* target) : target_(target) {}
    void setRange(int minimum, int maximum) override { target_->setRange(minimum, maximum); }
    void setPosition(int position) override { target_->setPosition(position); }
    void setText(const QString&) override {}

private:
    ProgressSink* target_;
};

bool option(const CsvWriter::Format& format, int slot)
{
    return format.options.value(slot, false);
}

// The first CR LF at or after `from`, or -1: the search for its CR is far faster than one for
// the pair.
qsizetype indexOfCrLf(QStringView text, qsizetype from)
{
    for (qsizetype at = text.indexOf(u'\r', from); at >= 0; at = text.indexOf(u'\r', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == u'\n')
            return at;
    }
    return -1;
}

// `text` with every CR LF as one blank unless line breaks are kept; a changed text is built in
// `room`, which keeps its memory from value to value.
QStringView preparedValue(const QString& text, bool keepLineBreaks, QString& room)
{
    qsizetype lineEnd = keepLineBreaks ? -1 : indexOfCrLf(text, 0);
    if (lineEnd < 0)
        return text;
    room.resize(0);
    qsizetype from = 0;
    for (; lineEnd >= 0; lineEnd = indexOfCrLf(text, from)) {
        room += QStringView(text).mid(from, lineEnd - from);
        room += u' ';
        from = lineEnd + 2;
    }
    room += QStringView(text).mid(from);
    return room;
}

// Removes every `open` tag and, behind each, the first `close` tag (letter case ignored).
void stripTagPair(WString& text, QStringView open, QStringView close)
{
    // Once a search for `close` failed, deleting opening tags cannot make one appear behind
    // the search start, so the search is not repeated until an end tag was deleted.
    bool closeMissing = false;
    qsizetype at = text.Find(open, 0, true);
    while (at >= 0) {
        text.remove(at, open.size());
        if (!closeMissing) {
            const qsizetype end = text.Find(close, at, true);
            if (end >= 0)
                text.remove(end, close.size());
            else
                closeMissing = true;
        }
        at = text.Find(open, at, true);
    }
}

}  // namespace

CsvWriter::CsvWriter(const WArray<SDaten>& entries, ProgressSink* progress) : entries_(entries), progress_(progress) {}

WString CsvWriter::PrepareCsvValue(const WString& text, bool keepLineBreaks)
{
    QString room;  // stays null when nothing changes
    (void)preparedValue(text, keepLineBreaks, room);
    return room.isNull() ? text : WString(room);
}

WString CsvWriter::StripMarkupTags(const WString& text)
{
    static const char16_t* const kTags[][2] = {
        {u"<k>", u"</k>"}, {u"<f>", u"</f>"}, {u"<d>", u"</d>"},
        {u"<u>", u"</u>"}, {u"<l>", u"</l>"}, {u"<c>", u"</c>"},
    };
    if (!text.contains(u'<'))
        return text;
    WString stripped = text;
    for (const auto& tag : kTags)
        stripTagPair(stripped, QStringView(tag[0]), QStringView(tag[1]));
    return stripped;
}

WString CsvWriter::ReferencesForCsv(const WString& references)
{
    // Compiled once: the export calls this for every row.
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));
    QString numbers;
    const QStringList items = references.split(kWhiteSpace, Qt::SkipEmptyParts);
    for (const QString& item : items) {
        bool ok = false;
        const qulonglong index = item.toULongLong(&ok);
        if (!ok)
            continue;  // only a damaged file holds anything else; it names no entry
        if (!numbers.isEmpty())
            numbers += u' ';
        numbers += QString::number(index + 1);
    }
    return WString(numbers);
}

namespace {

// Whether a value must be quoted: it holds a double quote, CR, LF or a character of the separator.
bool needsQuotes(QStringView value, QStringView separator)
{
    if (separator.size() == 1) {
        // The usual case, in one pass without branches (the compiler takes it in blocks).
        const char16_t only = separator.front().unicode();
        const char16_t* units = value.utf16();
        bool found = false;
        for (qsizetype i = 0; i < value.size(); ++i)
            found |= (units[i] == u'"') | (units[i] == u'\r') | (units[i] == u'\n') | (units[i] == only);
        return found;
    }
    for (QChar c : value) {
        if (c == u'"' || c == u'\r' || c == u'\n' || separator.contains(c))
            return true;
    }
    return false;
}

// Text of the file as it is built: as it is (BuildText), or in Windows-1252 (Write).
void appendText(QString& out, QStringView text)
{
    out += text;
}

void appendText(QByteArray& out, QStringView text)
{
    Cp1252::appendEncoded(out, text);
}

// One ASCII character.
void appendAscii(QString& out, char c)
{
    out += QLatin1Char(c);
}

void appendAscii(QByteArray& out, char c)
{
    out += c;
}

// Appends `value` as it stands in the file (see QuoteCsvValue), in whole pieces between quotes.
template <class Out>
void appendCsvValue(Out& out, QStringView value, QStringView separator, bool alwaysQuoted)
{
    if (!alwaysQuoted && !needsQuotes(value, separator)) {
        appendText(out, value);
        return;
    }
    appendAscii(out, '"');
    qsizetype from = 0;
    for (qsizetype quote = value.indexOf(u'"'); quote >= 0; quote = value.indexOf(u'"', from)) {
        appendText(out, value.mid(from, quote + 1 - from));
        appendAscii(out, '"');
        from = quote + 1;
    }
    appendText(out, value.mid(from));
    appendAscii(out, '"');
}

}  // namespace

QString CsvWriter::QuoteCsvValue(const QString& value, QStringView separator, bool alwaysQuoted)
{
    if (!alwaysQuoted && !needsQuotes(value, separator))
        return value;
    QString out;
    out.reserve(value.size() + 2);
    appendCsvValue(out, value, separator, true);
    return out;
}

QString CsvWriter::headerLine(const Format& format) const
{
    QStringList names;
    if (option(format, OptionNumbersAndReferences))
        names << QStringLiteral("Eintragsnummer");
    names << QStringLiteral("Anmerkung/Text");
    if (option(format, OptionTitle))
        names << QStringLiteral("Überschrift");
    names << QStringLiteral("Autor/Quelle") << QStringLiteral("Stichwort");
    if (option(format, OptionNumbersAndReferences))
        names << QStringLiteral("Verweise");
    if (option(format, OptionRemark))
        names << QStringLiteral("Vermerk");
    if (option(format, OptionTimeStamps))
        names << QStringLiteral("Zeitstempel");
    if (option(format, OptionAttachments))
        names << QStringLiteral("Verknüpfungen");
    for (QString& name : names)
        name = QuoteCsvValue(name, format.separator, false);
    return names.join(format.separator);
}

template <class Out>
void CsvWriter::appendRow(Out& out, QString& room, long number, const Format& format) const
{
    static const SDaten kEmpty;
    const bool inRange = number >= 1 && number <= entries_.size();
    const SDaten& entry = inRange ? entries_.at(number - 1) : kEmpty;
    const QString& sep = format.separator;
    auto prepared = [&](int field) { return preparedValue(entry[field], format.keepLineBreaks, room); };
    auto column = [&](QStringView value, bool alwaysQuoted) {
        appendText(out, sep);
        appendCsvValue(out, value, sep, alwaysQuoted);
    };

    appendText(out, kCrLf);
    if (option(format, OptionNumbersAndReferences)) {
        appendText(out, QString::number(number));
        appendText(out, sep);
    }
    QStringView text = prepared(SDaten::Text);
    WString stripped;
    if (format.removeTags) {
        stripped = StripMarkupTags(text.toString());
        text = stripped;
    }
    appendCsvValue(out, text, sep, true);
    if (option(format, OptionTitle))
        column(prepared(SDaten::Title), false);
    column(prepared(SDaten::Author), false);
    column(prepared(SDaten::Keywords), true);
    if (option(format, OptionNumbersAndReferences))
        column(ReferencesForCsv(entry[SDaten::References]), false);
    if (option(format, OptionRemark))
        column(prepared(SDaten::Remark), false);
    if (option(format, OptionTimeStamps))
        column(QStringView(entry[SDaten::TimeStamps]), false);
    if (option(format, OptionAttachments))
        column(QStringView(entry[SDaten::Attachments]), false);
}

template <class Out>
bool CsvWriter::produce(const WArray<long>& numbers, const Format& format, const std::function<bool(Out&)>& flush,
                        const std::atomic<bool>* stop) const
{
    // Pieces of about this many characters go out at once: the file is never held whole, and
    // the piece and `room` keep their memory from row to row.
    constexpr qsizetype kPiece = 1 << 20;
    BarOnly bar(progress_);
    ProgressLoop progress(progress_ ? &bar : nullptr, numbers.size(), ProgressLoop::BarRange::PerItem);
    Out out;
    out.reserve(kPiece + kPiece / 4);
    appendText(out, headerLine(format));
    QString room;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        appendRow(out, room, numbers.at(i), format);
        progress.itemDone(i + 1, numbers.size(), {});
        if (out.size() >= kPiece) {
            if (!flush(out))
                return false;
            out.truncate(0);
        }
    }
    return flush(out);
}

QString CsvWriter::BuildText(const WArray<long>& numbers, const Format& format) const
{
    QString text;
    (void)produce<QString>(numbers, format, [&](QString& piece) {  // collecting cannot fail
        text += piece;
        return true;
    });
    return text;
}

bool CsvWriter::Write(const QString& path, const WArray<long>& numbers, const Format& format, QString* error,
                      const std::atomic<bool>* stop) const
{
    // Encoded as the rows are built: no text of the whole piece first.
    return AtomicFile::write(
        path,
        [&](QIODevice& device) {
            return produce<QByteArray>(
                numbers, format, [&](QByteArray& piece) { return device.write(piece) == piece.size(); }, stop);
        },
        error);
}
