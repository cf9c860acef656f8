// The export writes text and RTF files without a QTextDocument. These tests lay the same entries
// out in a document, render it and write it as the print job does, and want the same bytes:
// every format tag, nested, overlapping, empty, unclosed, in capitals, across sections and in
// the heading, odd line ends and characters, and a seeded mix of all of them.
#include "exchange/EntryExport.h"

#include "data/WDaten.h"
#include "platform/FragmentText.h"
#include "platform/RtfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <random>

#include <gtest/gtest.h>

namespace {

using S = EntryLayout::Section;

// The four free-text fields of an entry; only the main text must be given.
struct Fields {
    Fields(QString text_, QString title_ = {}, QString author_ = {}, QString remark_ = {})
        : text(std::move(text_)), title(std::move(title_)), author(std::move(author_)), remark(std::move(remark_))
    {}
    QString text;
    QString title;
    QString author;
    QString remark;
};

// The name goes into failure messages through name().
struct Case {
    const char* name;
    Fields fields;
};

// Covers CR LF, lone CR, lone LF, U+2028, U+2029 and the noncharacters U+FDD0 and U+FDD1, which
// both export paths must treat alike.
const QString kOddBreaks = QString("a\r\nb\rc\nd") + QChar(0x2028) + "e" + QChar(0x2029) + "f" + QChar(0xFDD0) + "g"
                           + QChar(0xFDD1) + "h";
// Covers the RTF control characters backslash and braces, a tab, U+FFFC, a character needing a
// surrogate pair, and a letter with a circumflex.
const QString kOddCharacters = QString("€ – „x“ \\ { } \t") + QChar(0xFFFC) + QString::fromUtf8("😀 ŷ");

// Fields are given as text, title, author and remark. Several cases open a tag in one field and
// close it in another, so the tag state must carry over identically between sections in both
// paths.
const Case kCases[] = {
    {"plain", {"Nur Text", "Titel", "Meier", "Vermerk"}},
    {"every character tag",
     {"<f>fett</f> <k>kursiv</k> <u>unter</u> <d>durch</d> <color #a03020>rot</color> <font Arial,14>groß</font>"}},
    {"paragraph tags", {"<c>Mitte</c>\r\n<l>eins\r\nzwei</l>\r\nRest"}},
    {"nested and overlapping", {"<f>a<k>b</f>c</k>d <f>x<f>y</f>z</f>"}},
    {"an empty tag inside another", {"<f>ab<u></u>cd</f> <k></k>"}},
    {"unclosed tags stay", {"<f>offen <color #zz>kaputt</color> <font x"}},
    {"capital tags", {"<F>A</F><COLOR #00FF00>g</COLOR><Font Courier,8>c</FONT>"}},
    {"a tag across sections", {"<u>Anfang", "", "Ende</u> und <f>mehr", "</f>"}},
    {"tags in the heading", {"<k>k</k>", "<f>Titel</f> <u>x</u>"}},
    {"a colour across the caption", {"<color #112233>rot", "", "blau</color>"}},
    {"odd line ends", {kOddBreaks, "", "<c>" + kOddBreaks + "</c>"}},
    {"odd characters", {kOddCharacters, kOddCharacters, "<f>" + kOddCharacters + "</f>"}},
    {"paragraph tags ending at a break", {"<c>a\r\n</c>b<l></l>\r\n<l>\r\n</l>"}},
    {"font descriptions", {"<font Times>t</font><font ,12>s</font><font \"A,B\",9>q</font><font X,0>n</font>"}},
    {"a colour tag over a line end", {"<color #1\r\n2>x</color> <font A\r\n>y</font>"}},
    {"tags of every kind nested", {"<c><l><f><k><u><d><color #010203><font A,9>alles</font></color></d></u></k></f></l></c>"}},
    {"font and colour tags made by removing others",
     {"<fo<l></l>nt Palatino,9>x</font> <<c></c>color #00ff00>y</color> <f>a<COL</f>OR #0000ff>z</color>"}},
    {"tags changed by removing others inside them",
     {"<font Ti<f>m</f>es,9>x</font> <color #1<k></k>23456>q</color> <f>a</f><font Ver</f>dana>b</font>"}},
    {"a font and colour tag across sections", {"<font Georgia,9>a", "", "b</font><color #445566>c", "d</color>"}},
    {"line ends of every kind in long texts",
     {QString("Zeile eins ist lang genug\r\r\nzwei\n\ndrei\rvier ") + QChar(0x2028) + "<f>fünf\r\n</f>sechs"
          + QChar(0x2029) + QString(17, u'x') + "\r\n",
      QString(9, u'y') + "\n", "\r\n\r\n", "\r"}},
};

// The named cases all use variant 0. The mixed entries cycle through all three reference and
// attachment forms by variant % 3. Keywords always carry a tag.
SDaten entryOf(const Fields& fields, int variant = 0)
{
    // The list fields in a few forms: references with other white space, attachments of both
    // kinds or none.
    static const char* const kReferences[] = {"0 4", "\t12\r\n3  ", ""};
    static const char* const kAttachments[] = {"a.doc;http://x.de", "", "http://a.de;https://b.de;c.txt;\"d;e\""};
    SDaten e;
    e[SDaten::Text] = fields.text;
    e[SDaten::Title] = fields.title;
    e[SDaten::Author] = fields.author;
    e[SDaten::Remark] = fields.remark;
    e[SDaten::Keywords] = "eins,<k>zwei</k>";
    e[SDaten::References] = kReferences[variant % 3];
    e[SDaten::Attachments] = kAttachments[variant % 3];
    return e;
}

// Seeded entries made of tags, words and line ends in every order.
Fields mixed(std::mt19937& random)
{
    // The pieces include split tags such as "<fo" plus "nt Arial>" and bare "<" or ">". These form
    // a tag only when they happen to meet.
    static const char* const kPieces[] = {
        "<f>", "</f>", "<k>", "</k>", "<u>", "</u>", "<d>", "</d>", "<c>", "</c>", "<l>", "</l>",
        "<color #102030>", "</color>", "<font Arial,12>", "</font>", "<F>", "</K>", "\r\n", "\r\n\r\n",
        "Wort ", "ü", "€", "<", ">", "<font", "<color #", "<fo", "nt Arial>", "<col", "or #a0a0a0>",
    };
    // Colours and faces come and go, so the tables grow all through a continuous file.
    static const char* const kFaces[] = {"Arial", "Courier", "Times", "arial", "Georgia", ""};
    // Two of eight draws make a random colour, zero-padded to six hex digits (0xa03020 becomes
    // "<color #a03020>"), or a font of size 0 to 19 from kFaces, which includes an empty face. The
    // other six draw from kPieces.
    const auto piece = [&]() -> QString {
        switch (random() % 8) {
        case 0: return QString("<color #%1>").arg(uint(random() % 0x1000000), 6, 16, QChar(u'0'));
        case 1: return QString("<font %1,%2>").arg(kFaces[random() % std::size(kFaces)]).arg(random() % 20);
        default: return QString::fromUtf8(kPieces[random() % std::size(kPieces)]);
        }
    };
    // Joins the given number of random pieces into one field.
    const auto field = [&](int pieces) {
        QString text;
        for (int i = 0; i < pieces; ++i)
            text += piece();
        return text;
    };
    // Arguments in a braced list are evaluated left to right, so the draws for text (12 pieces),
    // title (0–2), author (0–4) and remark (0–3) come in a fixed order. That keeps the entries the
    // same on every run.
    return {field(12), field(int(random() % 3)), field(int(random() % 5)), field(int(random() % 4))};
}

class EntryExportFormsTest : public ::testing::Test
{
protected:
    // The named cases come first, so entries 1 to std::size(kCases) match kCases. They are
    // followed by 300 mixed entries from the fixed seed 14. Every section is switched on so each
    // field is laid out.
    EntryExportFormsTest()
    {
        for (const Case& c : kCases)
            data.AppendEntry(entryOf(c.fields));
        std::mt19937 random(14);
        for (int i = 0; i < 300; ++i)
            data.AppendEntry(entryOf(mixed(random), i));
        settings.layout.scheme = EntryLayout::Scheme::Export;
        std::fill(std::begin(settings.layout.sections), std::end(settings.layout.sections), true);
        settings.font = QFont("Arial", 10);
    }

    // A 1-based entry number up to the count of cases maps to that case's name; later numbers are
    // mixed entries.
    QString name(long number) const
    {
        return number <= long(std::size(kCases)) ? QString(kCases[number - 1].name)
                                                 : QString("mixed entry %1").arg(number);
    }

    // The counts that put the fewest and the most breaks between the parts.
    static constexpr BlankLineCounts kCounts[] = {{1, 0, 1, 1}, {2, 1, 2, 3}};

    WDaten data;
    EntryExport::Settings settings;
};

// For both blank-line counts, each entry's text bytes from the direct path must equal those taken
// from the same entry laid out in a QTextDocument.
TEST_F(EntryExportFormsTest, TextFilesEqualTheRenderedDocument)
{
    for (const BlankLineCounts& counts : kCounts) {
        settings.layout.counts = counts;
        const EntryExport exporter(data, settings);
        QTextDocument document;
        for (long n = 1; n <= long(data.GetEntryCount()); ++n) {
            exporter.LayOut(document, n);
            EXPECT_EQ(exporter.TextBytes(n), EntryExport::TextBytes(document)) << name(n).toStdString();
        }
    }
}

TEST_F(EntryExportFormsTest, AContinuousTextFileEqualsTheStreamOfDocuments)
{
    // Written in pieces of 1 MiB: the entries again and again make a file of several pieces.
    settings.layout.continuous = true;
    // Uses the counts with the most breaks.
    settings.layout.counts = kCounts[1];
    const EntryExport exporter(data, settings);
    QList<QByteArray> documentBytes;
    QTextDocument document;
    for (long n = 1; n <= long(data.GetEntryCount()); ++n) {
        exporter.LayOut(document, n);
        documentBytes.append(EntryExport::TextBytes(document));
    }
    WArray<long> numbers;
    QByteArray expected;
    // The entries are repeated until the expected bytes reach at least 3 × 2^20 = 3,145,728. The
    // file is written in 1 MiB pieces, so this crosses several piece boundaries.
    while (expected.size() < 3 * (1 << 20)) {
        for (long n = 1; n <= long(data.GetEntryCount()); ++n) {
            numbers.append(n);
            expected += documentBytes.at(n - 1);
        }
    }
    QTemporaryDir dir;
    const EntryExport::Target target{dir.path() + u'/', QString(), QStringLiteral("kartei.nhn")};
    ASSERT_TRUE(exporter.Run(numbers, target, nullptr).ok);
    QFile file(EntryExport::ContinuousFilePath(target, false));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Comparing sizes first keeps a mismatch short. The whole-content check uses EXPECT_TRUE so a
    // failure does not print megabytes.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// FragmentText must give the same raw text as the document, and RtfWriter must write identical
// bytes from either one.
TEST_F(EntryExportFormsTest, RtfFilesEqualTheRenderedDocument)
{
    for (const BlankLineCounts& counts : kCounts) {
        settings.layout.counts = counts;
        const EntryExport exporter(data, settings);
        QTextDocument document;
        FragmentText text;
        for (long n = 1; n <= long(data.GetEntryCount()); ++n) {
            exporter.LayOut(document, n);
            exporter.LayOut(text, n);
            EXPECT_EQ(text.Text(), document.toRawText()) << name(n).toStdString();
            EXPECT_EQ(RtfWriter::write(text, settings.font), RtfWriter::write(document)) << name(n).toStdString();
        }
    }
}

// Two passes are needed: the first collects every font and colour into the tables so both heads
// match, and the second writes each body with the flag set only for the final entry.
TEST_F(EntryExportFormsTest, AContinuousRtfFileEqualsTheStreamOfDocuments)
{
    settings.layout.continuous = true;
    const EntryExport exporter(data, settings);
    const long count = long(data.GetEntryCount());
    RtfWriter fromDocuments(settings.font);
    RtfWriter fromFragments(settings.font);
    QTextDocument document;
    FragmentText text;
    for (long n = 1; n <= count; ++n) {
        exporter.LayOut(document, n);
        fromDocuments.CollectTables(document);
        exporter.LayOut(text, n);
        fromFragments.CollectTables(text);
    }
    ASSERT_EQ(fromFragments.Head(), fromDocuments.Head());
    for (long n = 1; n <= count; ++n) {
        exporter.LayOut(document, n);
        exporter.LayOut(text, n);
        ASSERT_EQ(fromFragments.Body(text, n == count), fromDocuments.Body(document, n == count))
            << name(n).toStdString();
    }
}

// The numbers list every entry once, then every odd-numbered entry again, so the file holds count
// + ⌈count/2⌉ bodies.
TEST_F(EntryExportFormsTest, AContinuousRtfExportEqualsTheStreamOfDocuments)
{
    settings.layout.continuous = true;
    settings.rtf = true;
    const long count = long(data.GetEntryCount());
    WArray<long> numbers;
    for (long n = 1; n <= count; ++n)
        numbers.append(n);
    // Most entries again at the end: their tags are known to the tables by then.
    for (long n = 1; n <= count; n += 2)
        numbers.append(n);
    const EntryExport exporter(data, settings);
    RtfWriter fromDocuments(settings.font);
    QTextDocument document;
    for (const long n : numbers) {
        exporter.LayOut(document, n);
        fromDocuments.CollectTables(document);
    }
    QByteArray expected = fromDocuments.Head();
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        exporter.LayOut(document, numbers.at(i));
        // The last flag goes to the last position in numbers, not to the highest entry number.
        expected += fromDocuments.Body(document, i + 1 == numbers.size());
    }
    expected += fromDocuments.Tail();

    QTemporaryDir folder;
    const EntryExport::Target target{folder.path() + u'/', QString(), "kartei.nhn"};
    ASSERT_TRUE(exporter.Run(numbers, target, nullptr).ok);
    QFile file(EntryExport::ContinuousFilePath(target, true));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    // The tags made by removing others are in the tables.
    EXPECT_TRUE(written.contains("Palatino;"));
    EXPECT_TRUE(written.contains("\\red0\\green255\\blue0;"));
    EXPECT_TRUE(written.contains("\\red0\\green0\\blue255;"));
}

}  // namespace
