#include "data/MarkupRenderer.h"

#include "platform/FragmentText.h"
#include "platform/RichEdit.h"
#include "platform/TextRules.h"
#include "platform/WString.h"

#include <QColor>
#include <QTextDocument>

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// An opening tag (lower case; found in any letter case) and its end tag.
struct TagKind {
    QStringView open;
    QStringView close;
};

constexpr int kCentre = 0;
constexpr int kList = 1;
constexpr std::array<TagKind, 2> kParagraphTags = {{
    {u"<c>", u"</c>"},
    {u"<l>", u"</l>"},
}};

// On equal positions the earlier kind wins.
constexpr int kColour = 0;
constexpr int kFont = 1;
constexpr int kBold = 2;
constexpr int kItalic = 3;
constexpr int kUnderline = 4;
constexpr int kStrikeOut = 5;
constexpr std::array<TagKind, 6> kCharacterTags = {{
    {u"<color #", u"</color>"},
    {u"<font", u"</font>"},
    {u"<f>", u"</f>"},
    {u"<k>", u"</k>"},
    {u"<u>", u"</u>"},
    {u"<d>", u"</d>"},
}};

// Characters a tag never spans: the ends of paragraphs and lines and the marks of frames.
bool endsTagSearch(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The leading hexadecimal digits of `digits`, as "%x" reads them; 0 when there are none.
int leadingHex(QStringView digits)
{
    int value = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c.unicode());
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

// The leading decimal digits of `text`; -1 when there are none, capped far above any font size.
int leadingDecimal(QStringView text)
{
    int value = -1;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min(std::max(value, 0) * 10 + (c.unicode() - u'0'), 1000000);
    }
    return value;
}

// "face,size" as the editor writes it; quotes group. Sizes outside the sensible range count as
// none; RichEdit leaves out a missing face or size.
std::pair<QString, int> parseFont(QStringView description)
{
    const WArray<WString> parts = WString(description.toString()).Split(u",");
    const int points = leadingDecimal(parts.value(1).Trim());
    const bool sensible = points >= MarkupRenderer::kMinimumFontPoints && points <= MarkupRenderer::kMaximumFontPoints;
    return {parts.value(0).Trim(), sensible ? points : 0};
}

QColor parseColour(QStringView digits)
{
    return QColor(leadingHex(digits.mid(0, 2)), leadingHex(digits.mid(2, 2)), leadingHex(digits.mid(4, 2)));
}

// The format of a colour or font tag; `openTag` is the whole opening tag.
QTextCharFormat describedFormat(int kind, QStringView openTag)
{
    // The tag's own text without "<color #" or "<font " and without its ">".
    const QStringView inner = openTag.first(openTag.size() - 1);
    if (kind == kColour)
        return RichEdit::colorFormat(parseColour(inner.mid(kCharacterTags[kColour].open.size(), 6)));
    const auto [face, points] = parseFont(inner.mid(6));
    return RichEdit::fontFormat(face, points);
}

// The format a character tag merges into its text; `openTag` is the whole opening tag.
QTextCharFormat characterFormat(int kind, QStringView openTag)
{
    switch (kind) {
    case kColour:
    case kFont: {
        // A text uses a few colours and fonts many times: the last ones are kept.
        struct Described {
            QString tag;
            QTextCharFormat format;
        };
        thread_local QList<Described> recent;
        for (const Described& known : std::as_const(recent)) {
            if (known.tag == openTag)
                return known.format;
        }
        if (recent.size() == 16)
            recent.removeFirst();
        recent.append({openTag.toString(), describedFormat(kind, openTag)});
        return recent.last().format;
    }
    case kBold:
    case kItalic:
    case kUnderline:
    case kStrikeOut: {
        // Made once per thread: copies share them, and a FragmentText knows them again by that.
        thread_local const std::array<QTextCharFormat, 4> switched = {
            RichEdit::boldFormat(true), RichEdit::italicFormat(true), RichEdit::underlineFormat(true),
            RichEdit::strikeOutFormat(true)};
        return switched[size_t(kind - kBold)];
    }
    default: return {};
    }
}

// Rendering into a document, through its rich-edit operations.
class DocumentTarget
{
public:
    explicit DocumentTarget(QTextDocument& document) : document_(document), edit_(document) {}

    QString rawText() const { return document_.toRawText(); }
    // False when the document did not remove exactly that: one with frames may refuse part of
    // a removal, and positions must stay in step.
    bool remove(qsizetype position, qsizetype length, qsizetype remainingLength)
    {
        edit_.select(position, position + length);
        edit_.replaceSelection(QString());
        return document_.characterCount() - 1 == remainingLength;
    }
    void paragraph(int kind, qsizetype from, qsizetype to)
    {
        edit_.select(from, to);
        if (kind == kCentre)
            edit_.setCentred();
        else if (kind == kList)
            edit_.setBullets(MarkupRenderer::kListStartIndentTwips, MarkupRenderer::kListOffsetTwips);
    }
    void character(const QTextCharFormat& format, qsizetype from, qsizetype to)
    {
        edit_.select(from, to);
        edit_.mergeCharFormat(format);
    }

private:
    QTextDocument& document_;
    RichEdit edit_;
};

// The same edits on a FragmentText.
class FragmentTarget
{
public:
    explicit FragmentTarget(FragmentText& text) : text_(text) {}

    QString rawText() const { return text_.Text(); }
    bool remove(qsizetype position, qsizetype length, qsizetype)
    {
        text_.Remove(position, length);
        return true;
    }
    void paragraph(int kind, qsizetype from, qsizetype to)
    {
        if (kind == kCentre) {
            text_.MergeBlockFormat(from, to, RichEdit::centredFormat());
        } else if (kind == kList) {
            text_.MergeBlockFormat(
                from, to,
                RichEdit::bulletIndents(MarkupRenderer::kListStartIndentTwips, MarkupRenderer::kListOffsetTwips));
            text_.CreateList(from, to, RichEdit::bulletList());
        }
    }
    void character(const QTextCharFormat& format, qsizetype from, qsizetype to)
    {
        text_.MergeCharFormat(from, to, format);
    }

private:
    FragmentText& text_;
};

// Only the tags removed: the text itself becomes the pass's working copy.
class PlainTarget
{
public:
    explicit PlainTarget(QString text) : text_(std::move(text)) {}

    // Asked once, by the pass: every removal succeeds, so the text is handed over, room and all.
    QString rawText() { return std::move(text_); }
    bool remove(qsizetype, qsizetype, qsizetype) { return true; }
    void paragraph(int, qsizetype, qsizetype) {}
    void character(const QTextCharFormat&, qsizetype, qsizetype) {}

private:
    QString text_;
};

// Whether a target takes the formats of the character tags.
template <class Target>
constexpr bool kMakesFormats = !std::is_same_v<Target, PlainTarget>;

// The pass's working copy of the text. Tags go roughly in reading order, so the removed
// characters are kept as a gap that moves with the pass: a removal costs its distance from the
// previous one, not the length of the rest of the text (a long continuous printout removes tens
// of thousands of tags from millions of characters).
class GapText
{
public:
    explicit GapText(QString text) : buffer_(std::move(text)), gapStart_(buffer_.size()), gapEnd_(buffer_.size()) {}

    qsizetype size() const { return buffer_.size() - gapLength(); }
    QChar at(qsizetype i) const { return buffer_[i < gapStart_ ? i : i + gapLength()]; }

    qsizetype indexOf(QChar c, qsizetype from) const
    {
        const QStringView all(buffer_);
        if (from < gapStart_) {
            if (const qsizetype before = all.first(gapStart_).indexOf(c, from); before >= 0)
                return before;
            from = gapStart_;
        }
        const qsizetype after = all.indexOf(c, from + gapLength());
        return after < 0 ? -1 : after - gapLength();
    }

    // `length` characters from `position` (which must be there), copied into `scratch` when they
    // stand on both sides of the gap.
    QStringView view(qsizetype position, qsizetype length, QString& scratch) const
    {
        const QStringView all(buffer_);
        if (position + length <= gapStart_)
            return all.mid(position, length);
        if (position >= gapStart_)
            return all.mid(position + gapLength(), length);
        const qsizetype before = gapStart_ - position;
        scratch = all.mid(position, before).toString();
        scratch.append(all.mid(gapEnd_, length - before));
        return scratch;
    }

    QString mid(qsizetype position, qsizetype length) const
    {
        QString scratch;
        return view(position, length, scratch).toString();
    }

    void remove(qsizetype position, qsizetype length)
    {
        moveGapTo(position);
        gapEnd_ += length;
    }

    QString take()
    {
        moveGapTo(size());
        buffer_.truncate(gapStart_);
        gapEnd_ = gapStart_;
        return std::move(buffer_);
    }

private:
    qsizetype gapLength() const { return gapEnd_ - gapStart_; }

    void moveGapTo(qsizetype position)
    {
        if (position == gapStart_)
            return;
        QChar* data = buffer_.data();
        if (position < gapStart_) {
            const qsizetype moved = gapStart_ - position;
            std::memmove(data + gapEnd_ - moved, data + position, size_t(moved) * sizeof(QChar));
            gapStart_ = position;
            gapEnd_ -= moved;
        } else {
            const qsizetype moved = position - gapStart_;
            std::memmove(data + gapStart_, data + gapEnd_, size_t(moved) * sizeof(QChar));
            gapStart_ = position;
            gapEnd_ += moved;
        }
    }

    QString buffer_;
    qsizetype gapStart_;
    qsizetype gapEnd_;
};

// Reads the tags from a working copy of the text (index i is the target's position i) and
// hands each change to the target.
template <class Target>
class TagPass
{
public:
    explicit TagPass(Target& target) : target_(target), text_(target.rawText()) {}

    void renderParagraphTags();
    void renderCharacterTags();
    QString takeText() { return text_.take(); }

private:
    // Removes `length` characters at `position` from the target and from the working copy.
    void remove(qsizetype position, qsizetype length);
    // The first opening tag of one of `kinds` at or after `from`: its position and kind, or -1.
    // On equal positions the earlier kind wins.
    template <size_t N>
    std::pair<qsizetype, int> nextOpening(const std::array<TagKind, N>& kinds, qsizetype from) const;
    // Position of `needle` (lower case, starting with "<") at or after `from`, or -1.
    qsizetype find(QStringView needle, qsizetype from) const;
    bool matchesAt(qsizetype position, QStringView needle) const;
    // Position of the ">" that ends the opening tag at `from`, before `limit` and on the same
    // line, or -1.
    qsizetype tagEnd(qsizetype from, qsizetype limit) const;

    Target& target_;
    GapText text_;
};

template <class Target>
void TagPass<Target>::renderParagraphTags()
{
    // Once no end tag of a kind follows some position, none follows any later one until the
    // text changes: remembering that keeps many unclosed tags linear.
    std::array<bool, kParagraphTags.size()> closeMissing{};
    qsizetype from = 0;
    for (;;) {
        const auto [g, kind] = nextOpening(kParagraphTags, from);
        if (g < 0)
            return;
        const qsizetype h = closeMissing[kind] ? -1 : find(kParagraphTags[kind].close, g);
        if (h < 0) {
            closeMissing[kind] = true;
            from = g + 1;
            continue;
        }
        remove(h, kParagraphTags[kind].close.size());
        remove(g, kParagraphTags[kind].open.size());
        closeMissing.fill(false);
        target_.paragraph(kind, g, h - kParagraphTags[kind].open.size());
        from = g;  // tags inside the enclosed text come next
    }
}

template <class Target>
void TagPass<Target>::renderCharacterTags()
{
    std::array<bool, kCharacterTags.size()> closeMissing{};
    qsizetype from = 0;
    for (;;) {
        const auto [f, kind] = nextOpening(kCharacterTags, from);
        if (f < 0)
            return;
        const TagKind& tag = kCharacterTags[kind];
        const qsizetype h = closeMissing[kind] ? -1 : find(tag.close, f);
        if (h < 0)
            closeMissing[kind] = true;
        // Colour and font tags end at their own ">", whatever their length; one without it is
        // not a tag.
        qsizetype openLength = tag.open.size();
        if (h >= 0 && (kind == kColour || kind == kFont)) {
            const qsizetype end = tagEnd(f + tag.open.size(), h);
            openLength = end < 0 ? -1 : end - f + 1;
        }
        if (h < 0 || openLength < 0) {
            from = f + 1;
            continue;
        }
        // Plain text takes no format: neither the tag's text nor its format is made for it.
        const QString openTag = kMakesFormats<Target> ? text_.mid(f, openLength) : QString();
        remove(h, tag.close.size());
        remove(f, openLength);
        closeMissing.fill(false);
        const qsizetype enclosedEnd = h - openLength;
        if (kMakesFormats<Target> && enclosedEnd > f)
            target_.character(characterFormat(kind, openTag), f, enclosedEnd);
        from = f;
    }
}

template <class Target>
void TagPass<Target>::remove(qsizetype position, qsizetype length)
{
    text_.remove(position, length);
    if (!target_.remove(position, length, text_.size()))
        text_ = GapText(target_.rawText());
}

template <class Target>
template <size_t N>
std::pair<qsizetype, int> TagPass<Target>::nextOpening(const std::array<TagKind, N>& kinds, qsizetype from) const
{
    for (qsizetype at = text_.indexOf(u'<', from); at >= 0; at = text_.indexOf(u'<', at + 1)) {
        for (int k = 0; k < int(N); ++k) {
            if (matchesAt(at, kinds[k].open))
                return {at, k};
        }
    }
    return {-1, -1};
}

template <class Target>
qsizetype TagPass<Target>::find(QStringView needle, qsizetype from) const
{
    for (qsizetype at = text_.indexOf(u'<', from); at >= 0; at = text_.indexOf(u'<', at + 1)) {
        if (matchesAt(at, needle))
            return at;
    }
    return -1;
}

template <class Target>
bool TagPass<Target>::matchesAt(qsizetype position, QStringView needle) const
{
    QString scratch;
    return position + needle.size() <= text_.size()
           && TextRules::equalsFoldingAZ(text_.view(position, needle.size(), scratch), needle);
}

template <class Target>
qsizetype TagPass<Target>::tagEnd(qsizetype from, qsizetype limit) const
{
    for (qsizetype i = from; i < limit; ++i) {
        const QChar c = text_.at(i);
        if (c == u'>')
            return i;
        if (endsTagSearch(c))
            return -1;
    }
    return -1;
}

// The text after rendering.
template <class Target>
QString renderInto(Target& target)
{
    TagPass<Target> pass(target);
    pass.renderParagraphTags();
    pass.renderCharacterTags();
    return pass.takeText();
}

}  // namespace

void MarkupRenderer::Render(QTextDocument& document)
{
    // One edit block: the document relayouts and signals once, not after every removed tag
    // (which made long texts quadratic), and undo takes the rendering back in one step.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    DocumentTarget target(document);
    (void)renderInto(target);  // the document holds the result
    edit.endEditBlock();
}

void MarkupRenderer::Render(FragmentText& text)
{
    FragmentTarget target(text);
    (void)renderInto(target);  // the fragments hold the result
}

QString MarkupRenderer::RemoveTags(const QString& text)
{
    QString plain = text;  // shared until a tag is removed
    RemoveTagsInPlace(plain);
    return plain;
}

void MarkupRenderer::RemoveTagsInPlace(QString& text)
{
    // Text without "<" holds no tag.
    if (!text.contains(u'<'))
        return;
    PlainTarget target(std::move(text));
    text = renderInto(target);
}

namespace {

char16_t foldedAZ(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

// Whether removing tags could make a font or colour tag at `at` (a "<" of `text`): every tag
// removed starts with "<", so that needs the "<", a part of the tag's name, and another "<"
// where the name breaks off.
bool mayJoinTag(QStringView text, qsizetype at)
{
    for (const int kind : {kColour, kFont}) {
        const QStringView name = kCharacterTags[kind].open.sliced(1);
        qsizetype k = 0;
        while (k < name.size() && at + 1 + k < text.size() && foldedAZ(text[at + 1 + k]) == name[k])
            ++k;
        if (k < name.size() && at + 1 + k < text.size() && text[at + 1 + k] == u'<')
            return true;
    }
    return false;
}

}  // namespace

bool MarkupRenderer::FontAndColourTags(QStringView text, QList<QStringView>& tags)
{
    tags.clear();
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (mayJoinTag(text, at))
            return false;
        for (const int kind : {kColour, kFont}) {
            const QStringView open = kCharacterTags[kind].open;
            if (at + open.size() > text.size() || !TextRules::equalsFoldingAZ(text.sliced(at, open.size()), open))
                continue;
            // Up to the ">" as rendering reads it, which holds unless a tag inside is removed.
            qsizetype i = at + open.size();
            while (i < text.size() && text[i] != u'>' && !endsTagSearch(text[i]) && text[i] != u'\r'
                   && text[i] != u'\n') {
                if (text[i] == u'<')
                    return false;
                ++i;
            }
            if (i == text.size())
                return false;
            if (text[i] == u'>')
                tags.append(text.sliced(at, i - at + 1));
        }
    }
    return true;
}

QTextCharFormat MarkupRenderer::TagFormat(QStringView openTag)
{
    for (const int kind : {kColour, kFont}) {
        const QStringView open = kCharacterTags[kind].open;
        if (openTag.size() > open.size() && TextRules::equalsFoldingAZ(openTag.first(open.size()), open))
            return characterFormat(kind, openTag);
    }
    return {};
}
