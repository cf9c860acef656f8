#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class FragmentText;
class QFont;
class QTextBlock;
class QTextDocument;
class QTextListFormat;

// Writes a document as RTF for Windows programs: \ansicpg1252, \'hh for the code page's
// bytes, \uN for every other character. Carries bold, italic, underline, strike-through,
// colour, font face and size, paragraph alignment and indents, bullets and line breaks.
// The document's default font is the text's base font (font 0 and the starting size).
class RtfWriter
{
public:
    [[nodiscard]] static QByteArray write(const QTextDocument& document);
    // The same bytes from a FragmentText whose document would have `defaultFont`.
    [[nodiscard]] static QByteArray write(const FragmentText& text, const QFont& defaultFont);

    // The streaming form, for documents too large to hold at once: the same bytes as write() of
    // one document made of parts laid one after the other, where each part but the last ends in
    // an empty paragraph that the next part's first paragraph continues. Every part has
    // `defaultFont` as its default font. First every part goes through CollectTables (the font
    // and colour tables), then Head, each part's Body in the same order, and Tail.
    explicit RtfWriter(const QFont& defaultFont);
    void CollectTables(const QTextDocument& part);
    void CollectTables(const FragmentText& part);
    [[nodiscard]] QByteArray Head();
    [[nodiscard]] QByteArray Body(const QTextDocument& part, bool last);
    [[nodiscard]] QByteArray Body(const FragmentText& part, bool last);
    // Body() appended to `out`, for a writer that gathers parts into large pieces.
    void AppendBody(const FragmentText& part, bool last, QByteArray& out);
    [[nodiscard]] QByteArray Tail();
    // Whether a run of `format` would add a font or colour to the tables collected so far: a
    // part whose formats all answer no leaves them as they are.
    [[nodiscard]] bool WouldCollect(const QTextCharFormat& format) const;

    // The character attributes a run carries, with the document's default font filled in.
    struct CharState {
        QString family;
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        QColor color;  // invalid: automatic
        bool operator==(const CharState&) const = default;
    };

private:
    template <class Part>
    QByteArray run(const Part& part);
    void writeBaseState();
    void writeBlocks(const QTextDocument& document, bool last);
    void writeBlocks(const FragmentText& text, bool last);
    // \par between paragraphs.
    void startParagraph();
    void writeHeader(QByteArray& header) const;
    void writeParagraph(const QTextBlock& block);
    // \pard and the paragraph's alignment, indents and bullet; `list` null outside a list.
    void writeParagraphFormat(const QTextBlockFormat& format, const QTextListFormat* list, qreal indentWidth);
    void collectState(const QTextCharFormat& format);
    void collectState(const CharState& state);
    void writeRun(QStringView text, const CharState& state);
    void writeDifferences(const CharState& state);
    void writeControl(const char* word, qint64 parameter);
    void writeControl(const char* word);
    void writeText(QStringView text);
    // `count` bytes more at the end of the body, to write through the pointer; endRoom then
    // ends the body where the writing ended.
    char* room(qsizetype count);
    void endRoom(const char* end);

    CharState stateOf(const QTextCharFormat& format) const;
    // The state of format `format` of `text`, worked out once.
    const CharState& stateIn(const FragmentText& text, int format);
    struct KnownState;
    KnownState& knownIn(const FragmentText& text, int format);
    // writeRun and writeParagraphFormat (outside a list) from bytes kept for the format.
    void writeKnownRun(QStringView text, KnownState& known);
    void writeKnownParagraphFormat(const QTextBlockFormat& format);
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);

    CharState base_;
    // A paragraph has been written, so the next one starts with \par.
    bool paragraphWritten_ = false;
    QStringList fonts_;
    QList<QColor> colors_;
    QByteArray body_;
    // A control word was written last, so text must be set off by a blank.
    bool needsDelimiter_ = false;
    // The states of a FragmentText's formats, by index, with the format each was made from.
    struct KnownState {
        QTextCharFormat format;
        CharState state;
        bool base = false;    // the base state: a run of it is no group
        QByteArray opening;   // the group's start, once written
        bool valid = false;
    };
    QList<KnownState> knownStates_;
    // The last paragraph format outside a list, with its bytes.
    struct KnownParagraph {
        QTextBlockFormat format;
        QByteArray bytes;
        bool valid = false;
    };
    KnownParagraph knownParagraph_;
};
