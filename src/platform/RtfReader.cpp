#include "platform/RtfReader.h"

#include "platform/Cp1252.h"
#include "platform/RichEdit.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype kMaxFontName = 256;
constexpr int kMaxIndentTwips = 31680; // 22 inches, the widest page Windows programs lay out
constexpr int kMaxUnicodeSkip = 16;

enum class Destination { Text, FontTable, ColorTable, Bullet, Skip };

struct CharState
{
    int font = -1; // -1: the default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = 0; // index into the colour table; 0 is automatic
    bool operator==(const CharState&) const = default;
};

struct GroupState
{
    CharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct ParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    bool bullet = false;
};

// Destinations whose text is not part of the document.
bool isSkippedDestination(QByteArrayView word)
{
    static const QByteArrayView skipped[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "fldinst", "pntext", "pntxta", "pntxtb",
        "listtable", "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "revtbl", "filetbl", "annotation", "atnid",
        "atnauthor", "private", "nonshppict", "shpinst", "mmathPr", "pgdsctbl", "bkmkstart",
        "bkmkend", "xe", "tc", "txe", "objdata", "blipuid", "panose", "falt", "listtext", "pnseclvl"};
    return std::find(std::begin(skipped), std::end(skipped), word) != std::end(skipped);
}

// Control words that stand for one character; 0 for any other word.
char16_t characterOf(QByteArrayView word)
{
    static const std::pair<QByteArrayView, char16_t> characters[] = {
        {"tab", u'\t'},          {"cell", u'\t'},              {"nestcell", u'\t'},
        {"line", QChar::LineSeparator}, {"emdash", u'\u2014'},
        {"endash", u'\u2013'},   {"bullet", u'\u2022'},         {"lquote", u'\u2018'},
        {"rquote", u'\u2019'},   {"ldblquote", u'\u201C'},      {"rdblquote", u'\u201D'},
        {"emspace", u' '},       {"enspace", u' '},             {"qmspace", u' '}};
    for (const auto& [name, c] : characters) {
        if (name == word)
            return c;
    }
    return 0;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class RtfParser
{
public:
    RtfParser(QByteArrayView rtf, QTextDocument& document) : in_(rtf), document_(document), cursor_(&document) {}
    void parse();

private:
    void parseControl();
    void handleWord(QByteArrayView word, std::optional<int> parameter);
    bool handleDestination(QByteArrayView word);
    bool handleCharacterWord(QByteArrayView word, std::optional<int> parameter);
    bool handleParagraphWord(QByteArrayView word, std::optional<int> parameter);
    bool handleTableWord(QByteArrayView word, int value);
    void handleSymbol(char symbol);
    void handleHex();
    void openGroup();
    void closeGroup();
    void textByte(unsigned char byte);
    void unicodeChar(int value);
    void addChar(char16_t c);
    void put(char16_t c);
    bool skipsFallback();
    void endFontEntry();
    void endColorEntry();
    void noteContent();
    void flushText();
    void endParagraph();
    void applyParagraphFormat();
    void applyDefaultFont();
    QString familyOf(int font) const;
    QTextCharFormat formatOf(const CharState& chars) const;
    const CharState& outerState() const;

    QByteArrayView in_;
    qsizetype pos_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;

    QList<GroupState> stack_;
    GroupState state_;
    int overflow_ = 0;     // groups opened beyond MaxDepth, whose content is dropped
    bool ended_ = false;   // the outermost group is closed
    bool ignorable_ = false; // \* announced an optional destination

    ParagraphState paragraph_;
    QHash<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontEntry_ = 0;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    std::optional<CharState> base_; // the text's own font: the outer state at the first content
    QString pending_;
    CharState pendingState_;
    int fallbackToSkip_ = 0;
    char16_t highSurrogate_ = 0;
};

void RtfParser::parse()
{
    const bool undo = document_.isUndoRedoEnabled();
    document_.setUndoRedoEnabled(false);
    document_.clear();
    cursor_ = QTextCursor(&document_);
    // One edit block: the cursor then skips laying out the paragraph after every insertion,
    // which would make long paragraphs quadratic.
    cursor_.beginEditBlock();
    pos_ = std::max<qsizetype>(in_.indexOf('{'), 0);
    while (pos_ < in_.size() && !ended_) {
        const char c = in_[pos_++];
        switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': parseControl(); break;
        case '\r':
        case '\n':
        case '\0': break;
        default: textByte(static_cast<unsigned char>(c)); break;
        }
    }
    if (std::exchange(highSurrogate_, 0))
        put(QChar::ReplacementCharacter);
    flushText();
    applyParagraphFormat();
    cursor_.endEditBlock();
    applyDefaultFont();
    document_.setUndoRedoEnabled(undo);
}

void RtfParser::parseControl()
{
    if (pos_ >= in_.size())
        return;
    if (!isAsciiLetter(in_[pos_])) {
        handleSymbol(in_[pos_++]);
        return;
    }
    const qsizetype start = pos_;
    while (pos_ < in_.size() && isAsciiLetter(in_[pos_]))
        ++pos_;
    const QByteArrayView word = in_.sliced(start, pos_ - start);
    std::optional<int> parameter;
    const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
    if (negative)
        ++pos_;
    if (pos_ < in_.size() && isDigit(in_[pos_])) {
        // Numbers of any length are read whole and clamped to the 32-bit range.
        qint64 value = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            value = std::min<qint64>(value * 10 + (in_[pos_] - '0'), qint64(INT_MAX) + 1);
            ++pos_;
        }
        parameter = int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
    }
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;
    handleWord(word, parameter);
}

void RtfParser::handleWord(QByteArrayView word, std::optional<int> parameter)
{
    if (word == "bin") {
        // Binary data is skipped whatever the destination, so its bytes are never parsed.
        pos_ += std::clamp<qint64>(parameter.value_or(0), 0, in_.size() - pos_);
        return;
    }
    const bool ignorable = std::exchange(ignorable_, false);
    if (overflow_ > 0 || skipsFallback())
        return;
    if (handleDestination(word))
        return;
    if (ignorable) {
        state_.destination = Destination::Skip;
        return;
    }
    // Unicode characters count in font names as well as in the text.
    if (word == "u") {
        unicodeChar(parameter.value_or(0));
        return;
    }
    if (word == "uc") {
        state_.unicodeSkip = std::clamp(parameter.value_or(1), 0, kMaxUnicodeSkip);
        return;
    }
    switch (state_.destination) {
    case Destination::Skip: return;
    case Destination::Bullet:
        if (word == "pnlvlblt")
            paragraph_.bullet = true;
        return;
    case Destination::FontTable:
        if (word == "f")
            fontEntry_ = parameter.value_or(0);
        return;
    case Destination::ColorTable:
        handleTableWord(word, parameter.value_or(0));
        return;
    case Destination::Text: break;
    }
    if (word == "deff") {
        defaultFont_ = parameter.value_or(0);
        return;
    }
    if (!handleCharacterWord(word, parameter))
        handleParagraphWord(word, parameter);
}

bool RtfParser::handleDestination(QByteArrayView word)
{
    if (word == "fonttbl")
        state_.destination = Destination::FontTable;
    else if (word == "colortbl")
        state_.destination = Destination::ColorTable;
    else if (word == "pn")
        state_.destination = Destination::Bullet;
    else if (isSkippedDestination(word))
        state_.destination = Destination::Skip;
    else
        return false;
    return true;
}

bool RtfParser::handleCharacterWord(QByteArrayView word, std::optional<int> parameter)
{
    CharState& chars = state_.chars;
    const bool on = parameter.value_or(1) != 0;
    if (word == "plain")
        chars = CharState();
    else if (word == "b")
        chars.bold = on;
    else if (word == "i")
        chars.italic = on;
    else if (word == "ulnone")
        chars.underline = false;
    else if (word.startsWith("ul") && word != "ulc")
        chars.underline = on;
    else if (word == "strike" || word == "striked")
        chars.strikeOut = on;
    else if (word == "f")
        chars.font = parameter.value_or(0);
    else if (word == "fs")
        chars.halfPoints = parameter.value_or(0) > 0 ? std::clamp(*parameter, 2, 3276) : 24;
    else if (word == "cf")
        chars.color = std::max(parameter.value_or(0), 0);
    else if (const char16_t c = characterOf(word))
        addChar(c);
    else
        return false;
    return true;
}

bool RtfParser::handleParagraphWord(QByteArrayView word, std::optional<int> parameter)
{
    const int twips = std::clamp(parameter.value_or(0), -kMaxIndentTwips, kMaxIndentTwips);
    // A table row becomes one paragraph with its cells separated by tabs.
    if (word == "par" || word == "sect" || word == "row" || word == "nestrow")
        endParagraph();
    else if (word == "pard")
        paragraph_ = ParagraphState();
    else if (word == "ql")
        paragraph_.alignment = Qt::AlignLeft;
    else if (word == "qc")
        paragraph_.alignment = Qt::AlignHCenter;
    else if (word == "qr")
        paragraph_.alignment = Qt::AlignRight;
    else if (word == "qj")
        paragraph_.alignment = Qt::AlignJustify;
    else if (word == "li")
        paragraph_.leftTwips = twips;
    else if (word == "ri")
        paragraph_.rightTwips = twips;
    else if (word == "fi")
        paragraph_.firstTwips = twips;
    else if (word == "ls")
        paragraph_.bullet = parameter.value_or(0) > 0;
    else
        return false;
    return true;
}

bool RtfParser::handleTableWord(QByteArrayView word, int value)
{
    const int component = std::clamp(value, 0, 255);
    if (word == "red")
        red_ = component;
    else if (word == "green")
        green_ = component;
    else if (word == "blue")
        blue_ = component;
    else
        return false;
    colorGiven_ = true;
    return true;
}

void RtfParser::handleSymbol(char symbol)
{
    if (symbol == '*') {
        ignorable_ = true;
        return;
    }
    if (symbol == '\'') {
        handleHex();
        return;
    }
    if (overflow_ > 0 || skipsFallback())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}': addChar(char16_t(symbol)); break;
    case '~': addChar(u'\u00A0'); break;
    case '_': addChar(u'\u2011'); break;
    case '\r':
    case '\n':
        if (state_.destination == Destination::Text)
            endParagraph();
        break;
    default: break; // optional hyphen, index marks and unknown symbols
    }
}

void RtfParser::handleHex()
{
    if (pos_ + 1 >= in_.size())
        return;
    const int high = hexValue(in_[pos_]);
    const int low = hexValue(in_[pos_ + 1]);
    if (high < 0 || low < 0)
        return;
    pos_ += 2;
    if (overflow_ > 0 || skipsFallback())
        return;
    const char16_t c = Cp1252::table()[high * 16 + low];
    // Line ends inside the text are paragraph marks' business, not characters.
    if (c != u'\r' && c != u'\n')
        addChar(c);
}

void RtfParser::openGroup()
{
    if (overflow_ > 0 || stack_.size() >= RtfReader::MaxDepth) {
        ++overflow_;
        return;
    }
    stack_.append(state_);
    fallbackToSkip_ = 0;
    ignorable_ = false;
}

void RtfParser::closeGroup()
{
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (stack_.isEmpty())
        return;
    if (state_.destination == Destination::FontTable && !fontName_.isEmpty())
        endFontEntry();
    state_ = stack_.takeLast();
    fallbackToSkip_ = 0;
    ignorable_ = false;
    ended_ = stack_.isEmpty();
}

void RtfParser::textByte(unsigned char byte)
{
    if (overflow_ > 0 || skipsFallback())
        return;
    if (byte == ';' && state_.destination == Destination::FontTable)
        endFontEntry();
    else if (byte == ';' && state_.destination == Destination::ColorTable)
        endColorEntry();
    else
        addChar(Cp1252::table()[byte]);
}

bool RtfParser::skipsFallback()
{
    if (fallbackToSkip_ <= 0)
        return false;
    --fallbackToSkip_;
    return true;
}

void RtfParser::unicodeChar(int value)
{
    const auto c = char16_t(std::clamp(value, -32768, 65535) & 0xFFFF);
    fallbackToSkip_ = state_.unicodeSkip;
    if (QChar::isHighSurrogate(c)) {
        if (highSurrogate_)
            put(QChar::ReplacementCharacter);
        highSurrogate_ = c;
        return;
    }
    if (QChar::isLowSurrogate(c) && highSurrogate_) {
        put(std::exchange(highSurrogate_, 0));
        put(c);
        return;
    }
    addChar(c);
}

void RtfParser::addChar(char16_t c)
{
    // A high surrogate without its partner, or a lone low one, would make the text invalid.
    if (highSurrogate_) {
        highSurrogate_ = 0;
        put(QChar::ReplacementCharacter);
    }
    put(QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c);
}

void RtfParser::put(char16_t c)
{
    if (state_.destination == Destination::FontTable) {
        if (fontName_.size() < kMaxFontName)
            fontName_ += QChar(c);
        return;
    }
    if (state_.destination != Destination::Text)
        return;
    noteContent();
    if (!pending_.isEmpty() && pendingState_ != state_.chars)
        flushText();
    if (pending_.isEmpty())
        pendingState_ = state_.chars;
    pending_ += QChar(c);
}

void RtfParser::endFontEntry()
{
    fonts_.insert(fontEntry_, fontName_.trimmed());
    fontName_.clear();
}

void RtfParser::endColorEntry()
{
    colors_.append(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
}

const CharState& RtfParser::outerState() const
{
    return stack_.size() >= 2 ? stack_.at(1).chars : state_.chars;
}

void RtfParser::noteContent()
{
    if (!base_)
        base_ = outerState();
}

void RtfParser::flushText()
{
    if (pending_.isEmpty())
        return;
    cursor_.insertText(pending_, formatOf(pendingState_));
    pending_.clear();
}

void RtfParser::endParagraph()
{
    noteContent();
    flushText();
    applyParagraphFormat();
    cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void RtfParser::applyParagraphFormat()
{
    QTextBlockFormat format;
    format.setAlignment(paragraph_.alignment);
    format.setLeftMargin(paragraph_.leftTwips / RichEdit::TwipsPerUnit);
    format.setRightMargin(paragraph_.rightTwips / RichEdit::TwipsPerUnit);
    format.setTextIndent(paragraph_.firstTwips / RichEdit::TwipsPerUnit);
    cursor_.setBlockFormat(format);
    if (!paragraph_.bullet)
        return;
    // Consecutive bulleted paragraphs form one list.
    const QTextBlock previous = cursor_.block().previous();
    QTextList* list = previous.isValid() ? previous.textList() : nullptr;
    if (list && list->format().style() == QTextListFormat::ListDisc) {
        list->add(cursor_.block());
        return;
    }
    cursor_.createList(RichEdit::bulletList());
}

void RtfParser::applyDefaultFont()
{
    const CharState base = base_.value_or(state_.chars);
    QFont font = document_.defaultFont();
    const QString family = familyOf(base.font);
    if (!family.isEmpty())
        font.setFamilies(QStringList{family});
    font.setPointSizeF(base.halfPoints / 2.0);
    font.setBold(base.bold);
    font.setItalic(base.italic);
    font.setUnderline(base.underline);
    font.setStrikeOut(base.strikeOut);
    document_.setDefaultFont(font);
}

QString RtfParser::familyOf(int font) const
{
    return fonts_.value(font < 0 ? defaultFont_ : font);
}

QTextCharFormat RtfParser::formatOf(const CharState& chars) const
{
    // Only what differs from the text's own font, so the document's default font rules the rest.
    const CharState base = base_.value_or(CharState());
    QTextCharFormat format;
    const QString family = familyOf(chars.font);
    if (family != familyOf(base.font) && !family.isEmpty())
        format.setFontFamilies(QStringList{family});
    if (chars.halfPoints != base.halfPoints)
        format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold != base.bold)
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    if (chars.italic != base.italic)
        format.setFontItalic(chars.italic);
    if (chars.underline != base.underline)
        format.setFontUnderline(chars.underline);
    if (chars.strikeOut != base.strikeOut)
        format.setFontStrikeOut(chars.strikeOut);
    const QColor color = colors_.value(chars.color);
    if (chars.color > 0 && color.isValid())
        format.setForeground(color);
    return format;
}

} // namespace

bool RtfReader::isRtf(QByteArrayView bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\r' || bytes[start] == '\n'
                                    || bytes[start] == '\t'))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf");
}

bool RtfReader::read(QByteArrayView rtf, QTextDocument& document)
{
    if (!isRtf(rtf))
        return false;
    RtfParser(rtf, document).parse();
    return true;
}

QString RtfReader::toPlainText(QByteArrayView rtf)
{
    QTextDocument document;
    if (!read(rtf, document))
        return QString();
    return RichEdit::plainText(document);
}
