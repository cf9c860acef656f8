#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

class QPaintDevice;
class QTextDocument;

// The rich-edit operations the windows and the renderer use, over a QTextDocument and one
// selection. Needs no widget, so a worker thread can run it on a document of its own.
// Positions count characters, a paragraph break as one, as the widgets show them.
class RichEdit
{
public:
    enum FindFlag {
        MatchCase = 0x1,
        WholeWord = 0x2
    };

    // Lengths in the document are 1/96 inch; rich text counts in twips (1/1440 inch).
    static constexpr qreal TwipsPerUnit = 15.0;

    explicit RichEdit(QTextDocument& document);
    // Works on the document of `cursor`, starting from its selection (a text box's cursor).
    explicit RichEdit(const QTextCursor& cursor);

    // The selection as it stands after the operations, to hand back to a text box.
    const QTextCursor& cursor() const { return cursor_; }
    // Characters in the document, paragraph breaks included, the final one not.
    qsizetype length() const;

    // First position of `text` in [from, to) (to = -1: to the end), or -1. Without MatchCase
    // only A-Z fold, so umlauts must match exactly. WholeWord wants no letter, digit or
    // underscore on either side (TextRules::isTextBoxDelimiter). Paragraph breaks match "\n".
    [[nodiscard]] qsizetype find(QStringView text, qsizetype from, qsizetype to = -1, int flags = 0) const;

    // Selects from start to end, the caret at end (end may come first); end -1 runs to the
    // end; start -1 removes the selection. Positions outside the text are clamped.
    void select(qsizetype start, qsizetype end);
    QString selectedText() const;
    // Replaces the selection (or inserts at the caret); "\n" starts a new paragraph.
    void replaceSelection(const QString& text);

    // The character format of the selection and a merge that sets only the properties
    // `format` holds, so the rest of the selection's formatting stays.
    QTextCharFormat charFormat() const;
    void mergeCharFormat(const QTextCharFormat& format);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setStrikeOut(bool on);
    void setColor(const QColor& color);
    // Face and size in points together; an empty face or a size of 0 leaves that part.
    void setFont(const QString& face, int points);
    // The formats the setters above merge, for texts that are no document (FragmentText).
    [[nodiscard]] static QTextCharFormat boldFormat(bool on);
    [[nodiscard]] static QTextCharFormat italicFormat(bool on);
    [[nodiscard]] static QTextCharFormat underlineFormat(bool on);
    [[nodiscard]] static QTextCharFormat strikeOutFormat(bool on);
    [[nodiscard]] static QTextCharFormat colorFormat(const QColor& color);
    [[nodiscard]] static QTextCharFormat fontFormat(const QString& face, int points);

    // Paragraph formats of the paragraphs the selection touches.
    QTextBlockFormat blockFormat() const;
    void mergeBlockFormat(const QTextBlockFormat& format);
    void setCentred();
    // Bulleted paragraphs: the bullet at `startIndentTwips`, the text `offsetTwips` further in.
    void setBullets(int startIndentTwips, int offsetTwips);
    // The paragraph formats setCentred and setBullets merge (setBullets adds bulletList()).
    [[nodiscard]] static QTextBlockFormat centredFormat();
    [[nodiscard]] static QTextBlockFormat bulletIndents(int startIndentTwips, int offsetTwips);
    // The list of bulleted paragraphs: discs and no indent of its own, since the paragraph's
    // left margin already places the text after the bullet.
    [[nodiscard]] static QTextListFormat bulletList();

    // Readies a document for a device of another resolution than the screen's, a printer: the
    // paragraphs' indents, held in 1/96 inch, grow to the device's dots as the fonts do, and each
    // bulleted paragraph gets its bullet as the character "•" where the list draws its disc, since
    // a list draws that left of the text's edge and a printout cut at that edge lost it. Once per
    // document: it changes the text.
    static void prepareForDevice(QTextDocument& document, const QPaintDevice& device);
    // Turns every colour the document sets (text, highlights, underlines, paragraph, frame and table
    // backgrounds and borders) into its grey, for a grey-scale print on a device that prints every
    // colour as given (a PDF file). Images keep theirs.
    static void makeGrey(QTextDocument& document);

    // The whole text as plain text with "\n" between paragraphs and for line breaks.
    [[nodiscard]] static QString plainText(const QTextDocument& document);
    // The selected text the same way.
    [[nodiscard]] static QString selectedPlainText(const QTextCursor& cursor);

private:
    QTextCursor cursor_;
};
