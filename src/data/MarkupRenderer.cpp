#include "data/MarkupRenderer.h"

#include "platform/TextRules.h"
#include "platform/WString.h"

#include <QColor>
#include <QTextDocument>

#include <array>

namespace {

using TagKind = MarkupRenderer::TagKind;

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

}  // namespace

void MarkupRenderer::Render(QTextDocument& document)
{
    // One edit block: the document relayouts and signals once, not after every removed tag
    // (which made long texts quadratic), and undo takes the rendering back in one step.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    MarkupRenderer renderer(document);
    renderer.renderParagraphTags();
    renderer.renderCharacterTags();
    edit.endEditBlock();
}

MarkupRenderer::MarkupRenderer(QTextDocument& document)
    : document_(document),
      edit_(document),
      text_(document.toRawText())
{}

void MarkupRenderer::renderParagraphTags()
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
        edit_.select(g, h - kParagraphTags[kind].open.size());
        if (kind == kCentre)
            edit_.setCentred();
        else if (kind == kList)
            edit_.setBullets(kListStartIndentTwips, kListOffsetTwips);
        from = g;  // tags inside the enclosed text come next
    }
}

void MarkupRenderer::renderCharacterTags()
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
        const QString openTag = text_.mid(f, openLength);
        remove(h, tag.close.size());
        remove(f, openLength);
        closeMissing.fill(false);
        const qsizetype enclosedEnd = h - openLength;
        if (enclosedEnd > f)
            applyCharacterTag(kind, openTag, f, enclosedEnd);
        from = f;
    }
}

void MarkupRenderer::applyCharacterTag(int kind, QStringView openTag, qsizetype from, qsizetype to)
{
    // The tag's own text without "<color #" or "<font " and without its ">".
    const QStringView inner = openTag.first(openTag.size() - 1);
    edit_.select(from, to);
    switch (kind) {
    case kColour: edit_.setColor(parseColour(inner.mid(kCharacterTags[kColour].open.size(), 6))); break;
    case kFont: {
        const auto [face, points] = parseFont(inner.mid(6));
        edit_.setFont(face, points);
        break;
    }
    case kBold: edit_.setBold(true); break;
    case kItalic: edit_.setItalic(true); break;
    case kUnderline: edit_.setUnderline(true); break;
    case kStrikeOut: edit_.setStrikeOut(true); break;
    default: break;
    }
}

void MarkupRenderer::remove(qsizetype position, qsizetype length)
{
    edit_.select(position, position + length);
    edit_.replaceSelection(QString());
    text_.remove(position, length);
    // A document with frames may refuse part of a removal; positions must stay in step.
    if (document_.characterCount() - 1 != text_.size())
        text_ = document_.toRawText();
}

template <size_t N>
std::pair<qsizetype, int> MarkupRenderer::nextOpening(const std::array<TagKind, N>& kinds, qsizetype from) const
{
    for (qsizetype at = text_.indexOf(u'<', from); at >= 0; at = text_.indexOf(u'<', at + 1)) {
        for (int k = 0; k < int(N); ++k) {
            if (matchesAt(at, kinds[k].open))
                return {at, k};
        }
    }
    return {-1, -1};
}

qsizetype MarkupRenderer::find(QStringView needle, qsizetype from) const
{
    for (qsizetype at = text_.indexOf(u'<', from); at >= 0; at = text_.indexOf(u'<', at + 1)) {
        if (matchesAt(at, needle))
            return at;
    }
    return -1;
}

bool MarkupRenderer::matchesAt(qsizetype position, QStringView needle) const
{
    return position + needle.size() <= text_.size()
           && TextRules::equalsFoldingAZ(QStringView(text_).mid(position, needle.size()), needle);
}

qsizetype MarkupRenderer::tagEnd(qsizetype from, qsizetype limit) const
{
    for (qsizetype i = from; i < limit; ++i) {
        const QChar c = text_[i];
        if (c == u'>')
            return i;
        if (endsTagSearch(c))
            return -1;
    }
    return -1;
}
