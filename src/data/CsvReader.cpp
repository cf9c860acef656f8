#include "data/CsvReader.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"

#include <utility>

namespace {

constexpr char16_t kQuote = u'"';

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// One value as read: a slice of the text while its characters lie there in one piece, its own
// string once a doubled quote made it two pieces. Most values never copy.
class CsvValue
{
public:
    void append(QStringView part)
    {
        if (!owning_ && (view_.isEmpty() || part.data() == view_.data() + view_.size())) {
            view_ = view_.isEmpty() ? part : QStringView(view_.data(), view_.size() + part.size());
            return;
        }
        if (!owning_)
            owned_ = view_.toString();
        owning_ = true;
        owned_ += part;
    }
    QStringView view() const { return owning_ ? QStringView(owned_) : view_; }

private:
    QStringView view_;
    QString owned_;
    bool owning_ = false;
};

// Cuts CSV text into rows of values, one row per call.
class RowParser
{
public:
    RowParser(QStringView text, QStringView separator) : text_(text), separator_(separator) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    qsizetype position() const { return pos_; }

    // The values of the next row into `values`; an empty line gives none. CR, LF and CR LF end
    // a row. The values point into the text.
    void next(QList<CsvValue>& values)
    {
        values.clear();
        CsvValue value;
        bool rowHasContent = false;
        bool valueStarted = false;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == kQuote && !valueStarted && !startsWithDoubledQuote()) {
                readQuoted(value);
                valueStarted = rowHasContent = true;
            } else if (c == kQuote && at(pos_ + 1) == kQuote) {
                // Older exports doubled quotes also in values they did not quote.
                value.append(text_.mid(pos_, 1));
                valueStarted = rowHasContent = true;
                pos_ += 2;
            } else if (separator_.contains(c)) {
                values.append(std::exchange(value, CsvValue()));
                valueStarted = false;
                rowHasContent = true;
                ++pos_;
            } else if (isLineEnd(c)) {
                ++pos_;
                if (c == u'\r' && pos_ < text_.size() && text_[pos_] == u'\n')
                    ++pos_;
                break;
            } else {
                // An ordinary stretch goes in at once, up to the next quote, separator or line end.
                qsizetype end = pos_ + 1;
                while (end < text_.size() && !endsStretch(text_[end]))
                    ++end;
                value.append(text_.mid(pos_, end - pos_));
                valueStarted = rowHasContent = true;
                pos_ = end;
            }
        }
        if (rowHasContent)
            values.append(value);
    }

private:
    QChar at(qsizetype pos) const { return pos < text_.size() ? text_[pos] : QChar(); }
    bool endsStretch(QChar c) const { return c == kQuote || isLineEnd(c) || separator_.contains(c); }

    // An unquoted value that begins with a doubled quote, as older exports wrote a title like
    // ""Faust"" I: "" followed by a character that cannot follow a quoted empty value.
    bool startsWithDoubledQuote() const
    {
        if (at(pos_ + 1) != kQuote || pos_ + 2 >= text_.size())
            return false;
        const QChar next = at(pos_ + 2);
        return next != kQuote && !isLineEnd(next) && !separator_.contains(next);
    }

    // From an opening quote to its closing quote; "" inside stands for one quote. Without a
    // closing quote the rest of the text belongs to the value.
    void readQuoted(CsvValue& value)
    {
        ++pos_;
        while (pos_ < text_.size()) {
            const qsizetype quote = text_.indexOf(kQuote, pos_);
            if (quote < 0)
                break;
            value.append(text_.mid(pos_, quote - pos_));
            pos_ = quote + 1;
            if (pos_ < text_.size() && text_[pos_] == kQuote) {
                value.append(text_.mid(quote, 1));
                ++pos_;
                continue;
            }
            return;
        }
        value.append(text_.mid(pos_));
        pos_ = text_.size();
    }

    QStringView text_;
    QStringView separator_;
    qsizetype pos_ = 0;
};

// How a CSV value enters the card index: every line break (CR LF, CR, LF and the paragraph
// and line separators) as CR LF, as LineEnds::fromWidget gives it, in one pass.
WString storableValue(QStringView value)
{
    if (value.isEmpty())
        return WString();
    QString text;
    text.reserve(value.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\r' && c != u'\n' && c != QChar::ParagraphSeparator && c != QChar::LineSeparator)
            continue;
        text += value.mid(from, i - from);
        text += u"\r\n";
        if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    text += value.mid(from);
    return WString(Cp1252::storable(text));
}

int fieldOfCode(int code)
{
    switch (code) {
    case CsvReader::CodeTitle: return SDaten::Title;
    case CsvReader::CodeText: return SDaten::Text;
    case CsvReader::CodeAuthor: return SDaten::Author;
    case CsvReader::CodeKeywords: return SDaten::Keywords;
    case CsvReader::CodeRemark: return SDaten::Remark;
    case CsvReader::CodeAttachments: return SDaten::Attachments;
    case CsvReader::CodeTimeStamps: return SDaten::TimeStamps;
    default: return -1;
    }
}

}  // namespace

CsvReader::CsvReader(ProgressSink* progress, const Clock& clock) : progress_(progress), clock_(clock) {}

bool CsvReader::Load(const QString& path, QString* error)
{
    if (progress_)
        progress_->setText(QStringLiteral("Lade CSV-Datei. Bitte etwas Geduld..."));
    QByteArray bytes;
    if (!AtomicFile::read(path, bytes)) {
        text_.clear();
        if (error)
            *error = QStringLiteral("Die CSV-Datei \"%1\" konnte nicht gelesen werden.").arg(path);
        return false;
    }
    text_ = Cp1252::decodeOutside(bytes);
    return true;
}

void CsvReader::Fill(WArray<SDaten>& target, const Columns& columns, const WString& importKeyword) const
{
    target.clear();
    if (progress_)
        progress_->setText(QStringLiteral("Lese Zeilen aus. Bitte etwas Geduld..."));
    // The bar follows the characters read: rows can hold any number of line breaks, so
    // characters estimate the time left better than rows would.
    const qint64 total = text_.size();
    ProgressLoop progress(progress_, total, ProgressLoop::BarRange::Scaled, clock_);
    const QString progressText = QStringLiteral("Importiere Einträge... Restdauer noch ca. %3");
    RowParser parser(text_, columns.separator);
    bool header = true;
    QList<CsvValue> values;
    QList<QStringView> views;
    while (!parser.atEnd()) {
        const qint64 rowStart = parser.position();
        parser.next(values);
        if (!header && !values.isEmpty()) {
            views.clear();
            for (const CsvValue& value : values)
                views.append(value.view());
            storeRow(target, views, columns, importKeyword);
        }
        header = false;
        progress.itemDone(rowStart + 1, total, progressText);
    }
    progress.itemDone(total, total, progressText);
}

void CsvReader::storeRow(WArray<SDaten>& target, const QList<QStringView>& values, const Columns& columns,
                         const WString& importKeyword) const
{
    SDaten entry;
    for (qsizetype i = 0; i < columns.codes.size(); ++i) {
        const int code = columns.codes.at(i);
        const int field = fieldOfCode(code);
        if (field < 0 || (code != CodeText && !columns.fields.value(code, false)))
            continue;
        WString value = storableValue(values.value(i));
        if (code == CodeKeywords && !importKeyword.isEmpty())
            value += u',' + Cp1252::storable(importKeyword);
        entry[field] = value;
    }
    target.append(entry);
}

WArray<WString> CsvReader::SplitFirstRow(QStringView text, QStringView separator)
{
    QList<CsvValue> values;
    RowParser(text, separator).next(values);
    WArray<WString> cells;
    for (const CsvValue& value : values)
        cells.append(WString(value.view().toString()));
    return cells;
}
