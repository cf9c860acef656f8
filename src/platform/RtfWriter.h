#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QTextBlock;
class QTextCharFormat;
class QTextDocument;

// Writes a document as RTF for Windows programs: \ansicpg1252, \'hh for the code page's
// bytes, \uN for every other character. Carries bold, italic, underline, strike-through,
// colour, font face and size, paragraph alignment and indents, bullets and line breaks.
// The document's default font is the text's base font (font 0 and the starting size).
class RtfWriter
{
public:
    [[nodiscard]] static QByteArray write(const QTextDocument& document);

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
    explicit RtfWriter(const QTextDocument& document);

    QByteArray run();
    void writeHeader(QByteArray& header) const;
    void writeParagraph(const QTextBlock& block);
    void writeRun(const QString& text, const CharState& state);
    void writeDifferences(const CharState& state);
    void writeControl(const char* word, qint64 parameter);
    void writeControl(const char* word);
    void writeText(QStringView text);
    void writeTextChar(char16_t c);

    CharState stateOf(const QTextCharFormat& format) const;
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);

    const QTextDocument& document_;
    CharState base_;
    QStringList fonts_;
    QList<QColor> colors_;
    QByteArray body_;
    // A control word was written last, so text must be set off by a blank.
    bool needsDelimiter_ = false;
};
