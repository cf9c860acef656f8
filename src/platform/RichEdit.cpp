/*
 * Wraps one QTextCursor. Searches run paragraph by paragraph over the cursor's document, and
 * selection, replacement and the format setters act through the cursor. Each setter merges a small
 * format built by a matching static function, so the same formats also serve texts that have no
 * document. Two static passes rewrite a whole document for output: prepareForDevice scales indents
 * and turns disc lists into bullet characters, and makeGrey turns every colour property into its
 * grey, gathering text runs before changing them.
 */
#include "platform/RichEdit.h"

#include "platform/LineEnds.h"
#include "platform/TextRules.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace {

// First match of `text` in `haystack`, which starts at document position `offset`, lying
// within [from, end) of the document; -1 when there is none.
qsizetype findIn(QStringView haystack, qsizetype offset, QStringView text, qsizetype from, qsizetype end, int flags)
{
    const bool ignoreCase = !(flags & RichEdit::MatchCase);
    const bool wholeWord = flags & RichEdit::WholeWord;
    // Matches must end by `last`: with offset 100, a haystack of 30 characters and end 120, only
    // matches that end by haystack index 20 count.
    const qsizetype last = std::min(end - offset, haystack.size());
    // A match that fails the whole-word test is retried one character on, so overlapping matches
    // are tried too.
    for (qsizetype pos = TextRules::find(haystack, text, from - offset, ignoreCase);
         pos >= 0 && pos + text.size() <= last; pos = TextRules::find(haystack, text, pos + 1, ignoreCase)) {
        if (!wholeWord || TextRules::isWholeWordAt(haystack, pos, text.size(), TextRules::isTextBoxDelimiter))
            return offset + pos;
    }
    return -1;
}

}  // namespace

RichEdit::RichEdit(QTextDocument& document) : cursor_(&document) {}

RichEdit::RichEdit(const QTextCursor& cursor) : cursor_(cursor) {}

qsizetype RichEdit::length() const
{
    // characterCount includes the document's final paragraph separator, which no caret can pass;
    // an empty document gives 0.
    return cursor_.document()->characterCount() - 1;
}

qsizetype RichEdit::find(QStringView text, qsizetype from, qsizetype to, int flags) const
{
    if (text.isEmpty())
        return -1;
    const QTextDocument& document = *cursor_.document();
    // A `to` of -1 or past the text means the end, and a negative `from` reads as 0.
    const qsizetype end = (to < 0 || to > length()) ? length() : to;
    from = std::max<qsizetype>(from, 0);
    // A text with a line end may span paragraphs, so it is searched in the whole plain text, where
    // each paragraph break is one "\n" at its document position.
    if (text.contains(u'\n'))
        return findIn(plainText(document), 0, text, from, end, flags);
    // Without a line end the match lies inside one paragraph, so only the paragraphs up to
    // the match are read: callers that walk through all matches stay linear.
    for (QTextBlock block = document.findBlock(int(from)); block.isValid() && block.position() < end;
         block = block.next()) {
        // The first block may start before `from`, so findIn begins inside it at from -
        // block.position(). The loop stops at the first block that starts at or after `end`.
        const qsizetype found = findIn(block.text(), block.position(), text, from, end, flags);
        if (found >= 0)
            return found;
    }
    return -1;
}

void RichEdit::select(qsizetype start, qsizetype end)
{
    if (start < 0) {
        cursor_.clearSelection();
        return;
    }
    // As in Windows edit controls the caret goes to `end`, which may lie before `start`.
    const qsizetype last = length();
    // The anchor is set first and clamped to the text; the second call keeps the anchor and moves
    // only the caret.
    cursor_.setPosition(int(std::min(start, last)));
    cursor_.setPosition(int((end < 0 || end > last) ? last : end), QTextCursor::KeepAnchor);
}

QString RichEdit::selectedText() const
{
    return selectedPlainText(cursor_);
}

void RichEdit::replaceSelection(const QString& text)
{
    cursor_.insertText(text);
}

QTextCharFormat RichEdit::charFormat() const
{
    return cursor_.charFormat();
}

void RichEdit::mergeCharFormat(const QTextCharFormat& format)
{
    cursor_.mergeCharFormat(format);
}

QTextCharFormat RichEdit::boldFormat(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    return format;
}

QTextCharFormat RichEdit::italicFormat(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    return format;
}

QTextCharFormat RichEdit::underlineFormat(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    return format;
}

QTextCharFormat RichEdit::strikeOutFormat(bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    return format;
}

QTextCharFormat RichEdit::colorFormat(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

QTextCharFormat RichEdit::fontFormat(const QString& face, int points)
{
    QTextCharFormat format;
    // An empty face and a size that is not positive leave those properties unset, so the merge
    // keeps the selection's own.
    if (!face.isEmpty())
        format.setFontFamilies(QStringList{face});
    if (points > 0)
        format.setFontPointSize(points);
    return format;
}

void RichEdit::setBold(bool on)
{
    mergeCharFormat(boldFormat(on));
}

void RichEdit::setItalic(bool on)
{
    mergeCharFormat(italicFormat(on));
}

void RichEdit::setUnderline(bool on)
{
    mergeCharFormat(underlineFormat(on));
}

void RichEdit::setStrikeOut(bool on)
{
    mergeCharFormat(strikeOutFormat(on));
}

void RichEdit::setColor(const QColor& color)
{
    mergeCharFormat(colorFormat(color));
}

void RichEdit::setFont(const QString& face, int points)
{
    mergeCharFormat(fontFormat(face, points));
}

QTextBlockFormat RichEdit::blockFormat() const
{
    return cursor_.blockFormat();
}

void RichEdit::mergeBlockFormat(const QTextBlockFormat& format)
{
    cursor_.mergeBlockFormat(format);
}

QTextBlockFormat RichEdit::centredFormat()
{
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignHCenter);
    return format;
}

QTextBlockFormat RichEdit::bulletIndents(int startIndentTwips, int offsetTwips)
{
    // Qt draws the bullet in front of the text's left edge, so the edge goes where the
    // text after the bullet starts and the list adds no indent of its own.
    QTextBlockFormat indents;
    // Example: a start of 360 twips and an offset of 360 twips give 720 / 15 = 48 units, half an
    // inch.
    indents.setLeftMargin((startIndentTwips + offsetTwips) / TwipsPerUnit);
    indents.setTextIndent(0);
    return indents;
}

void RichEdit::setCentred()
{
    mergeBlockFormat(centredFormat());
}

void RichEdit::setBullets(int startIndentTwips, int offsetTwips)
{
    mergeBlockFormat(bulletIndents(startIndentTwips, offsetTwips));
    // The block format is merged first; createList then makes the selected paragraphs a disc list
    // with no indent of its own.
    cursor_.createList(bulletList());
}

QTextListFormat RichEdit::bulletList()
{
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(0);
    return bullets;
}

void RichEdit::prepareForDevice(QTextDocument& document, const QPaintDevice& device)
{
    // Example: a 600 dpi printer gives a scale of 6.25, so a margin of 48 units becomes 300 dots.
    const qreal scale = device.logicalDpiX() / 96.0;
    const QString bullet = QStringLiteral("\u2022 ");
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        const bool bulleted = list && list->format().style() == QTextListFormat::ListDisc;
        // The block is taken out of the list so that Qt draws no disc; the inserted character
        // takes its place.
        if (bulleted)
            list->remove(block);
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * scale);
        format.setRightMargin(format.rightMargin() * scale);
        format.setTextIndent(format.textIndent() * scale);
        // At the block's start, the cursor reports the format of the paragraph's first character.
        cursor.setPosition(block.position());
        if (bulleted) {
            // The bullet and a blank hang in front of the text's edge, in the paragraph's first font.
            const QTextCharFormat look = cursor.charFormat();
            const QFontMetricsF metrics(look.font().resolve(document.defaultFont()), &device);
            // A negative text indent moves the first line left by the bullet's width, so the text
            // after the bullet stays at the margin.
            format.setTextIndent(format.textIndent() - metrics.horizontalAdvance(bullet));
            cursor.insertText(bullet, look);
        }
        cursor.setBlockFormat(format);
    }
}

namespace {

QColor greyOf(const QColor& colour)
{
    // qGray weights red, green and blue; the alpha is kept, so transparency does not change.
    const int grey = qGray(colour.rgb());
    return QColor(grey, grey, grey, colour.alpha());
}

QBrush greyOf(QBrush brush)
{
    // NoBrush paints nothing, and a texture brush keeps its image, as images keep their colours.
    if (brush.style() != Qt::NoBrush && brush.style() != Qt::TexturePattern)
        brush.setColor(greyOf(brush.color()));
    return brush;
}

// Every colour `format` sets, whatever property holds it, in grey; false when it sets none.
bool greyed(QTextFormat& format)
{
    bool changed = false;
    // Iterates a copy, because setProperty changes the format's own map during the loop.
    const QMap<int, QVariant> properties = format.properties();
    for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
        const QVariant& value = property.value();
        switch (value.metaType().id()) {
        case QMetaType::QColor: format.setProperty(property.key(), greyOf(value.value<QColor>())); break;
        case QMetaType::QBrush: format.setProperty(property.key(), greyOf(value.value<QBrush>())); break;
        case QMetaType::QPen: {
            QPen pen = value.value<QPen>();
            pen.setBrush(greyOf(pen.brush()));
            format.setProperty(property.key(), pen);
            break;
        }
        // Values of other types are left alone and do not count as a change.
        default: continue;
        }
        changed = true;
    }
    return changed;
}

// The frame's own format and its table cells', then the frames inside it.
void makeFramesGrey(QTextFrame* frame)
{
    QTextFrameFormat format = frame->frameFormat();
    if (greyed(format))
        frame->setFrameFormat(format);
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextCharFormat cellFormat = cell.format();
                // A merged cell is returned for every row and column it spans; only its own
                // top-left position handles it, so each cell is written once.
                if (cell.row() == row && cell.column() == column && greyed(cellFormat))
                    cell.setFormat(cellFormat);
            }
    }
    // Tables are frames too, so this recursion reaches nested tables and frames.
    for (QTextFrame* child : frame->childFrames())
        makeFramesGrey(child);
}

}  // namespace

void RichEdit::makeGrey(QTextDocument& document)
{
    // The text's runs are gathered first: setting a format splits and merges the fragments.
    struct Run {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat paragraph = block.blockFormat();
        QTextCharFormat paragraphText = block.charFormat();
        // Both formats are greyed before either is tested, so a short-circuit cannot skip one when
        // the other changed.
        const bool paragraphGreyed = greyed(paragraph);
        const bool paragraphTextGreyed = greyed(paragraphText);
        if (paragraphGreyed || paragraphTextGreyed) {
            // The greyed copies replace the paragraph's formats and still hold all the other
            // properties.
            cursor.setPosition(block.position());
            if (paragraphGreyed)
                cursor.setBlockFormat(paragraph);
            if (paragraphTextGreyed)
                cursor.setBlockCharFormat(paragraphText);
        }
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextCharFormat format = fragment.fragment().charFormat();
            // Only fragments that set a colour are recorded, by start and end with their greyed
            // format, to be applied after the walk.
            if (greyed(format))
                runs.append({fragment.fragment().position(),
                             fragment.fragment().position() + fragment.fragment().length(), format});
        }
    }
    // The greyed format is the fragment's own format with only its colours changed, so setting it
    // whole loses nothing.
    for (const Run& run : std::as_const(runs)) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    makeFramesGrey(document.rootFrame());
}

QString RichEdit::plainText(const QTextDocument& document)
{
    // toRawText keeps Qt's paragraph and line separator characters, and these become "\n" here.
    return LineEnds::separatorsToLineFeeds(document.toRawText());
}

QString RichEdit::selectedPlainText(const QTextCursor& cursor)
{
    // The selected text holds the same separators and is converted the same way.
    return LineEnds::separatorsToLineFeeds(cursor.selectedText());
}
