/*
 * Checks RtfWriter by writing a document that uses every format the renderer and exports set,
 * reading it back with RtfReader and writing it again. The two writes must be byte for byte the
 * same, and the formats must really be in the document read back. Further tests pin down the
 * header, the font table, the escapes and the empty document.
 */
#include "platform/RtfWriter.h"

#include "platform/RichEdit.h"
#include "platform/RtfReader.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// Formats `text` between the first `from` and the following `to`, the way the tag renderer does.
void format(RichEdit& edit, QStringView from, const std::function<void(RichEdit&)>& apply)
{
    // MatchCase makes a word match only as written. The ASSERT ends only this helper, not the
    // test, since gtest's fatal assertions return from the function they are in.
    const qsizetype start = edit.find(from, 0, -1, RichEdit::MatchCase);
    ASSERT_GE(start, 0) << from.toString().toStdString();
    edit.select(start, start + from.size());
    apply(edit);
}

// Every format the tag renderer and the exports produce, with text the code page cannot hold.
void buildEveryFormat(QTextDocument& document)
{
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // Besides braces, a backslash and a semicolon that RTF must escape, the text holds characters
    // the code page cannot hold, an emoji beyond 16 bits, a tab and a line separator.
    document.setPlainText(QStringLiteral("Überschrift in der Mitte\n"
                                         "fett kursiv unterstrichen durchgestrichen rot schwarz Arial14 alles\n"
                                         "Punkt eins\nPunkt zwei\n"
                                         "Zeichen: {} \\ ; € „Zitat“ \u03a9 \U0001F600 \u0081\tTab\u2028neue Zeile\n"
                                         "\n"
                                         "Ende"));
    RichEdit edit(document);
    format(edit, u"Überschrift in der Mitte", [](RichEdit& e) { e.setCentred(); });
    format(edit, u"fett", [](RichEdit& e) { e.setBold(true); });
    format(edit, u"kursiv", [](RichEdit& e) { e.setItalic(true); });
    format(edit, u"unterstrichen", [](RichEdit& e) { e.setUnderline(true); });
    format(edit, u"durchgestrichen", [](RichEdit& e) { e.setStrikeOut(true); });
    format(edit, u"rot", [](RichEdit& e) { e.setColor(QColor(0xff, 0, 0)); });
    // Explicit black must be written and read back as black, unlike "Ende", which has no colour at
    // all.
    format(edit, u"schwarz", [](RichEdit& e) { e.setColor(QColor(0, 0, 0)); });
    format(edit, u"Arial14", [](RichEdit& e) { e.setFont(QStringLiteral("Arial"), 14); });
    format(edit, u"alles", [](RichEdit& e) {
        e.setBold(true);
        e.setItalic(true);
        e.setUnderline(true);
        e.setStrikeOut(true);
        e.setColor(QColor(0x12, 0x34, 0x56));
        // The semicolon in the face name must survive the font table, whose entries end at a
        // semicolon.
        e.setFont(QStringLiteral("Courier; New"), 9);
    });
    format(edit, u"Punkt eins\nPunkt zwei", [](RichEdit& e) { e.setBullets(28, 216); });
}

QTextCharFormat formatOf(const QTextDocument& document, QStringView word)
{
    // QTextCursor needs a document it may change, though here the document is only read.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    const qsizetype start = RichEdit(cursor).find(word, 0, -1, RichEdit::MatchCase);
    // A cursor's char format is that of the character before its position, so the cursor is placed
    // one past the word's start.
    cursor.setPosition(int(start + 1));
    return cursor.charFormat();
}

TEST(RtfWriterTest, EveryFormatSurvivesWriteReadWrite)
{
    QTextDocument original;
    buildEveryFormat(original);
    const QByteArray first = RtfWriter::write(original);

    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(first, read));
    EXPECT_EQ(RichEdit::plainText(read), RichEdit::plainText(original));
    // Writing the document read back gives the same bytes, so a round trip neither loses nor adds
    // anything.
    EXPECT_EQ(RtfWriter::write(read), first);

    // The formats are really there, not only written the same way twice.
    EXPECT_EQ(read.defaultFont().family(), u"DejaVu Sans");
    EXPECT_EQ(read.defaultFont().pointSize(), 10);
    EXPECT_EQ(read.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(formatOf(read, u"fett").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(read, u"kursiv").fontItalic());
    EXPECT_TRUE(formatOf(read, u"unterstrichen").fontUnderline());
    EXPECT_TRUE(formatOf(read, u"durchgestrichen").fontStrikeOut());
    EXPECT_EQ(formatOf(read, u"rot").foreground().color(), QColor(0xff, 0, 0));
    EXPECT_EQ(formatOf(read, u"schwarz").foreground().color(), QColor(0, 0, 0));
    EXPECT_FALSE(formatOf(read, u"Ende").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(formatOf(read, u"Arial14").fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(formatOf(read, u"Arial14").fontPointSize(), 14);
    EXPECT_EQ(formatOf(read, u"alles").fontFamilies().toStringList(), QStringList{QStringLiteral("Courier; New")});
    const QTextBlock bullet = read.findBlock(int(RichEdit(read).find(u"Punkt eins", 0)));
    ASSERT_NE(bullet.textList(), nullptr);
    EXPECT_EQ(bullet.textList(), bullet.next().textList());
    EXPECT_EQ(bullet.next().next().textList(), nullptr);
}

TEST(RtfWriterTest, WritesTheCodePageAndUnicodeEscapes)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    document.setPlainText(QStringLiteral("Grüße {a}\\b € \u03a9\U0001F600\nx"));
    const QByteArray rtf = RtfWriter::write(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"));
    EXPECT_TRUE(
        rtf.contains("\\fs24\\pard Gr\\'fc\\'dfe \\{a\\}\\\\b \\'80 \\u937?\\u-10179?\\u-8704?\\par\r\n\\pard x}"));
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
    // Every byte written is 7-bit ASCII; everything else travels in escapes.
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(RtfWriterTest, EmptyDocumentStaysEmpty)
{
    QTextDocument document;
    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(RtfWriter::write(document), read));
    EXPECT_EQ(RichEdit::plainText(read), u"");
    // An empty document reads back as one empty paragraph, with no extra paragraph from a trailing
    // break.
    EXPECT_EQ(read.blockCount(), 1);
}

}  // namespace
