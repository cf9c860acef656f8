#pragma once

#include "platform/RichEdit.h"

#include <QString>

#include <array>
#include <utility>

class QTextDocument;

// Turns the format tags of an entry's text into formatting of a QTextDocument and removes them:
// "<c>" centred and "<l>" bulleted paragraphs first, then "<f>" bold, "<k>" italic, "<u>"
// underlined, "<d>" struck through, "<color #rrggbb>" and "<font face,size>". Tags are found in
// any letter case; an opening tag pairs with the first end tag of its kind behind it; a tag
// without its end tag stays as text. Needs only QtGui, so it also runs on a worker thread with a
// document of that thread.
class MarkupRenderer
{
public:
    // Indents of a bulleted paragraph: the bullet's start and the text's offset from it.
    static constexpr int kListStartIndentTwips = 28;
    static constexpr int kListOffsetTwips = 216;
    // Font sizes outside this range (in points) are ignored; the largest is what fits
    // a 16-bit twips height.
    static constexpr int kMinimumFontPoints = 1;
    static constexpr int kMaximumFontPoints = 1638;

    // An opening tag (lower case; found in any letter case) and its end tag.
    struct TagKind {
        QStringView open;
        QStringView close;
    };

    // Renders the document's whole text.
    static void Render(QTextDocument& document);

private:
    explicit MarkupRenderer(QTextDocument& document);

    void renderParagraphTags();
    void renderCharacterTags();

    // Sets the format of a character tag, whose opening tag was `openTag`, on [from, to).
    void applyCharacterTag(int kind, QStringView openTag, qsizetype from, qsizetype to);
    // Removes `length` characters at `position` from the document and from the working copy.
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

    QTextDocument& document_;
    RichEdit edit_;
    QString text_;  // the document's raw text: index i is document position i
};
