#include "platform/RtfReader.h"

#include "platform/CodePageDecoder.h"
#include "platform/RichEdit.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Font names are cut to this many characters in put().
constexpr qsizetype kMaxFontName = 256;
constexpr int kMaxIndentTwips = 31680;  // 22 inches, the widest page Windows programs lay out
constexpr int kMaxUnicodeSkip = 16;

// NestedRowProperties: a nested table row's properties, which hold the row's end (\nestrow).
enum class Destination {
    // Text: characters go into pending_, and control words change the character and paragraph
    // state.
    Text,
    // Characters become the current entry's name; a ';' or the end of the entry's group files the
    // entry.
    FontTable,
    // Each ';' ends one colour entry, built from the \red, \green and \blue words before it.
    ColorTable,
    Bullet,
    NestedRowProperties,
    Skip
};

// The character properties a group carries, compared as a whole to decide when a pending run must
// be flushed.
struct CharState {
    int font = -1;  // -1: the default font
    // Size in half points as \fs gives it; 24 is 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = 0;  // index into the colour table; 0 is automatic
    bool hidden = false;
    bool operator==(const CharState&) const = default;
};

// Everything saved on '{' and restored on '}'.
struct GroupState {
    CharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Not part of GroupState: it survives '}' and is reset only by \pard.
struct ParagraphState {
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
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "fldinst",
        "pntext",
        "pntxta",
        "pntxtb",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "generator",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "xmlnstbl",
        "revtbl",
        "filetbl",
        "annotation",
        "atnid",
        "atnauthor",
        "private",
        "nonshppict",
        "shpinst",
        "mmathPr",
        "pgdsctbl",
        "bkmkstart",
        "bkmkend",
        "xe",
        "tc",
        "txe",
        "objdata",
        "blipuid",
        "panose",
        "falt",
        "listtext",
        "pnseclvl",
        "nonesttables"};  // the fallback for readers that do not know nested tables
    // A linear search, run for every control word that handleDestination does not know by name.
    return std::find(std::begin(skipped), std::end(skipped), word) != std::end(skipped);
}

// Control words that stand for one character; 0 for any other word.
char16_t characterOf(QByteArrayView word)
{
    // \cell and \nestcell become tabs, so a table row's cells stay in one paragraph; the three
    // spaces map to a plain space.
    static const std::pair<QByteArrayView, char16_t> characters[] = {
        {"tab", u'\t'},        {"cell", u'\t'},          {"nestcell", u'\t'},      {"line", QChar::LineSeparator},
        {"emdash", u'\u2014'}, {"endash", u'\u2013'},    {"bullet", u'\u2022'},    {"lquote", u'\u2018'},
        {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u' '},
        {"enspace", u' '},     {"qmspace", u' '}};
    for (const auto& [name, c] : characters) {
        if (name == word)
            return c;
    }
    // No entry maps to 0, so 0 can mean "not a character word".
    return 0;
}

// The code page of a font's \fcharset; the ANSI and default charsets and unknown ones take the
// document's code page.
int codePageOfCharset(int charset, int documentCodePage)
{
    // Charsets absent here, such as 0, fall through to the document's code page.
    static const std::pair<int, int> codePages[] = {
        {2, CodePageDecoder::Default},  // symbol: the bytes' own characters, drawn by the font
        {77, 10000},
        {128, 932},
        {129, 949},
        {134, 936},
        {136, 950},
        {161, 1253},
        {162, 1254},
        {163, 1258},
        {177, 1255},
        {178, 1256},
        {186, 1257},
        {204, 1251},
        {222, 874},
        {238, 1250}};
    for (const auto& [fontCharset, codePage] : codePages) {
        if (fontCharset == charset)
            return codePage;
    }
    return documentCodePage;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -1 for anything but a hex digit, which handleHex takes as a bad escape.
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

// Holds all state of one parse; parse() reads in_ and writes into document_ through cursor_.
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
    void addByte(unsigned char byte);
    void dropLeadByte();
    CodePageDecoder& decoder();
    void unicodeChar(int value);
    void addChar(char16_t c);
    void put(char16_t c);
    bool skipsFallback(int byte = -1);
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
    // Index of the next unread byte of in_.
    qsizetype pos_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;

    // The saved states of the enclosing groups; its size is the depth, and it empties only when
    // the outermost group closes.
    QList<GroupState> stack_;
    GroupState state_;
    int overflow_ = 0;        // groups opened beyond MaxDepth, whose content is dropped
    bool ended_ = false;      // the outermost group is closed
    bool ignorable_ = false;  // \* announced an optional destination

    ParagraphState paragraph_;
    QHash<int, QString> fonts_;
    int defaultFont_ = 0;
    // Number of the font-table entry being read, from \f.
    int fontEntry_ = 0;
    // \fcharset of that entry, reset when the entry or its group ends.
    int fontEntryCharset_ = 0;
    // Characters of the entry's name so far, at most kMaxFontName.
    QString fontName_;
    // Charset of each font number, which decoder() looks up for text in that font.
    QHash<int, int> fontCharsets_;
    int documentCodePage_ = CodePageDecoder::Default;
    std::map<int, CodePageDecoder> decoders_;  // by code page, only known ones: a handful at most
    QList<QColor> colors_;
    // Components of the colour entry being read; zero until given.
    int red_ = 0, green_ = 0, blue_ = 0;
    // Whether any component came since the last ';'; an entry with none becomes an invalid QColor,
    // the automatic colour.
    bool colorGiven_ = false;

    std::optional<CharState> base_;  // the text's own font: the outer state at the first content
    // Text of the current run, not yet inserted; all of it shares pendingState_.
    QString pending_;
    CharState pendingState_;
    int fallbackToSkip_ = 0;
    bool trailToSkip_ = false;  // a skipped fallback ended on a double-byte character's lead byte
    char16_t highSurrogate_ = 0;
    unsigned char leadByte_ = 0;  // a double-byte character's first byte, waiting for its trail
};

void RtfParser::parse()
{
    // Loading is kept out of the undo history; the setting is restored at the end.
    const bool undo = document_.isUndoRedoEnabled();
    document_.setUndoRedoEnabled(false);
    document_.clear();
    // A fresh cursor after clear(), so it points into the emptied document.
    cursor_ = QTextCursor(&document_);
    // One edit block: the cursor then skips laying out the paragraph after every insertion,
    // which would make long paragraphs quadratic.
    cursor_.beginEditBlock();
    // Anything before the first '{' is skipped; with no '{', indexOf gives -1 and reading starts
    // at 0.
    pos_ = std::max<qsizetype>(in_.indexOf('{'), 0);
    // Stops at the end of the input or once the outermost group closes, so bytes after the final
    // '}' are ignored.
    while (pos_ < in_.size() && !ended_) {
        const char c = in_[pos_++];
        switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': parseControl(); break;
        case '\r':
        case '\n':
        // Raw line ends and NULs carry no text; only a backslash before a line end ends a
        // paragraph, in handleSymbol.
        case '\0': break;
        default: textByte(static_cast<unsigned char>(c)); break;
        }
    }
    // A truncated input may end inside a double-byte character or a surrogate pair; each leftover
    // becomes U+FFFD.
    dropLeadByte();
    if (std::exchange(highSurrogate_, 0))
        put(QChar::ReplacementCharacter);
    flushText();
    // The last paragraph, which has no \par, still gets its format.
    applyParagraphFormat();
    cursor_.endEditBlock();
    // Done after endEditBlock from base_, or from the final state when there was no content.
    applyDefaultFont();
    document_.setUndoRedoEnabled(undo);
}

void RtfParser::parseControl()
{
    // A backslash at the very end of the input is ignored.
    if (pos_ >= in_.size())
        return;
    // A non-letter after the backslash is a one-character control symbol.
    if (!isAsciiLetter(in_[pos_])) {
        handleSymbol(in_[pos_++]);
        return;
    }
    const qsizetype start = pos_;
    while (pos_ < in_.size() && isAsciiLetter(in_[pos_]))
        ++pos_;
    const QByteArrayView word = in_.sliced(start, pos_ - start);
    std::optional<int> parameter;
    // A '-' counts as a sign only when a digit follows it.
    const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
    if (negative)
        ++pos_;
    if (pos_ < in_.size() && isDigit(in_[pos_])) {
        // Numbers of any length are read whole and clamped to the 32-bit range.
        qint64 value = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            // Capping at INT_MAX + 1 keeps value from overflowing yet lets -2147483648 through;
            // \fs99999999999 gives INT_MAX after the clamp below.
            value = std::min<qint64>(value * 10 + (in_[pos_] - '0'), qint64(INT_MAX) + 1);
            ++pos_;
        }
        parameter = int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
    }
    // One space after a control word is its delimiter, not text.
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
    // \* applies only to the next control word other than \bin, so it is cleared here whatever
    // follows.
    const bool ignorable = std::exchange(ignorable_, false);
    if (overflow_ > 0 || skipsFallback())
        return;
    // A control word between a lead byte and its trail breaks the pair.
    dropLeadByte();
    if (handleDestination(word))
        return;
    // An unknown destination marked with \* is skipped up to the end of its group.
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
    // Every destination other than Text takes only its own few words and ignores the rest.
    switch (state_.destination) {
    case Destination::Skip: return;
    case Destination::Bullet:
        // \pnlvlblt inside \pn marks the current paragraph as bulleted.
        if (word == "pnlvlblt")
            paragraph_.bullet = true;
        return;
    case Destination::FontTable:
        if (word == "f")
            fontEntry_ = parameter.value_or(0);
        else if (word == "fcharset")
            fontEntryCharset_ = parameter.value_or(0);
        return;
    case Destination::NestedRowProperties:
        // The nested row's end comes inside \nesttableprops, where it ends the paragraph just as
        // \row does.
        if (word == "nestrow")
            endParagraph();
        return;
    case Destination::ColorTable: handleTableWord(word, parameter.value_or(0)); return;
    case Destination::Text: break;
    }
    if (word == "deff") {
        defaultFont_ = parameter.value_or(0);
        return;
    }
    if (word == "ansicpg") {
        const int codePage = parameter.value_or(0);
        // An unknown code page falls back to the default decoder.
        documentCodePage_ = CodePageDecoder::isKnown(codePage) ? codePage : CodePageDecoder::Default;
        return;
    }
    // Character words first; a word they do not take is tried as a paragraph word and otherwise
    // ignored.
    if (!handleCharacterWord(word, parameter))
        handleParagraphWord(word, parameter);
}

bool RtfParser::handleDestination(QByteArrayView word)
{
    // Names in the skipped list keep this Skip.
    Destination destination = Destination::Skip;
    if (word == "fonttbl")
        destination = Destination::FontTable;
    else if (word == "colortbl")
        destination = Destination::ColorTable;
    else if (word == "pn")
        destination = Destination::Bullet;
    else if (word == "nesttableprops")
        destination = Destination::NestedRowProperties;
    else if (!isSkippedDestination(word))
        return false;
    // What a skipped destination holds stays skipped, such as a nested table inside a header.
    if (state_.destination != Destination::Skip)
        state_.destination = destination;
    // True for every destination word, so handleWord goes no further with it.
    return true;
}

bool RtfParser::handleCharacterWord(QByteArrayView word, std::optional<int> parameter)
{
    CharState& chars = state_.chars;
    // A toggle without a number, or with a nonzero one, turns on; \b0 turns off.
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
    else if (word == "v")
        chars.hidden = on;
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
    // Computed for every word but used only by the indent words; \li999999 gives 31680.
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
    // Components outside 0..255 are clamped, so \red300 gives 255.
    const int component = std::clamp(value, 0, 255);
    if (word == "red")
        red_ = component;
    else if (word == "green")
        green_ = component;
    else if (word == "blue")
        blue_ = component;
    else
        return false;
    // Any one component marks the entry as given; the others stay 0.
    colorGiven_ = true;
    return true;
}

void RtfParser::handleSymbol(char symbol)
{
    // Only noted here; handleWord consumes it with the next control word.
    if (symbol == '*') {
        ignorable_ = true;
        return;
    }
    // Handled before the overflow and fallback checks, since handleHex must consume its two digits
    // either way.
    if (symbol == '\'') {
        handleHex();
        return;
    }
    // Escaped braces and backslashes are bytes of the text, and so may end a double-byte character.
    const bool isByte = symbol == '\\' || symbol == '{' || symbol == '}';
    // Other symbols pass -1, so a skipped one never counts as a lead or trail byte.
    if (overflow_ > 0 || skipsFallback(isByte ? static_cast<unsigned char>(symbol) : -1))
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}': addByte(static_cast<unsigned char>(symbol)); break;
    case '~': addChar(u'\u00A0'); break;
    case '_': addChar(u'\u2011'); break;
    // A backslash before a raw line end is a paragraph mark, but only in the text.
    case '\r':
    case '\n':
        if (state_.destination == Destination::Text)
            endParagraph();
        break;
    default: break;  // optional hyphen, index marks and unknown symbols
    }
}

void RtfParser::handleHex()
{
    // With fewer than two bytes left, nothing more is consumed and the loop reads the rest as
    // input.
    if (pos_ + 1 >= in_.size())
        return;
    const int high = hexValue(in_[pos_]);
    const int low = hexValue(in_[pos_ + 1]);
    // With a bad digit, the two bytes after the quote are read as ordinary input.
    if (high < 0 || low < 0)
        return;
    pos_ += 2;
    // \'e4, for example, gives 14 * 16 + 4 = 228.
    const auto byte = static_cast<unsigned char>(high * 16 + low);
    if (overflow_ > 0 || skipsFallback(byte))
        return;
    addByte(byte);
}

void RtfParser::openGroup()
{
    dropLeadByte();
    // Past MaxDepth only a count is kept, so closing braces still match and the dropped group's
    // content never reaches the document.
    if (overflow_ > 0 || stack_.size() >= RtfReader::MaxDepth) {
        ++overflow_;
        return;
    }
    // The current state is saved, and the new group starts as a copy of it.
    stack_.append(state_);
    fallbackToSkip_ = 0;
    trailToSkip_ = false;
    ignorable_ = false;
}

void RtfParser::closeGroup()
{
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    // A '}' with no open group is ignored.
    if (stack_.isEmpty())
        return;
    dropLeadByte();
    // A font entry without its ';' is filed when its group closes.
    if (state_.destination == Destination::FontTable) {
        if (!fontName_.isEmpty())
            endFontEntry();
        fontEntryCharset_ = 0;  // an entry's group ends its charset, even without a name
    }
    state_ = stack_.takeLast();
    fallbackToSkip_ = 0;
    trailToSkip_ = false;
    ignorable_ = false;
    // Closing the outermost group ends the parse.
    ended_ = stack_.isEmpty();
}

void RtfParser::textByte(unsigned char byte)
{
    if (overflow_ > 0 || skipsFallback(byte))
        return;
    // In the font table ';' ends the entry; a pending lead byte turns into U+FFFD first, so it
    // lands in that entry's name.
    if (byte == ';' && state_.destination == Destination::FontTable) {
        dropLeadByte();
        endFontEntry();
    } else if (byte == ';' && state_.destination == Destination::ColorTable) {
        endColorEntry();
    } else {
        addByte(byte);
    }
}

// One byte of text in the code page of the font in effect (in the font table: of the entry).
void RtfParser::addByte(unsigned char byte)
{
    // A pending lead byte and a byte at or above MinTrailByte decode as one pair; a lower byte is
    // read on its own.
    if (leadByte_ && byte >= CodePageDecoder::MinTrailByte) {
        const QString decoded = decoder().decode(std::exchange(leadByte_, 0), byte);
        for (QChar c : decoded)
            addChar(c.unicode());
        return;
    }
    if (byte < 0x80) {  // every code page keeps ASCII
        dropLeadByte();
        if (byte != '\r' && byte != '\n')  // line ends in the text are paragraph marks' business
            addChar(byte);
        return;
    }
    // Other bytes go to the decoder of the font in effect, and a lead byte waits for its trail.
    CodePageDecoder& bytes = decoder();
    if (bytes.isLeadByte(byte))
        leadByte_ = byte;
    else
        addChar(bytes.decode(byte));
}

// A lead byte whose trail byte never came.
void RtfParser::dropLeadByte()
{
    if (std::exchange(leadByte_, 0))
        addChar(QChar::ReplacementCharacter);
}

CodePageDecoder& RtfParser::decoder()
{
    // In the font table the entry's own \fcharset decides, so its name decodes in its own code
    // page; elsewhere the current font's charset decides, or that of \deff for font -1.
    int charset = fontEntryCharset_;
    if (state_.destination != Destination::FontTable)
        charset = fontCharsets_.value(state_.chars.font < 0 ? defaultFont_ : state_.chars.font);
    const int codePage = codePageOfCharset(charset, documentCodePage_);
    // Decoders are made on first use and kept per code page; std::map keeps the returned reference
    // valid as others are added.
    return decoders_.try_emplace(codePage, codePage).first->second;
}

// A unit of the \uN fallback (a byte, control word or symbol) to skip. A double-byte character
// goes whole, also when the writer counted it as one.
bool RtfParser::skipsFallback(int byte)
{
    // The byte after a skipped lead byte is its trail and goes with it; it also takes one unit
    // off, never below zero, which covers both ways a writer may count the pair.
    if (std::exchange(trailToSkip_, false) && byte >= CodePageDecoder::MinTrailByte) {
        fallbackToSkip_ = std::max(fallbackToSkip_ - 1, 0);
        return true;
    }
    if (fallbackToSkip_ <= 0)
        return false;
    --fallbackToSkip_;
    // Only a lead byte of the current code page arms trail skipping; control words and symbols
    // pass -1.
    trailToSkip_ = byte >= 0x80 && decoder().isLeadByte(static_cast<unsigned char>(byte));
    return true;
}

void RtfParser::unicodeChar(int value)
{
    const auto c = char16_t(std::clamp(value, -32768, 65535) & 0xFFFF);
    fallbackToSkip_ = state_.unicodeSkip;
    trailToSkip_ = false;
    // A high surrogate waits for its partner; a second one in a row turns the first into U+FFFD.
    if (QChar::isHighSurrogate(c)) {
        if (highSurrogate_)
            put(QChar::ReplacementCharacter);
        highSurrogate_ = c;
        return;
    }
    // A low surrogate right after a high one completes the pair, and both are put as they are.
    if (QChar::isLowSurrogate(c) && highSurrogate_) {
        put(std::exchange(highSurrogate_, 0));
        put(c);
        return;
    }
    // Anything else, a lone low surrogate included, goes through addChar, which replaces
    // surrogates.
    addChar(c);
}

void RtfParser::addChar(char16_t c)
{
    dropLeadByte();
    // A high surrogate without its partner, or a lone low one, would make the text invalid.
    if (highSurrogate_) {
        highSurrogate_ = 0;
        put(QChar::ReplacementCharacter);
    }
    put(QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c);
}

void RtfParser::put(char16_t c)
{
    // In the font table the name grows, whatever the hidden state.
    if (state_.destination == Destination::FontTable) {
        if (fontName_.size() < kMaxFontName)
            fontName_ += QChar(c);
        return;
    }
    // Other destinations and hidden (\v) text are dropped only here, after lead bytes, surrogates
    // and fallbacks have been dealt with.
    if (state_.destination != Destination::Text || state_.chars.hidden)
        return;
    // The first visible character fixes base_.
    noteContent();
    // A change of character state closes the run, so each insertText call carries one format.
    if (!pending_.isEmpty() && pendingState_ != state_.chars)
        flushText();
    if (pending_.isEmpty())
        pendingState_ = state_.chars;
    pending_ += QChar(c);
}

void RtfParser::endFontEntry()
{
    // Names are trimmed of surrounding blanks; a repeated font number replaces the earlier entry.
    fonts_.insert(fontEntry_, fontName_.trimmed());
    fontCharsets_.insert(fontEntry_, fontEntryCharset_);
    fontName_.clear();
    fontEntryCharset_ = 0;
}

void RtfParser::endColorEntry()
{
    // One entry per ';', so indexes match \cf: the ';' right after \colortbl gives entry 0, the
    // automatic colour.
    colors_.append(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
}

const CharState& RtfParser::outerState() const
{
    // The outermost group's own state, saved when the group now open inside it began; at depth
    // one, the current state.
    return stack_.size() >= 2 ? stack_.at(1).chars : state_.chars;
}

void RtfParser::noteContent()
{
    // Set only once, from the first content or paragraph mark.
    if (!base_)
        base_ = outerState();
}

void RtfParser::flushText()
{
    if (pending_.isEmpty())
        return;
    // An explicit format, so the run never inherits the cursor's previous one.
    cursor_.insertText(pending_, formatOf(pendingState_));
    pending_.clear();
}

void RtfParser::endParagraph()
{
    // A hidden paragraph mark joins its paragraph to the next.
    if (state_.chars.hidden)
        return;
    // A paragraph mark before any text still fixes base_.
    noteContent();
    flushText();
    // The closing block gets paragraph_; the new block starts plain and is formatted at its own
    // end.
    applyParagraphFormat();
    cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void RtfParser::applyParagraphFormat()
{
    QTextBlockFormat format;
    format.setAlignment(paragraph_.alignment);
    // Twips are divided by RichEdit::TwipsPerUnit to give document units.
    format.setLeftMargin(paragraph_.leftTwips / RichEdit::TwipsPerUnit);
    format.setRightMargin(paragraph_.rightTwips / RichEdit::TwipsPerUnit);
    format.setTextIndent(paragraph_.firstTwips / RichEdit::TwipsPerUnit);
    cursor_.setBlockFormat(format);
    if (!paragraph_.bullet)
        return;
    // Consecutive bulleted paragraphs form one list.
    const QTextBlock previous = cursor_.block().previous();
    QTextList* list = previous.isValid() ? previous.textList() : nullptr;
    // Only a disc-style list is joined, so a bullet after another kind of list starts a new list.
    if (list && list->format().style() == QTextListFormat::ListDisc) {
        list->add(cursor_.block());
        return;
    }
    cursor_.createList(RichEdit::bulletList());
}

void RtfParser::applyDefaultFont()
{
    // With no content base_ is empty, and the final state decides.
    const CharState base = base_.value_or(state_.chars);
    QFont font = document_.defaultFont();
    const QString family = familyOf(base.font);
    // An unknown or empty font keeps the document's family.
    if (!family.isEmpty())
        font.setFamilies(QStringList{family});
    // \fs22, for example, gives 11 points.
    font.setPointSizeF(base.halfPoints / 2.0);
    font.setBold(base.bold);
    font.setItalic(base.italic);
    font.setUnderline(base.underline);
    font.setStrikeOut(base.strikeOut);
    document_.setDefaultFont(font);
}

QString RtfParser::familyOf(int font) const
{
    // -1 stands for \deff; an unknown number gives an empty string.
    return fonts_.value(font < 0 ? defaultFont_ : font);
}

QTextCharFormat RtfParser::formatOf(const CharState& chars) const
{
    // Only what differs from the text's own font, so the document's default font rules the rest.
    const CharState base = base_.value_or(CharState());
    QTextCharFormat format;
    const QString family = familyOf(chars.font);
    // A family equal to the base's, or unknown, is left to the default font.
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
    // colors_.value gives an invalid QColor past the table's end, and 0 is automatic; neither sets
    // a foreground.
    const QColor color = colors_.value(chars.color);
    if (chars.color > 0 && color.isValid())
        format.setForeground(color);
    return format;
}

}  // namespace

bool RtfReader::isRtf(QByteArrayView bytes)
{
    qsizetype start = 0;
    // Only spaces, CR, LF and tabs may come before the signature.
    while (start < bytes.size()
           && (bytes[start] == ' ' || bytes[start] == '\r' || bytes[start] == '\n' || bytes[start] == '\t'))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf");
}

bool RtfReader::read(QByteArrayView rtf, QTextDocument& document)
{
    if (!isRtf(rtf))
        return false;
    // A temporary parser, so each read starts with fresh state.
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
