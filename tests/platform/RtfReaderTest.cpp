/*
 * Checks RtfReader, which either fills a QTextDocument from RTF bytes (read) or gives only their
 * text (toPlainText). The tests cover a short letter with fonts, colours, bold, italic, a bullet
 * and centring; hidden text; nested tables; bytes decoded through the declared code page or a
 * font's charset; input that is not RTF; and hostile or randomly damaged input, which must be read
 * without crashing. Text is compared through RichEdit::plainText, which shows each paragraph break
 * as a newline.
 */
#include "platform/RtfReader.h"

#include "platform/RichEdit.h"
#include "platform/RtfWriter.h"

#include "support/CharFormatAt.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// As a Windows word processor writes a short letter.
const char kWordPadLetter[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 Gr\\'fc\\'dfe, \\b fett\\b0  und "
    "{\\i kursiv}\\par\r\n"
    "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-216\\li244 Punkt\\par\r\n"
    "\\pard\\qc\\cf1 Mitte\\u8364?\\cf0\\par\r\n"
    "}\r\n";

TEST(RtfReaderTest, ReadsAWordProcessorLetter)
{
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(kWordPadLetter, document));
    EXPECT_EQ(RichEdit::plainText(document), u"Grüße, fett und kursiv\nPunkt\nMitte€\n");
    // The default font comes from \deff0 in the font table. Its size comes from \fs20, which
    // counts half-points: 20 / 2 = 10.
    EXPECT_EQ(document.defaultFont().family(), u"Arial");
    EXPECT_EQ(document.defaultFont().pointSize(), 10);
    // Position 7 is the f of "fett", inside \b. Position 12, the u of "und", follows \b0, which
    // removes the weight property rather than setting it to normal. Position 16 is the k of
    // "kursiv".
    EXPECT_EQ(charFormatAt(document, 7).fontWeight(), QFont::Bold);
    EXPECT_FALSE(charFormatAt(document, 12).hasProperty(QTextFormat::FontWeight));
    EXPECT_TRUE(charFormatAt(document, 16).fontItalic());

    // The \pntext group is not read as text, so the paragraph holds only "Punkt". \li244 and
    // \fi-216 become its left margin and first-line indent.
    const QTextBlock bullet = document.begin().next();
    ASSERT_NE(bullet.textList(), nullptr);
    EXPECT_DOUBLE_EQ(bullet.blockFormat().leftMargin() * RichEdit::TwipsPerUnit, 244);
    EXPECT_DOUBLE_EQ(bullet.blockFormat().textIndent() * RichEdit::TwipsPerUnit, -216);
    const QTextBlock centred = bullet.next();
    EXPECT_EQ(centred.textList(), nullptr);
    EXPECT_EQ(centred.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // \cf1 picks entry 1 of the colour table; entry 0 is left empty.
    EXPECT_EQ(charFormatAt(document, centred.position()).foreground().color(), QColor(Qt::red));

    // Both entry points must give the same text for the same bytes.
    EXPECT_EQ(RtfReader::toPlainText(kWordPadLetter), RichEdit::plainText(document));
}

TEST(RtfReaderTest, HiddenTextStaysHidden)
{
    // Hidden from \v to \v0, \plain or the group's end; a hidden paragraph mark joins two paragraphs.
    const char rtf[] = "{\\rtf1\\ansi Eins{\\v  versteckt} zwei\\v  weg\\v0  drei\\v  nicht\\plain  vier\\par "
                       "{\\v Notiz\\par }f\\'fcnf}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(rtf, document));
    EXPECT_EQ(RichEdit::plainText(document), u"Eins zwei drei vier\nfünf");
    EXPECT_EQ(RtfReader::toPlainText(rtf), u"Eins zwei drei vier\nfünf");
}

TEST(RtfReaderTest, NestedTableWithoutItsFallback)
{
    // An outer cell holding "A" and a nested table of two rows, each row followed by the text
    // for readers without nested tables; every row becomes a paragraph of tab-separated cells.
    const char rtf[] =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
        "\\trowd\\cellx4000\\cellx8000\\pard\\intbl\\itap1 A\\par\r\n"
        "\\pard\\intbl\\itap2 n1\\nestcell n2\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}"
        "{\\*\\nonesttables n1 n2\\par}\r\n"
        "\\pard\\intbl\\itap2 n3\\nestcell n4\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}"
        "{\\nonesttables\\par}\r\n"
        "\\pard\\intbl\\itap1 \\cell B\\cell\\trowd\\cellx4000\\cellx8000\\row\r\n"
        "{\\header {\\*\\nesttableprops\\nestrow}Kopf}Ende}";
    // The \nonesttables text, marked as a destination or not, and the header group are both
    // dropped, so "n1 n2" and "Kopf" never appear. Each cell ends in a tab, so a row whose first
    // cell is empty begins with one.
    EXPECT_EQ(RtfReader::toPlainText(rtf), u"A\nn1\tn2\t\nn3\tn4\t\n\tB\t\nEnde");
}

struct CodePageCase {
    const char* name;
    const char* rtf;
    const char16_t* text;
};

TEST(RtfReaderTest, BytesFollowTheDeclaredCodePage)
{
    const CodePageCase cases[] = {
        {"Russian document",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}"
         "\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2!}",
         u"Привет!"},
        {"Cyrillic font in a Western document",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
         "{\\f1\\fswiss\\fcharset204 Arial CYR;}}\\f0 Gr\\'fc\\'dfe {\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} \\'e4}",
         u"Grüße Привет ä"},
        {"Polish document", "{\\rtf1\\ansi\\ansicpg1250 Za\\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1}",
         u"Zażółć gęślą jaźń"},
        {"Polish font, then the default font",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}"
         "{\\f1\\fcharset238 Arial CE;}}\\f1 \\'b3\\'f3d\\'9f\\plain\\'b3}",
         u"łódź³"},
        {"Shift-JIS pairs, one with a literal trail byte and one with a brace",
         "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 Gothic;}}\\f0 \\'93\\'fa\\'96\\{\\'8c\\'ea "
         "\\'83e\\'83X\\'83g\\'b1}",
         u"日本語 テストｱ"},
        {"Japanese font in a Western document",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f3\\fcharset128 Mincho;}}"
         "\\'e9{\\f3 \\'82\\'a0}\\'e9}",
         u"éあé"},
        {"Unicode with a double-byte fallback",
         "{\\rtf1\\ansi\\ansicpg932\\uc2\\u12354\\'82\\'a0\\uc1\\u12356\\'82\\'a2x\\u12358\\'82\\'a4\\'82\\'a6}",
         u"あいxうえ"},
        {"Symbol font keeps its bytes", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\f1 \\'b7}}",
         u"\u00b7"},
        {"hidden double-byte text", "{\\rtf1\\ansi\\ansicpg936 \\'b0\\'a1{\\v \\'b0\\'a1}\\'b0\\'a1}", u"啊啊"},
    };
    for (const CodePageCase& c : cases)
        EXPECT_EQ(RtfReader::toPlainText(c.rtf), QString::fromUtf16(c.text)) << c.name;
}

TEST(RtfReaderTest, FontNamesFollowTheirCharset)
{
    // The font name itself is written as escaped bytes, decoded through the font's charset 128
    // rather than the document's code page 1252.
    const char rtf[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
                       "\\'96\\'be\\'92\\'a9;}}\\f0\\fs20 \\'82\\'a0}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(rtf, document));
    EXPECT_EQ(document.defaultFont().family(), u"ＭＳ 明朝");
    EXPECT_EQ(RichEdit::plainText(document), u"あ");
}

TEST(RtfReaderTest, OtherBytesAreNotRtf)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("bleibt"));
    // The bytes must begin with {\rtf, with only whitespace allowed in front. Any other text in
    // front makes read refuse, and a refused read leaves the document as it was.
    EXPECT_FALSE(RtfReader::read("Nur Text {\\rtf1 x}", document));
    EXPECT_FALSE(RtfReader::read("", document));
    EXPECT_EQ(RichEdit::plainText(document), u"bleibt");
    // A cut-off header is not RTF either, and toPlainText reports that with a null string, not an
    // empty one.
    EXPECT_TRUE(RtfReader::toPlainText("{\\rt").isNull());
    EXPECT_TRUE(RtfReader::isRtf("\r\n  {\\rtf1}"));
    EXPECT_EQ(RtfReader::toPlainText("\r\n {\\rtf1 a}"), u"a");
}

QByteArray repeated(const char* piece, int times)
{
    return QByteArray(piece).repeated(times);
}

struct HostileCase {
    const char* name;
    QByteArray rtf;
    QString expected;  // null: anything, as long as reading ends safely
};

TEST(RtfReaderTest, HostileInputIsReadSafely)
{
    const QString anything;
    const HostileCase cases[] = {
        {"deep nesting", "{\\rtf1 " + repeated("{", 200000) + "x" + repeated("}", 200000) + "y}", u"y"_qs},
        {"nesting at the limit", "{\\rtf1 " + repeated("{", 200) + "x" + repeated("}", 200) + "}", u"x"_qs},
        {"only openings", "{\\rtf1 a" + repeated("{\\b ", 100000), u"a"_qs},
        {"unbalanced closings", "{\\rtf1 a}}}}}b", u"a"_qs},
        {"truncated hex", "{\\rtf1 a\\'", u"a"_qs},
        {"half a hex", "{\\rtf1 a\\'4", u"a4"_qs},
        {"bad hex", "{\\rtf1 a\\'zzb}", u"azzb"_qs},
        {"truncated control", "{\\rtf1 a\\", u"a"_qs},
        {"truncated destination", "{\\rtf1 a{\\*", u"a"_qs},
        {"huge unicode", "{\\rtf1 \\u99999999999999999999999 x}", anything},
        {"huge negative unicode", "{\\rtf1 \\u-99999999999?}", anything},
        {"huge size", "{\\rtf1 \\fs999999999999999 a\\fs-5 b\\fs0 c}", u"abc"_qs},
        {"huge skip count", "{\\rtf1 \\uc2147483647\\u65 bcdefghijklmnopqrstuvwxyz}", u"Arstuvwxyz"_qs},
        {"huge binary", "{\\rtf1 a\\bin99999999999999 bcd}", u"a"_qs},
        {"negative binary", "{\\rtf1 a\\bin-5 bcd}", u"abcd"_qs},
        {"binary braces", "{\\rtf1 a{\\bin3 }}}b}c}", u"abc"_qs},
        {"endless word", "{\\rtf1 \\" + repeated("a", 200000) + " b}", u"b"_qs},
        {"endless number", "{\\rtf1 \\li" + repeated("9", 200000) + " b}", u"b"_qs},
        {"huge font index", "{\\rtf1{\\fonttbl{\\f99999999999 X;}}\\f99999999999 a\\f-7 b}", u"ab"_qs},
        {"font name without end", "{\\rtf1{\\fonttbl{\\f0 " + repeated("N", 100000) + "}}a}", u"a"_qs},
        {"colours out of range", "{\\rtf1{\\colortbl;\\red999\\green-5\\blue256;}\\cf1 a\\cf99999 b\\cf-1 c}",
         u"abc"_qs},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?!}", u"\U0001F600!"_qs},
        {"lone high surrogate", "{\\rtf1 \\u-10179?x}", u"\uFFFDx"_qs},
        {"lone low surrogate", "{\\rtf1 \\u-8704?x}", u"\uFFFDx"_qs},
        {"high surrogate at the end", "{\\rtf1 x\\u-10179?", u"x\uFFFD"_qs},
        {"NUL bytes", QByteArray("{\\rtf1 a\0b}", 11), u"ab"_qs},
        {"hidden destination", "{\\rtf1 {\\*\\unknown geheim{\\b mehr}} sichtbar}", u" sichtbar"_qs},
        {"huge indents", "{\\rtf1 \\pard\\li2147483647\\ri-2147483648\\fi99999999999 a}", u"a"_qs},
        {"list override", "{\\rtf1 \\ls99999999 a\\par b}", u"a\nb"_qs},
        {"many paragraphs", "{\\rtf1 " + repeated("\\par ", 20000) + "}", QString(20000, u'\n')},
        {"escaped line ends", "{\\rtf1 a\\\r\nb\\'0d\\'0ac}", u"a\nbc"_qs},
        {"table", "{\\rtf1 \\trowd\\intbl a\\cell b\\cell\\row c}", u"a\tb\t\nc"_qs},
        {"control symbols", "{\\rtf1 \\{\\}\\\\\\~\\_\\-\\|\\:x}", u"{}\\\u00a0\u2011x"_qs},
        {"double-byte pair cut at the end", "{\\rtf1\\ansicpg932 a\\'82", u"a\uFFFD"_qs},
        {"lead byte before a group", "{\\rtf1\\ansicpg932 a\\'82{b}\\'a0}", u"a\uFFFDb\uFFFD"_qs},
        {"lead byte before a control byte", "{\\rtf1\\ansicpg932 \\'82\\'0d\\'82\\tab x}", u"\uFFFD\uFFFD\tx"_qs},
        {"undefined byte", "{\\rtf1\\ansicpg1255 \\'ca}", u"\uFFFD"_qs},
        {"unknown code page", "{\\rtf1\\ansicpg99999999999\\'80\\'81}", u"€\u0081"_qs},
        {"huge charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset99999999999 X;}}\\f0\\'e4}", u"ä"_qs},
        {"skipped lead byte at the end", "{\\rtf1\\ansicpg932 \\u12354\\'82", u"あ"_qs},
    };
    // read must return true for every case once the header is valid. Where no single text is
    // right, only that outcome is checked.
    for (const HostileCase& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(RtfReader::read(c.rtf, document)) << c.name;
        if (!c.expected.isNull()) {
            EXPECT_EQ(RichEdit::plainText(document), c.expected) << c.name;
        }
    }
}

// Damaged copies of a well-formed file: cut, bytes changed, braces and escapes thrown in.
TEST(RtfReaderTest, DamagedFilesNeverCrash)
{
    // A document written by RtfWriter, with bold, colour and a bullet list, gives a well-formed
    // file to damage.
    QTextDocument source;
    source.setPlainText(QStringLiteral("Grüße € \u03a9\nzweite Zeile\n\ndritte"));
    RichEdit edit(source);
    edit.select(0, 5);
    edit.setBold(true);
    edit.setColor(Qt::blue);
    edit.select(8, 20);
    edit.setBullets(28, 216);
    const QByteArray written = RtfWriter::write(source);
    // And a Japanese one: double-byte pairs, a literal trail byte, a \uN fallback pair, nested cells.
    const QByteArray doubleByte = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72;}}"
                                  "\\f0 \\'93\\'fa\\'83e{\\v \\'82\\'a0}\\uc2\\u12354\\'82\\'a0\\nestcell"
                                  "{\\*\\nesttableprops\\nestrow}{\\*\\nonesttables x\\par}}";
    static const char noise[] = "{}\\'*;0u-9";

    // A fixed seed makes every run damage the files the same way, so a crash can be repeated.
    QRandomGenerator random(20240301);
    for (int round = 0; round < 800; ++round) {
        const QByteArray& good = round % 2 ? doubleByte : written;
        // Each round cuts the file anywhere, from nothing to the whole file, then changes 1 to 7
        // bytes, each to a noise byte or to any byte. sizeof noise - 1 leaves out the string's
        // terminating NUL.
        QByteArray damaged = good.left(random.bounded(good.size() + 1));
        const int changes = random.bounded(1, 8);
        for (int i = 0; i < changes && !damaged.isEmpty(); ++i) {
            const int at = random.bounded(int(damaged.size()));
            if (random.bounded(2))
                damaged[at] = noise[random.bounded(int(sizeof noise - 1))];
            else
                damaged[at] = char(random.bounded(256));
        }
        // Whatever they make of it: damaged input must only be read safely.
        QTextDocument document;
        (void)RtfReader::read(damaged, document);
        (void)RtfReader::toPlainText(damaged);
    }
}

}  // namespace
