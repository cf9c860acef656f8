/*
 * Tests MarkupRenderer, which turns inline tags in plain text into character and paragraph formats
 * and removes the tags. rendered() puts tagged text into a fresh QTextDocument and renders it, and
 * charactersWhere reads back which characters carry a format. The cases cover character, colour,
 * font and paragraph tags, formats already present, malformed and huge input, and running on a
 * worker thread. They also check the helpers RemoveTags, FontAndColourTags and TagFormat, which
 * must agree with Render.
 */
#include "data/MarkupRenderer.h"

#include "data/DataFixtures.h"
#include "platform/FragmentText.h"
#include "platform/RichEdit.h"
#include "support/CharFormatAt.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QThread>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<QTextDocument> rendered(const QString& tagged)
{
    auto document = std::make_unique<QTextDocument>();
    // setPlainText brings the tags in as ordinary characters without formats, as typed text would
    // be.
    document->setPlainText(tagged);
    MarkupRenderer::Render(*document);
    return document;
}

// The characters whose format passes `test`, in order.
QString charactersWhere(QTextDocument& document, const std::function<bool(const QTextCharFormat&)>& test)
{
    const QString text = document.toPlainText();
    QString found;
    // Positions count characters of toPlainText and are passed unchanged to charFormatAt.
    for (int i = 0; i < text.size(); ++i) {
        if (test(charFormatAt(document, i)))
            found += text[i];
    }
    return found;
}

TEST(MarkupRenderer, CharacterTagsBecomeFormatsAndDisappear)
{
    struct Case {
        QString tagged, plain, bold, italic, underlined, struck;
    };
    // Each case lists the text left after rendering and, per format, the characters carrying it.
    // The cases show <f> giving bold, <k> italic, <u> underline and <d> strike-out. Opening and
    // end tags match regardless of letter case.
    const Case cases[] = {
        {"a<f>b</f>", "ab", "b", "", "", ""},
        {"<k>x<f>y</f>z</k>", "xyz", "y", "xyz", "", ""},
        {"<f>a<f>b</f>c</f>", "abc", "abc", "", "", ""},   // the first opening tag pairs with the first end tag
        {"<f>a<k>b</f>c</k>", "abc", "ab", "bc", "", ""},  // overlapping kinds
        {"<F>G</F> <u>u</U> <D>d</d>", "G u d", "G", "", "u", "d"},
        {"<f>offen", "<f>offen", "", "", "", ""},  // without its end tag a tag is text
        {"a</f>b<f>c</f>", "a</f>bc", "c", "", "", ""},
        {"<f><k>x</f>", "<k>x", "<k>x", "", "", ""},
        {"<f></f>leer", "leer", "", "", "", ""},
        {"<<f>f>a</f>", "<f>a", "f>a", "", "", ""},  // what the removal joins is searched no more
        {"ohne Tags", "ohne Tags", "", "", "", ""},
    };
    for (const Case& c : cases) {
        auto document = rendered(c.tagged);
        SCOPED_TRACE(c.tagged.toStdString());
        EXPECT_EQ(document->toPlainText(), c.plain);
        EXPECT_EQ(charactersWhere(*document, [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }),
                  c.bold);
        EXPECT_EQ(charactersWhere(*document, [](const QTextCharFormat& f) { return f.fontItalic(); }), c.italic);
        EXPECT_EQ(charactersWhere(*document, [](const QTextCharFormat& f) { return f.fontUnderline(); }), c.underlined);
        EXPECT_EQ(charactersWhere(*document, [](const QTextCharFormat& f) { return f.fontStrikeOut(); }), c.struck);
    }
}

TEST(MarkupRenderer, ColourTagsEndAtTheirOwnBracket)
{
    struct Case {
        QString tagged, plain, coloured;
        QColor colour;
    };
    // A tag ends at its first '>'. With no '>' before the text ends, or a newline before it, the
    // whole text is left as it was. The cases pin how values are read: "#f00" yields (240,0,0),
    // "#0000ff00" yields (0,0,255), and non-hex or empty digits yield black.
    const Case cases[] = {
        {"<color #ff0000>rot</color> schwarz", "rot schwarz", "rot", QColor(255, 0, 0)},
        {"<COLOR #00Ff80>x</Color>", "x", "x", QColor(0, 255, 128)},
        {"<color #f00>kurz</color>", "kurz", "kurz", QColor(240, 0, 0)},
        {"<color #0000ff00>lang</color>", "lang", "lang", QColor(0, 0, 255)},
        {"<color #zz0000>x</color>", "x", "x", QColor(0, 0, 0)},
        {"<color #>x</color>", "x", "x", QColor(0, 0, 0)},
        {"<color #ff0000 ohne Ende</color>", "<color #ff0000 ohne Ende</color>", "", QColor()},
        {"<color #ff0000\n>x</color>", "<color #ff0000\n>x</color>", "", QColor()},
    };
    for (const Case& c : cases) {
        auto document = rendered(c.tagged);
        SCOPED_TRACE(c.tagged.toStdString());
        EXPECT_EQ(document->toPlainText(), c.plain);
        EXPECT_EQ(charactersWhere(*document,
                                  [](const QTextCharFormat& f) { return f.hasProperty(QTextFormat::ForegroundBrush); }),
                  c.coloured);
        if (!c.coloured.isEmpty()) {
            EXPECT_EQ(charFormatAt(*document, c.plain.indexOf(c.coloured)).foreground().color(), c.colour);
        }
    }
}

TEST(MarkupRenderer, FontTagsSetFaceAndSensibleSizes)
{
    struct Case {
        QString tagged, plain, face;
        double points;  // 0: no size set
    };
    // A face may be quoted to hold spaces. An empty, zero or overflowing size sets no size at all,
    // "12pt" reads as 12, and a bare <font> sets no face.
    const Case cases[] = {
        {"<font Arial,14>gross</font>", "gross", "Arial", 14},
        {"<font \"Times New Roman\", 9 >x</font>", "x", "Times New Roman", 9},
        {"<font Arial,>x</font>", "x", "Arial", 0},
        {"<font Arial,0>x</font>", "x", "Arial", 0},
        {"<font Arial,99999999999>x</font>", "x", "Arial", 0},
        {"<font Arial,12pt>x</font>", "x", "Arial", 12},
        {"<font>x</font>", "x", "", 0},
    };
    for (const Case& c : cases) {
        auto document = rendered(c.tagged);
        SCOPED_TRACE(c.tagged.toStdString());
        EXPECT_EQ(document->toPlainText(), c.plain);
        const QTextCharFormat format = charFormatAt(*document, 0);
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), c.face);
        // A missing FontPointSize property maps to 0, matching the cases' "no size" marker.
        EXPECT_EQ(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0.0, c.points);
    }
}

TEST(MarkupRenderer, ParagraphTagsFormatWholeParagraphs)
{
    // <c> centres whole blocks and <l> makes each enclosed line a disc list item. The expected
    // margin is converted with RichEdit::TwipsPerUnit.
    auto document = rendered("<c>Mitte</c>\n<l>eins\nzwei</l>\n<f>drei</f>");
    ASSERT_EQ(document->toPlainText(), QString("Mitte\neins\nzwei\ndrei"));
    const QTextBlock centred = document->findBlockByNumber(0);
    EXPECT_EQ(centred.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(centred.textList(), nullptr);
    for (int number : {1, 2}) {
        const QTextBlock item = document->findBlockByNumber(number);
        ASSERT_NE(item.textList(), nullptr);
        EXPECT_EQ(item.textList()->format().style(), QTextListFormat::ListDisc);
        EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), (28 + 216) / RichEdit::TwipsPerUnit);
    }
    const QTextBlock rest = document->findBlockByNumber(3);
    EXPECT_EQ(rest.textList(), nullptr);
    EXPECT_NE(rest.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(charFormatAt(*document, document->toPlainText().indexOf("drei")).fontWeight(), QFont::Bold);

    // Paragraph tags inside one line still format that whole block, and character tags nested in
    // them are rendered too.
    auto both = rendered("<c><f>fett</f> und <l>Punkt</l></c>");
    EXPECT_EQ(both->toPlainText(), QString("fett und Punkt"));
    EXPECT_EQ(both->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NE(both->firstBlock().textList(), nullptr);
    // A <c> closed by </l> is no pair, so both tags stay text.
    EXPECT_EQ(rendered("<c>offen\n</l>")->toPlainText(), QString("<c>offen\n</l>"));
}

TEST(MarkupRenderer, KeepsFormattingThatWasThereBefore)
{
    QTextDocument document;
    document.setPlainText("<f>x</f>y");
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    // Italic is applied to the whole text before rendering. It must survive, with bold added only
    // to the tagged "x".
    all.mergeCharFormat(italic);
    MarkupRenderer::Render(document);
    EXPECT_EQ(document.toPlainText(), QString("xy"));
    EXPECT_TRUE(charFormatAt(document, 0).fontItalic());
    EXPECT_EQ(charFormatAt(document, 0).fontWeight(), QFont::Bold);
    EXPECT_NE(charFormatAt(document, 1).fontWeight(), QFont::Bold);
}

TEST(MarkupRenderer, MalformedTagsNeverHang)
{
    const QString many = QString("<f>").repeated(20000);
    const QString nested = QString("<k>").repeated(500) + "x" + QString("</k>").repeated(500);
    struct Case {
        QString tagged, plain;
    };
    // Each case must return. 20000 unclosed <f> stay text, and one added </f> consumes exactly one
    // of them. 500 nested pairs leave only their content, and 300 unclosed <l> lines stay as
    // typed.
    const Case cases[] = {
        {"<color #", "<color #"},
        {"<color #</color>", "<color #</color>"},
        {"</color><color #ff0000>", "</color><color #ff0000>"},
        {"<font</font>", "<font</font>"},
        {"<font,,,,>x</font>", "x"},
        {"<font \",\">x</font>", "x"},
        {"<l></l><c></c>", ""},
        {"<<<<>>>></></></>", "<<<<>>>></></></>"},
        {"<f<c>>x</f></c>", "x"},  // a removed paragraph tag joins a character tag
        {"a<c>b<f<c>>x</c></f>c</c>", "abxc"},
        {many, many},
        {many + "</f>", QString("<f>").repeated(19999)},
        {nested, "x"},
        {QString("<color #ff0000>").repeated(500) + QString("</color>").repeated(500), ""},
        {QString("<l>a\n").repeated(300), QString("<l>a\n").repeated(300)},
        {QString("<f>a</f>").repeated(5000), QString("a").repeated(5000)},  // many tags, one relayout
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagged.left(40).toStdString());
        const auto document = rendered(c.tagged);
        EXPECT_EQ(document->toPlainText(), c.plain);
        // The exports' forms without a document remove the same tags.
        QTextDocument raw;
        raw.setPlainText(c.tagged);
        // toRawText keeps block separators, so RemoveTags on the unrendered raw text and rendering
        // through FragmentText must both produce the same characters as the document renderer.
        EXPECT_EQ(MarkupRenderer::RemoveTags(raw.toRawText()), document->toRawText());
        FragmentText fragments;
        fragments.Insert(c.tagged, QTextCharFormat());
        MarkupRenderer::Render(fragments);
        EXPECT_EQ(fragments.Text(), document->toRawText());
    }
}

TEST(MarkupRenderer, RunsOnAWorkerThreadWithItsOwnDocument)
{
    QString plain;
    bool bold = false;
    // The thread creates, renders and reads its own document; only the plain text and the bold
    // flag cross back, after wait.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QTextDocument document;
        document.setPlainText("<c>a<f>b</f></c>");
        MarkupRenderer::Render(document);
        plain = document.toPlainText();
        bold = charFormatAt(document, 1).fontWeight() == QFont::Bold;
    }));
    worker->start();
    // The ten-second wait bounds the test if rendering hangs.
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(plain, QString("ab"));
    EXPECT_TRUE(bold);
}

TEST(MarkupRenderer, FindsTheFontAndColourTagsOfARawText)
{
    const QString paragraph(QChar::ParagraphSeparator);
    struct Case {
        const char* name;
        QString text;
        bool told;
        QStringList tags;
    };
    // The result tells whether the tags could be determined. A tag cut by a paragraph separator or
    // CRLF is simply not a tag. Tags that run to the end, that arise from removing other tags, or
    // that follow a "<<" make the answer false.
    const Case cases[] = {
        {"no tags", "<f>a</f> x > y", true, {}},
        {"every kind", "<color #a03020>a</color><FONT Arial,12>b</font><Color #1>", true,
         {"<color #a03020>", "<FONT Arial,12>", "<Color #1>"}},
        {"cut off by a line end", "<font A" + paragraph + ">x</font> <color #1\r\n2>y", true, {}},
        {"running to the end", "<color #a03020>x <font Arial", false, {}},
        {"made by removing a paragraph tag", "<<c></c>color #00ff00>y</color>", false, {}},
        {"made by removing an end tag", "<f>a<fo</f>nt B>y</font>", false, {}},
        {"changed by removing a tag inside", "<font A<f>b</f>>z</font>", false, {}},
        {"two signs in a row", "a << b", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with a stale entry, so a true result must replace the list's contents
        // rather than append to them.
        QList<QStringView> tags{u"stale"};
        EXPECT_EQ(MarkupRenderer::FontAndColourTags(c.text, tags), c.told);
        // When the answer is false the list's contents are not checked.
        if (c.told) {
            QStringList texts;
            for (const QStringView tag : tags)
                texts.append(tag.toString());
            EXPECT_EQ(texts, c.tags);
        }
    }
}

TEST(MarkupRenderer, TagFormatsAreTheRenderedOnes)
{
    // The tags cover a quoted face holding a comma, a face without a size and a size without a
    // face.
    const char* const tags[][2] = {
        {"<COLOR #a03020>", "</color>"}, {"<font \"A,B\",9>", "</font>"}, {"<Font Courier>", "</font>"}, {"<font ,12>", "</font>"}};
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag[0]);
        const auto document = rendered(QString(tag[0]) + "x" + tag[1]);
        const QTextCharFormat shown = charFormatAt(*document, 0);
        // TagFormat reads a lone opening tag and must give the same colour, families and point
        // size that Render gives the text inside that tag.
        const QTextCharFormat format = MarkupRenderer::TagFormat(QString(tag[0]));
        EXPECT_EQ(format.foreground(), shown.foreground());
        EXPECT_EQ(format.fontFamilies(), shown.fontFamilies());
        EXPECT_EQ(format.fontPointSize(), shown.fontPointSize());
    }
}

}  // namespace
