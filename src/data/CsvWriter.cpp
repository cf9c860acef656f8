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
    if (keepLineBreaks || !text.contains(kCrLf))
        return text;
    WString prepared = text;
    prepared.replace(kCrLf, QStringLiteral(" "));
    return prepared;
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

bool needsQuotes(QStringView value, QStringView separator)
{
    for (QChar c : value) {
        if (c == u'"' || c == u'\r' || c == u'\n' || separator.contains(c))
            return true;
    }
    return false;
}

// Appends `value` as it stands in the file (see QuoteCsvValue), in whole pieces between quotes.
void appendCsvValue(QString& out, QStringView value, QStringView separator, bool alwaysQuoted)
{
    if (!alwaysQuoted && !needsQuotes(value, separator)) {
        out += value;
        return;
    }
    out += u'"';
    qsizetype from = 0;
    for (qsizetype quote = value.indexOf(u'"'); quote >= 0; quote = value.indexOf(u'"', from)) {
        out += value.mid(from, quote + 1 - from);
        out += u'"';
        from = quote + 1;
    }
    out += value.mid(from);
    out += u'"';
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

void CsvWriter::appendRow(QString& out, long number, const Format& format) const
{
    static const SDaten kEmpty;
    const bool inRange = number >= 1 && number <= entries_.size();
    const SDaten& entry = inRange ? entries_.at(number - 1) : kEmpty;
    const QString& sep = format.separator;
    auto prepared = [&](int field) { return PrepareCsvValue(entry[field], format.keepLineBreaks); };
    auto column = [&](const QString& value, bool alwaysQuoted) {
        out += sep;
        appendCsvValue(out, value, sep, alwaysQuoted);
    };

    out += kCrLf;
    if (option(format, OptionNumbersAndReferences)) {
        out += QString::number(number);
        out += sep;
    }
    WString text = prepared(SDaten::Text);
    if (format.removeTags)
        text = StripMarkupTags(text);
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
        column(entry[SDaten::TimeStamps], false);
    if (option(format, OptionAttachments))
        column(entry[SDaten::Attachments], false);
}

bool CsvWriter::produce(const WArray<long>& numbers, const Format& format,
                        const std::function<bool(QString&)>& flush) const
{
    // Pieces of about this many characters go out at once: the file is never held whole.
    constexpr qsizetype kPiece = 1 << 20;
    BarOnly bar(progress_);
    ProgressLoop progress(progress_ ? &bar : nullptr, numbers.size(), ProgressLoop::BarRange::PerItem);
    QString out = headerLine(format);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        appendRow(out, numbers.at(i), format);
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
    (void)produce(numbers, format, [&](QString& piece) {  // collecting cannot fail
        text += piece;
        return true;
    });
    return text;
}

bool CsvWriter::Write(const QString& path, const WArray<long>& numbers, const Format& format, QString* error) const
{
    return AtomicFile::write(
        path,
        [&](QIODevice& device) {
            return produce(numbers, format,
                           [&](QString& piece) { return device.write(Cp1252::encode(piece)) >= 0; });
        },
        error);
}
