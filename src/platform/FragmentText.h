#pragma once

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

// A light stand-in for a QTextDocument that is only built at its end, formatted and written
// out (the export's entries): the raw text with U+2029 between paragraphs, the paragraphs'
// formats and lists, and the character formats of its runs, so RtfWriter writes the same bytes
// from it as from the document. Costs a few small allocations per edit instead of a document's
// hundreds. Each distinct character format is held once, in Formats(); fragments name theirs by
// index. Clear() keeps that table (and the buffers' capacity), so a FragmentText reused entry
// after entry makes no new formats for the few a layout uses.
class FragmentText
{
public:
    // Characters of one format, or one paragraph break. Neighbours may share a format: like
    // QTextBlock::iterator, a reader takes them as one run.
    struct Fragment {
        qsizetype length = 0;
        int format = 0;  // index into Formats(); equal formats have equal indexes
        bool separator = false;
    };

    struct Block {
        QTextBlockFormat format;
        int list = -1;  // index into Lists(), -1 outside a list
    };

    FragmentText() { Clear(); }

    // One empty paragraph of the default formats.
    void Clear();

    // What QTextCursor::insertText(text, format) does at the end of the text: CR LF, CR, LF,
    // U+2029 and the frame marks U+FDD0 and U+FDD1 start a new paragraph of the current one's
    // format.
    void Insert(QStringView text, const QTextCharFormat& format);
    // Removes characters that hold no paragraph break (the renderer's tags).
    void Remove(qsizetype position, qsizetype length);
    // As QTextCursor::mergeCharFormat on the selection [from, to).
    void MergeCharFormat(qsizetype from, qsizetype to, const QTextCharFormat& modifier);
    // As QTextCursor::mergeBlockFormat and createList on the selection [from, to): every
    // paragraph it touches.
    void MergeBlockFormat(qsizetype from, qsizetype to, const QTextBlockFormat& modifier);
    void CreateList(qsizetype from, qsizetype to, const QTextListFormat& format);

    // The raw text, U+2029 between paragraphs (QTextDocument::toRawText).
    const QString& Text() const { return text_; }
    const QList<Fragment>& Fragments() const { return fragments_; }
    // The character formats the fragments name; may hold some no fragment uses (any more).
    const QList<QTextCharFormat>& Formats() const { return formats_; }
    const QList<Block>& Blocks() const { return blocks_; }
    const QList<QTextListFormat>& Lists() const { return lists_; }

private:
    // The fragment that starts at `position`, after cutting the one that spans it; its index.
    qsizetype split(qsizetype position);
    // Joins fragment `index` with the next one when both are text of one format.
    void unite(qsizetype index);
    // The fragment holding `position`, or -1.
    qsizetype fragmentAt(qsizetype position) const;
    qsizetype blockAt(qsizetype position) const;
    void appendPiece(QStringView piece, int format);
    // The index of `format` in formats_, added when it is new.
    int formatIndex(const QTextCharFormat& format);
    // The index of format `format` merged with `modifier`.
    int mergedFormat(int format, const QTextCharFormat& modifier);

    QString text_;
    QList<Fragment> fragments_;
    QList<Block> blocks_;
    QList<QTextListFormat> lists_;
    QList<QTextCharFormat> formats_;
    // The format found last: a layout inserts piece after piece in one of a few.
    int lastFormat_ = -1;
    // Merges done before, which hold as long as formats_.
    struct Merge {
        int format = 0;
        QTextCharFormat modifier;
        int result = 0;
    };
    QList<Merge> merges_;
};
