#pragma once

#include <QString>

class QColor;
class QTextDocument;

// The way back from formatting to the format tags MarkupRenderer reads: a document's text with
// "<f>" bold, "<k>" italic, "<u>" underlined, "<d>" struck through, "<color #rrggbb>" for a
// text colour, "<font face,size>" where face or size differ from the document's default font,
// "<c>" around centred and "<l>" around bulleted paragraphs. Character tags close at the end of
// each paragraph. What no tag holds is left out: other attributes, tables (their cells' text
// stays), images and other objects. So rendering the result shows what the tags kept.
class MarkupWriter
{
public:
    // The tagged text, "\n" between paragraphs and for line breaks.
    [[nodiscard]] static QString Write(const QTextDocument& document);

    // The opening tags, spelled in this one place for the editor's commands too.
    [[nodiscard]] static QString ColourTag(const QColor& colour);
    [[nodiscard]] static QString FontTag(const QString& face, int points);
};
