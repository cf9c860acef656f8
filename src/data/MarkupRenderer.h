#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>

class FragmentText;
class QTextDocument;

// Turns the format tags of an entry's text into formatting and removes them: "<c>" centred and
// "<l>" bulleted paragraphs first, then "<f>" bold, "<k>" italic, "<u>" underlined, "<d>"
// struck through, "<color #rrggbb>" and "<font face,size>". Tags are found in any letter case;
// an opening tag pairs with the first end tag of its kind behind it; a tag without its end tag
// stays as text. One reading of the tags serves three targets: a QTextDocument (the windows and
// the printout), a FragmentText (the RTF export, the same formats without a document) and plain
// text (the text export, only the tags removed). Needs only QtGui, so it also runs on a worker
// thread.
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

    // Renders the document's whole text.
    static void Render(QTextDocument& document);
    static void Render(FragmentText& text);
    // `text` (paragraphs separated by U+2029, as a document holds them) without the tags that
    // rendering removes.
    [[nodiscard]] static QString RemoveTags(const QString& text);

    // The font and colour tags rendering `text` may merge, each from its "<" to its ">", in `tags`
    // (views into `text`). `text` is raw (U+2029 between paragraphs), or a field that a layout
    // puts into such a text (CR and LF become paragraph breaks). False when that cannot be told
    // from `text` alone: when removing other tags could make such a tag or change its text, or
    // when a tag runs to the end of `text`.
    [[nodiscard]] static bool FontAndColourTags(QStringView text, QList<QStringView>& tags);
    // The format a font or colour tag from FontAndColourTags merges into its text.
    [[nodiscard]] static QTextCharFormat TagFormat(QStringView openTag);
    // The same in place: `text` keeps its room for the next one (the text export, entry by entry).
    static void RemoveTagsInPlace(QString& text);
};
