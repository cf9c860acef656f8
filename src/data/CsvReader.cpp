#include "data/CsvReader.h"

#include "data/CsvValueDecoder.h"
#include "platform/Cp1252.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

template <typename Unit>
bool isLineEnd(Unit c)
{
    return c == Unit('\r') || c == Unit('\n');
}

// The separators of decoded text: any characters.
class TextSeparators
{
public:
    using Unit = char16_t;

    explicit TextSeparators(QStringView separator) : separator_(separator) {}

    bool contains(char16_t c) const { return separator_.contains(QChar(c)); }

    // From `pos` up to the next quote, separator or line end, or the end of `text`.
    qsizetype stretchEnd(std::u16string_view text, qsizetype pos) const
    {
        const auto size = qsizetype(text.size());
        while (pos < size && !isLineEnd(text[size_t(pos)]) && text[size_t(pos)] != u'"' && !contains(text[size_t(pos)]))
            ++pos;
        return pos;
    }

    static qsizetype findQuote(std::u16string_view text, qsizetype pos)
    {
        return QStringView(text.data(), qsizetype(text.size())).indexOf(u'"', pos);
    }

private:
    QStringView separator_;
};

// The separators of undecoded bytes: ASCII characters only, which are their own bytes in
// Windows-1252 and UTF-8 alike and never part of a UTF-8 sequence.
class ByteSeparators
{
public:
    using Unit = char;

    static bool fits(QStringView separator)
    {
        return std::all_of(separator.begin(), separator.end(), [](QChar c) { return c.unicode() < 0x80; });
    }

    explicit ByteSeparators(QStringView separator)
    {
        for (const QChar c : separator)
            separators_[c.unicode()] = true;
        for (int byte = 0; byte < 256; ++byte)
            endsStretch_[size_t(byte)] = separators_[size_t(byte)] || isLineEnd(char(byte)) || byte == '"';
#if defined(__SSE2__)
        for (int byte = 0; byte < 256; ++byte) {
            if (!endsStretch_[size_t(byte)])
                continue;
            if (stopCount_ == int(std::size(stops_))) {
                stopCount_ = 0;  // too many to compare at once: the table alone
                break;
            }
            stops_[stopCount_++] = _mm_set1_epi8(char(byte));
        }
#endif
    }

    bool contains(char c) const
    {
        return separators_[static_cast<unsigned char>(c)];
    }

    qsizetype stretchEnd(std::string_view text, qsizetype pos) const
    {
        const auto size = qsizetype(text.size());
#if defined(__SSE2__)
        // Values run long between the bytes that end them: sixteen bytes compared at a time.
        for (; stopCount_ > 0 && pos + 16 <= size; pos += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
            __m128i hit = _mm_cmpeq_epi8(block, stops_[0]);
            for (int k = 1; k < stopCount_; ++k)
                hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, stops_[k]));
            const int mask = _mm_movemask_epi8(hit);
            if (mask != 0)
                return pos + __builtin_ctz(unsigned(mask));
        }
#endif
        while (pos < size && !endsStretch_[static_cast<unsigned char>(text[size_t(pos)])])
            ++pos;
        return pos;
    }

    static qsizetype findQuote(std::string_view text, qsizetype pos)
    {
        const size_t found = text.find('"', size_t(pos));
        return found == std::string_view::npos ? -1 : qsizetype(found);
    }

private:
    std::array<bool, 256> separators_{};
    std::array<bool, 256> endsStretch_{};
#if defined(__SSE2__)
    __m128i stops_[6] = {};
    int stopCount_ = 0;
#else
    static constexpr int stopCount_ = 0;
#endif
};

// One value as read: a slice of the text while its characters lie there in one piece, its own
// string once a doubled quote made it two pieces. Most values never copy.
template <typename Unit>
class CsvValue
{
public:
    using View = std::basic_string_view<Unit>;

    void reset()
    {
        view_ = View();
        owned_.clear();
        owning_ = false;
    }
    void append(View part)
    {
        if (!owning_ && (view_.empty() || part.data() == view_.data() + view_.size())) {
            view_ = view_.empty() ? part : View(view_.data(), view_.size() + part.size());
            return;
        }
        if (!owning_)
            owned_.assign(view_);
        owning_ = true;
        owned_ += part;
    }
    View view() const { return owning_ ? View(owned_) : view_; }

private:
    View view_;
    std::basic_string<Unit> owned_;
    bool owning_ = false;
};

// Cuts CSV text into rows of values, one row per call.
template <typename Separators>
class RowParser
{
public:
    using Unit = typename Separators::Unit;
    using View = std::basic_string_view<Unit>;
    using Values = std::vector<CsvValue<Unit>>;

    RowParser(View text, const Separators& separators)
        : text_(text),
          size_(qsizetype(text.size())),
          separators_(separators)
    {}

    bool atEnd() const { return pos_ >= size_; }
    qsizetype position() const { return pos_; }
    // Whether the last row ended at a line end with text behind it: a row cut by the end of a
    // window may go on in the next (even a CR may have its LF there).
    bool rowEndedInside() const { return rowEnded_ && pos_ < size_; }

    // The values of the next row into the first elements of `values`; returns how many. An
    // empty line gives none. CR, LF and CR LF end a row. The values point into the text.
    qsizetype next(Values& values)
    {
        qsizetype count = 0;
        CsvValue<Unit>* value = &slot(values, count);
        rowEnded_ = false;
        bool rowHasContent = false;
        bool valueStarted = false;
        while (pos_ < size_) {
            const Unit c = at(pos_);
            if (c == kQuote && !valueStarted && !startsWithDoubledQuote()) {
                readQuoted(*value);
                valueStarted = rowHasContent = true;
            } else if (c == kQuote && at(pos_ + 1) == kQuote) {
                // Older exports doubled quotes also in values they did not quote.
                value->append(text_.substr(size_t(pos_), 1));
                valueStarted = rowHasContent = true;
                pos_ += 2;
            } else if (separators_.contains(c)) {
                value = &slot(values, ++count);
                valueStarted = false;
                rowHasContent = true;
                ++pos_;
            } else if (isLineEnd(c)) {
                ++pos_;
                if (c == Unit('\r') && pos_ < size_ && at(pos_) == Unit('\n'))
                    ++pos_;
                rowEnded_ = true;
                break;
            } else {
                // An ordinary stretch goes in at once, up to the next quote, separator or line end.
                const qsizetype end = separators_.stretchEnd(text_, pos_ + 1);
                value->append(text_.substr(size_t(pos_), size_t(end - pos_)));
                valueStarted = rowHasContent = true;
                pos_ = end;
            }
        }
        return rowHasContent ? count + 1 : 0;
    }

private:
    static constexpr Unit kQuote = Unit('"');

    // Element `index` of `values`, emptied; the elements keep their buffers from row to row.
    static CsvValue<Unit>& slot(Values& values, qsizetype index)
    {
        if (size_t(index) >= values.size())
            values.resize(size_t(index) + 1);
        CsvValue<Unit>& value = values[size_t(index)];
        value.reset();
        return value;
    }

    Unit at(qsizetype pos) const { return pos < size_ ? text_[size_t(pos)] : Unit(); }

    // An unquoted value that begins with a doubled quote, as older exports wrote a title like
    // ""Faust"" I: "" followed by a character that cannot follow a quoted empty value.
    bool startsWithDoubledQuote() const
    {
        if (at(pos_ + 1) != kQuote || pos_ + 2 >= size_)
            return false;
        const Unit next = at(pos_ + 2);
        return next != kQuote && !isLineEnd(next) && !separators_.contains(next);
    }

    // From an opening quote to its closing quote; "" inside stands for one quote. Without a
    // closing quote the rest of the text belongs to the value.
    void readQuoted(CsvValue<Unit>& value)
    {
        ++pos_;
        while (pos_ < size_) {
            const qsizetype quote = Separators::findQuote(text_, pos_);
            if (quote < 0)
                break;
            value.append(text_.substr(size_t(pos_), size_t(quote - pos_)));
            pos_ = quote + 1;
            if (pos_ < size_ && at(pos_) == kQuote) {
                value.append(text_.substr(size_t(quote), 1));
                ++pos_;
                continue;
            }
            return;
        }
        value.append(text_.substr(size_t(pos_)));
        pos_ = size_;
    }

    View text_;
    qsizetype size_;
    const Separators& separators_;
    qsizetype pos_ = 0;
    bool rowEnded_ = false;
};

// Decoded text, whole: one window.
class TextWindow
{
public:
    using Unit = char16_t;

    explicit TextWindow(QStringView text) : text_(text.utf16(), size_t(text.size())) {}

    std::u16string_view view() const { return text_; }
    qint64 offset() const { return 0; }
    bool atEnd() const { return true; }
    bool moveOn(qsizetype) { return false; }
    bool failed() const { return false; }

private:
    std::u16string_view text_;
};

// A file's bytes, a window at a time, so a large file is never held whole: the bytes stay in
// the caches and no buffer as large as the file is faulted in.
class FileWindow
{
public:
    using Unit = char;
    static constexpr qsizetype kBytes = qsizetype(1) << 20;

    explicit FileWindow(QFile& file) : file_(file), buffer_(kBytes, Qt::Uninitialized) {}

    std::string_view view() const { return {buffer_.constData(), size_t(end_)}; }
    qint64 offset() const { return offset_; }
    bool atEnd() const { return atEnd_; }
    bool failed() const { return failed_; }

    // Drops the bytes before `keepFrom` and reads on behind the rest; the window grows when a
    // row fills it. False at the end of the file or on a read error.
    bool moveOn(qsizetype keepFrom)
    {
        const qsizetype kept = end_ - keepFrom;
        if (keepFrom > 0 && kept > 0)
            std::memmove(buffer_.data(), buffer_.constData() + keepFrom, size_t(kept));
        offset_ += keepFrom;
        end_ = kept;
        if (end_ == buffer_.size())
            buffer_.resize(buffer_.size() * 2);
        const qint64 got = file_.read(buffer_.data() + end_, buffer_.size() - end_);
        failed_ = got < 0;
        atEnd_ = got <= 0;
        end_ += std::max<qint64>(got, 0);
        return !atEnd_;
    }

private:
    QFile& file_;
    QByteArray buffer_;
    qsizetype end_ = 0;
    qint64 offset_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

// How a decoded CSV value enters the card index: every line break (CR LF, CR, LF and the
// paragraph and line separators) as CR LF, as LineEnds::fromWidget gives it, in one pass.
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

QString cannotRead(const QString& path)
{
    return QStringLiteral("Die CSV-Datei \"%1\" konnte nicht gelesen werden.").arg(path);
}

// Where the last UTF-8 sequence of `bytes` begins when the next bytes may complete it, else the
// end of `bytes`.
qsizetype lastSequenceStart(QByteArrayView bytes)
{
    constexpr int kMostContinuationBytes = 3;
    qsizetype at = bytes.size() - 1;
    for (int back = 0; at >= 0 && back < kMostContinuationBytes && (uchar(bytes[at]) & 0xC0) == 0x80; ++back)
        --at;
    return at >= 0 && uchar(bytes[at]) >= 0xC0 ? at : bytes.size();
}

std::u16string_view unitsOf(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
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

// Every row after the header as one entry of `target`; `toStorable` turns a value into the
// string the card index keeps. Only the values of chosen columns are turned. A row that the
// window cuts off is read again from its start once the window holds more. False when the
// file could not be read to its end.
template <typename Window, typename Separators, typename ToStorable>
bool readRows(Window& window, const Separators& separators, ProgressLoop& progress, qint64 total,
              WArray<SDaten>& target, const CsvReader::Columns& columns, const WString& importKeyword,
              const ToStorable& toStorable)
{
    const QString progressText = QStringLiteral("Importiere Einträge... Restdauer noch ca. %3");
    const QString keywordSuffix = importKeyword.isEmpty() ? QString() : u',' + Cp1252::storable(importKeyword);
    typename RowParser<Separators>::Values values;
    bool header = true;
    for (;;) {
        RowParser parser(window.view(), separators);
        qsizetype rowStart = 0;
        bool cut = false;
        while (!parser.atEnd()) {
            rowStart = parser.position();
            const qsizetype count = parser.next(values);
            if (!window.atEnd() && !parser.rowEndedInside()) {
                cut = true;
                break;
            }
            if (!header && count > 0) {
                SDaten entry;
                for (qsizetype i = 0; i < columns.codes.size(); ++i) {
                    const int code = columns.codes.at(i);
                    const int field = fieldOfCode(code);
                    if (field < 0 || (code != CsvReader::CodeText && !columns.fields.value(code, false)))
                        continue;
                    WString value = i < count ? toStorable(values[size_t(i)].view()) : WString();
                    if (code == CsvReader::CodeKeywords && !keywordSuffix.isEmpty())
                        value += keywordSuffix;
                    entry[field] = std::move(value);
                }
                target.append(std::move(entry));
            }
            header = false;
            progress.itemDone(window.offset() + rowStart + 1, total, progressText);
        }
        if (window.atEnd())
            break;  // the last window held the rest of the text
        if (!window.moveOn(cut ? rowStart : parser.position()) && window.failed())
            return false;
    }
    progress.itemDone(total, total, progressText);
    return true;
}

}  // namespace

CsvReader::CsvReader(ProgressSink* progress, const Clock& clock) : progress_(progress), clock_(clock) {}

bool CsvReader::Load(const QString& path, QString* error)
{
    if (progress_)
        progress_->setText(QStringLiteral("Lade CSV-Datei. Bitte etwas Geduld..."));
    text_.clear();
    file_.close();
    path_ = path;
    fromFile_ = RegularFile::openForReading(path, file_) && checkEncoding();
    if (!fromFile_) {
        file_.close();
        if (error)
            *error = cannotRead(path);
        return false;
    }
    return true;
}

bool CsvReader::checkEncoding()
{
    const Encoding encoding = ReadEncoding(file_);
    utf8_ = encoding.utf8;
    textStart_ = encoding.textStart;
    return encoding.readable;
}

CsvReader::Encoding CsvReader::ReadEncoding(QIODevice& device)
{
    // A text that is not UTF-8 mostly shows it in its first piece. A sequence cut by the end of
    // a piece is checked with the next.
    QByteArray piece(FileWindow::kBytes, Qt::Uninitialized);
    QByteArray open;
    Encoding encoding;
    for (bool first = true;; first = false) {
        const qint64 got = device.read(piece.data(), piece.size());
        if (got < 0)
            return {};
        if (got == 0) {
            encoding.utf8 = Cp1252::isUtf8(open);
            break;
        }
        if (first)
            encoding.textStart = Cp1252::utf8TextStart(QByteArrayView(piece).first(got));
        open += QByteArrayView(piece).first(got);
        const qsizetype cut = lastSequenceStart(open);
        encoding.utf8 = Cp1252::isUtf8(QByteArrayView(open).first(cut));
        if (!encoding.utf8)
            break;
        open.remove(0, cut);
    }
    if (!encoding.utf8)
        encoding.textStart = 0;
    encoding.readable = true;
    return encoding;
}

void CsvReader::SetText(const QString& text)
{
    text_ = text;
    file_.close();
    path_.clear();
    fromFile_ = false;
}

bool CsvReader::Fill(WArray<SDaten>& target, const Columns& columns, const WString& importKeyword, QString* error)
{
    const bool read = fill(target, columns, importKeyword);
    if (!read && error)
        *error = cannotRead(path_);
    return read;
}

bool CsvReader::fill(WArray<SDaten>& target, const Columns& columns, const WString& importKeyword)
{
    target.clear();
    if (progress_)
        progress_->setText(QStringLiteral("Lese Zeilen aus. Bitte etwas Geduld..."));
    if (fromFile_ && !file_.seek(0))
        return false;
    if (fromFile_ && ByteSeparators::fits(columns.separator)) {
        // The values are cut from the bytes and each decoded once, straight into its string.
        const auto encoding = utf8_ ? CsvValueDecoder::Encoding::Utf8 : CsvValueDecoder::Encoding::Windows1252;
        const ByteSeparators separators(columns.separator);
        FileWindow window(file_);
        if (!file_.seek(textStart_))
            return false;
        // The bar follows the bytes read: rows can hold any number of line breaks, so bytes
        // estimate the time left better than rows would.
        const qint64 total = std::max<qint64>(file_.size() - textStart_, 0);
        ProgressLoop progress(progress_, total, ProgressLoop::BarRange::Scaled, clock_);
        return readRows(
            window, separators, progress, total, target, columns, importKeyword, [encoding](std::string_view value) {
                return CsvValueDecoder::decode(QByteArrayView(value.data(), qsizetype(value.size())), encoding);
            });
    }
    QString text = text_;
    if (fromFile_) {
        // A separator beyond ASCII is found in the decoded text.
        const QByteArray bytes = file_.readAll();
        if (file_.error() != QFileDevice::NoError)
            return false;
        text = Cp1252::decodeOutside(bytes);
    }
    TextWindow window(text);
    ProgressLoop progress(progress_, text.size(), ProgressLoop::BarRange::Scaled, clock_);
    return readRows(window, TextSeparators(columns.separator), progress, text.size(), target, columns, importKeyword,
                    [](std::u16string_view value) { return storableValue(QStringView(value)); });
}

WArray<WString> CsvReader::SplitFirstRow(QStringView text, QStringView separator)
{
    const TextSeparators separators(separator);
    RowParser parser(unitsOf(text), separators);
    RowParser<TextSeparators>::Values values;
    const qsizetype count = parser.next(values);
    WArray<WString> cells;
    for (qsizetype i = 0; i < count; ++i)
        cells.append(WString(QStringView(values[size_t(i)].view()).toString()));
    return cells;
}
