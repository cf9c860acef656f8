/*
 * Walks a document's blocks in order and writes each fragment's text with the tags its format and
 * paragraph take, so that MarkupRenderer reading the result gives back the formats these tags can
 * hold. TagWriter keeps the opening tags currently written; each fragment's tags are compared with
 * them, only the kinds that change are closed and reopened, and the block's end closes all of
 * them. Paragraph tags open only where the previous block lacks the property and close only where
 * the next one lacks it. Blocks must be fed in document order, since every tag decision looks at
 * the neighbouring blocks.
 */
#include "data/MarkupWriter.h"

#include "data/MarkupRenderer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <array>
#include <cmath>

namespace {

// The character tags in the order they open; they close the other way round.
enum CharacterTag {
    kColour,
    kFont,
    kBold,
    kItalic,
    kUnderline,
    kStrikeOut,
    kCharacterTagCount
};
// Indexed by CharacterTag, so this order must stay that of the enum.
constexpr std::array<QStringView, kCharacterTagCount> kEndTags = {u"</color>", u"</font>", u"</f>",
                                                                  u"</k>",     u"</u>",    u"</d>"};

// The opening tag of each kind a run of text takes; empty where it takes none.
using RunTags = std::array<QString, kCharacterTagCount>;

QString colourTag(const QTextCharFormat& format)
{
    // A format with no foreground of its own, or with an empty brush, takes no colour tag, so text
    // in the default colour stays untagged.
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
        return QString();
    return MarkupWriter::ColourTag(format.foreground().color());
}

// A face that the tag's "face,size" could not hold, or that would end the tag early, gets none.
bool isWritableFace(const QString& face)
{
    // The renderer splits "face,size" at commas and lets quotes group, and a "<" or ">" would end
    // the tag early or start another.
    static const QString unwritable = QStringLiteral(",<>\"'");
    if (face.trimmed().isEmpty())
        return false;
    for (QChar c : face)
        if (unwritable.contains(c) || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

QString fontTag(const QFont& font, const QFont& defaultFont)
{
    const bool sameFace = font.family() == defaultFont.family();
    const bool sameSize = qFuzzyCompare(font.pointSizeF(), defaultFont.pointSizeF());
    if (sameFace && sameSize)
        return QString();
    // For example, 10.6 points becomes 11; a rounded size outside 1 to 1638 or an unwritable face
    // drops the whole tag, face and size alike.
    const int points = int(std::lround(font.pointSizeF()));
    if (points < MarkupRenderer::kMinimumFontPoints || points > MarkupRenderer::kMaximumFontPoints
        || !isWritableFace(font.family()))
        return QString();
    return MarkupWriter::FontTag(font.family().trimmed(), points);
}

RunTags tagsOf(const QTextCharFormat& format, const QFont& defaultFont)
{
    // Resolving against the default font fills what the format leaves unset, so an unset face or
    // size compares equal and writes no font tag.
    const QFont font = format.font().resolve(defaultFont);
    RunTags tags;
    tags[kColour] = colourTag(format);
    tags[kFont] = fontTag(font, defaultFont);
    if (font.weight() >= QFont::DemiBold)
        tags[kBold] = QStringLiteral("<f>");
    if (font.italic())
        tags[kItalic] = QStringLiteral("<k>");
    if (font.underline())
        tags[kUnderline] = QStringLiteral("<u>");
    if (font.strikeOut())
        tags[kStrikeOut] = QStringLiteral("<d>");
    return tags;
}

// The text of a fragment as the tagged text holds it: line breaks as "\n", objects (images)
// left out.
void appendText(QString& out, const QString& text)
{
    for (QChar c : text) {
        // Frame marks (U+FDD0, U+FDD1) are dropped as well, like images.
        if (c == QChar::LineSeparator)
            out += u'\n';
        else if (c != QChar::ObjectReplacementCharacter && c != QChar(0xFDD0) && c != QChar(0xFDD1))
            out += c;
    }
}

bool isCentred(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().alignment().testFlag(Qt::AlignHCenter);
}

bool isListed(const QTextBlock& block)
{
    return block.isValid() && block.textList() != nullptr;
}

class TagWriter
{
public:
    explicit TagWriter(const QTextDocument& document) : defaultFont_(document.defaultFont()) {}

    void block(const QTextBlock& block)
    {
        const QTextBlock previous = block.previous();
        const QTextBlock next = block.next();
        // The first block gets no leading "\n", so paragraphs are separated, not terminated.
        if (previous.isValid())
            out_ += u'\n';
        // A run of bulleted or centred paragraphs is one pair of tags.
        if (isListed(block) && !isListed(previous))
            out_ += u"<l>";
        if (isCentred(block) && !isCentred(previous))
            out_ += u"<c>";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            setTags(tagsOf(fragment.charFormat(), defaultFont_));
            appendText(out_, fragment.text());
        }
        // Closing every character tag here lets "</c>" and "</l>" follow a balanced paragraph.
        setTags(RunTags());
        if (isCentred(block) && !isCentred(next))
            out_ += u"</c>";
        if (isListed(block) && !isListed(next))
            out_ += u"</l>";
    }

    // Moves the text out, so it is to be called once, after the last block.
    QString text() { return std::move(out_); }

private:
    // Closes the tags that change, innermost first, then opens the new ones.
    void setTags(const RunTags& tags)
    {
        // For example, with colour A and bold open and a run taking colour B and bold, this writes
        // "</color>" and then "<color #B>" while bold stays open; a kind that becomes empty
        // appends nothing when reopened.
        for (int kind = kCharacterTagCount - 1; kind >= 0; --kind)
            if (open_[kind] != tags[kind] && !open_[kind].isEmpty())
                out_ += kEndTags[kind];
        for (int kind = 0; kind < kCharacterTagCount; ++kind)
            if (open_[kind] != tags[kind])
                out_ += tags[kind];
        open_ = tags;
    }

    const QFont defaultFont_;
    QString out_;
    RunTags open_;
};

}  // namespace

QString MarkupWriter::Write(const QTextDocument& document)
{
    TagWriter writer(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        writer.block(block);
    return writer.text();
}

QString MarkupWriter::ColourTag(const QColor& colour)
{
    // Two lower-case hex digits per component: red 255, green 0, blue 16 gives "<color #ff0010>",
    // which leadingHex reads back two digits at a time.
    return QString::asprintf("<color #%.2x%.2x%.2x>", colour.red(), colour.green(), colour.blue());
}

QString MarkupWriter::FontTag(const QString& face, int points)
{
    return QStringLiteral("<font %1,%2>").arg(face).arg(points);
}
