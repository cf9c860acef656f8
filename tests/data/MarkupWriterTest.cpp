/*
 * Tests MarkupWriter, which turns a formatted QTextDocument into the tag text MarkupRenderer
 * reads. Each WriteCase holds RTF read with RtfReader and the exact tagged text expected from it.
 * The parameterised suite runs every case twice: once comparing Write's output, and once rendering
 * that output in a document with the pasted text's plain body font and comparing what shownAt sees
 * character by character.
 */
#include "data/MarkupWriter.h"

#include "data/MarkupRenderer.h"
#include "platform/RichEdit.h"
#include "platform/RtfReader.h"
#include "support/CharFormatAt.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <string>

namespace {

// The name also becomes the test's name. The RTF sizes are in half points, so a \fs20 body is 10
// pt and \fs28 is written as size 14. A run in another face keeps the body size, 10.
struct WriteCase {
    const char* name;
    const char* rtf;
    const char16_t* tagged;
};

// RTF as word processors put it on the clipboard.
const WriteCase kWriteCases[] = {
    {"CharacterFormats",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 normal {\\b fett} {\\i kursiv} {\\ul unter} "
     "{\\strike durch} {\\b\\i beides}}",
     u"normal <f>fett</f> <k>kursiv</k> <u>unter</u> <d>durch</d> <f><k>beides</k></f>"},
    {"Colour", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}a {\\cf1 rot}{\\cf2 blau}}",
     u"a <color #ff0000>rot</color><color #0080ff>blau</color>"},
    {"FontAndSizeAgainstTheBodyFont",
     "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\fs20 a {\\f1 b} {\\fs28 c}}",
     u"a <font Courier New,10>b</font> <font Arial,14>c</font>"},
    {"BoldBodyFont", "{\\rtf1\\b alles fett}", u"<f>alles fett</f>"},
    {"BulletsAndCentredParagraphs",
     "{\\rtf1\\pard eins\\par{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\fi-216\\li244 Punkt\\par Punkt\\par\\pard\\qc "
     "Mitte\\par\\pard ende}",
     u"eins\n<l>Punkt\nPunkt</l>\n<c>Mitte</c>\nende"},
    {"FormatsCloseAtTheParagraphEnd", "{\\rtf1 {\\b eins\\par zwei}}", u"<f>eins</f>\n<f>zwei</f>"},
    {"TableKeepsItsText", "{\\rtf1 vor\\par\\trowd\\cellx1000\\cellx2000 A\\cell {\\b B}\\cell\\row nach}",
     u"vor\nA\t<f>B</f>\t\nnach"},
    {"ImagesAndOtherAttributesDropped",
     "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}Bild{\\pict\\pngblip 89504e47}: {\\super hoch} "
     "{\\highlight1 markiert} {\\v versteckt}ende}",
     u"Bild: hoch markiert ende"},
    {"FaceTheTagCannotHold", "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Odd,Name;}{\\f2 A>B;}}a {\\f1 b}{\\f2 c}}",
     u"a bc"},
    {"LineBreak", "{\\rtf1 {\\b eins\\line zwei}}", u"<f>eins\nzwei</f>"},
};

class MarkupWriterTest : public ::testing::TestWithParam<WriteCase>
{};

TEST_P(MarkupWriterTest, WritesWhatTheTagsHold)
{
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(GetParam().rtf, document));
    EXPECT_EQ(MarkupWriter::Write(document), QString::fromUtf16(GetParam().tagged));
}

struct ShownFormat {
    bool bold, italic, underline, strikeOut;
    QString colour, family;
    qreal points;
    bool centred, listed;
    bool operator==(const ShownFormat&) const = default;
};

// What the user sees of the character at `position`, in a document whose default font is `base`.
ShownFormat shownAt(QTextDocument& document, int position, const QFont& base)
{
    const QTextCharFormat format = charFormatAt(document, position);
    // resolve fills properties the character leaves unset from the document's default font, so
    // untagged text is compared by its body font.
    const QFont font = format.font().resolve(base);
    const QTextBlock block = document.findBlock(position);
    const bool coloured = format.hasProperty(QTextFormat::ForegroundBrush);
    // Any weight from DemiBold up counts as bold, and the colour is compared only when a
    // foreground is set.
    return {font.weight() >= QFont::DemiBold,
            font.italic(),
            font.underline(),
            font.strikeOut(),
            coloured ? format.foreground().color().name() : QString(),
            font.family(),
            font.pointSizeF(),
            block.blockFormat().alignment().testFlag(Qt::AlignHCenter),
            block.textList() != nullptr};
}

// Rendering the tags in a box of the pasted text's font shows what the pasted document showed,
// character by character, as far as the tags hold it.
TEST_P(MarkupWriterTest, RenderingTheTagsShowsThePastedFormats)
{
    QTextDocument pasted;
    ASSERT_TRUE(RtfReader::read(GetParam().rtf, pasted));
    // Clearing bold, italic, underline and strike-out from the body font makes those attributes
    // show only through tags. In BoldBodyFont, for example, the bold must come from the written
    // <f>.
    QFont body = pasted.defaultFont();
    body.setBold(false);
    body.setItalic(false);
    body.setUnderline(false);
    body.setStrikeOut(false);
    QTextDocument rendered;
    rendered.setDefaultFont(body);
    rendered.setPlainText(MarkupWriter::Write(pasted));
    MarkupRenderer::Render(rendered);

    const QString text = RichEdit::plainText(rendered);
    // A \line break arrives as a line separator in the pasted text but as '\n' in the tag text, so
    // both sides are compared with '\n'.
    ASSERT_EQ(text, RichEdit::plainText(pasted).replace(QChar::LineSeparator, u'\n'));
    // Faces holding ',' or '>' cannot be written into a tag, so in that case the family is taken
    // from the rendered side and not compared.
    const bool faceHeld = std::string(GetParam().name) != "FaceTheTagCannotHold";
    for (int i = 0; i < text.size(); ++i) {
        // Paragraph ends carry no visible character format, so they are skipped.
        if (text[i] == u'\n')
            continue;
        ShownFormat expected = shownAt(pasted, i, pasted.defaultFont());
        const ShownFormat shown = shownAt(rendered, i, body);
        if (!faceHeld)
            expected.family = shown.family;
        EXPECT_TRUE(shown == expected) << "character " << i << " of " << text.toStdString();
    }
}

// Each instance is named after its case, such as
// Rtf/MarkupWriterTest.WritesWhatTheTagsHold/Colour.
INSTANTIATE_TEST_SUITE_P(Rtf, MarkupWriterTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
