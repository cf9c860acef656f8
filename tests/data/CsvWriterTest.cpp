/*
 * Tests CsvWriter, which builds CSV text from card entries picked by one-based number and writes
 * it as Windows-1252 with CR LF. The format helper turns a list of option slots into the flag
 * vector, and rows cuts off the header so cases compare only entry rows. Cases cover the header's
 * columns and their order, when values are quoted, line breaks and markup tags, and that Write's
 * piecewise encoding equals encoding BuildText's whole result. They also cover how progress and
 * failure are reported.
 */
#include "data/CsvWriter.h"

#include "data/DataFixtures.h"
#include "platform/Cp1252.h"

#include <random>

#include <gtest/gtest.h>

using namespace datafixtures;

namespace {

CsvWriter::Format format(std::initializer_list<int> options = {}, bool removeTags = false, bool keepLineBreaks = false)
{
    CsvWriter::Format f;
    // Slots not listed stay false. kOptionCount sizes the vector so that any slot below it can be
    // set.
    f.options = WArray<bool>(CsvWriter::kOptionCount, false);
    for (int slot : options)
        f.options[slot] = true;
    f.removeTags = removeTags;
    f.keepLineBreaks = keepLineBreaks;
    return f;
}

// The file text after the header line.
QString rows(const WArray<SDaten>& entries, const WArray<long>& numbers, const CsvWriter::Format& f)
{
    const QString text = CsvWriter(entries).BuildText(numbers, f);
    // mid from the first CR LF keeps that CR LF, so each expected row string starts with "\r\n".
    return text.mid(text.indexOf(u"\r\n"));
}

TEST(CsvWriter, HeaderNamesTheChosenColumnsInTheirOrder)
{
    struct Case {
        std::initializer_list<int> options;
        const char16_t* header;
    };
    // Text, author and keywords are written in that order whatever the options. Without entries,
    // BuildText gives the header alone with no line end after it. Slot 7 with numbers and
    // references adds Eintragsnummer first and Verweise after Stichwort, and the last case shows
    // the order with every optional column on.
    const Case cases[] = {
        {{}, u"Anmerkung/Text;Autor/Quelle;Stichwort"},
        {{1, 2, 3}, u"Anmerkung/Text;Autor/Quelle;Stichwort"},  // slots the export does not read
        {{CsvWriter::OptionTitle}, u"Anmerkung/Text;Überschrift;Autor/Quelle;Stichwort"},
        {{CsvWriter::OptionNumbersAndReferences}, u"Eintragsnummer;Anmerkung/Text;Autor/Quelle;Stichwort;Verweise"},
        {{0, 4, 5, 6, 7},
         u"Eintragsnummer;Anmerkung/Text;Überschrift;Autor/Quelle;Stichwort;Verweise;Vermerk;Zeitstempel;"
         u"Verknüpfungen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvWriter({}).BuildText({}, format(c.options)), QString::fromUtf16(c.header));
    }
}

TEST(CsvWriter, QuotesWhatWouldOtherwiseSplitAndDoublesQuotes)
{
    struct Case {
        SDaten entry;
        bool keepLineBreaks;
        const char16_t* row;
    };
    // Text and keywords are quoted even when empty, and inner quotes are doubled. The author is
    // quoted only when it holds a separator character, a quote, a lone CR or LF, or a kept line
    // break. A backslash or an apostrophe alone leaves it bare.
    const Case cases[] = {
        {entry({u"Text", u"a,b", u"Autor"}), false, u"\"Text\";Autor;\"a,b\""},
        {entry({u"", u"", u""}), false, u"\"\";;\"\""},
        {entry({u"Er sagte \"ja\"", u"", u"Tom \"T\" Sawyer"}), false,
         u"\"Er sagte \"\"ja\"\"\";\"Tom \"\"T\"\" Sawyer\";\"\""},
        {entry({u"geht's", u"", u"O'Neil"}), false, u"\"geht's\";O'Neil;\"\""},
        {entry({u"x", u"", u"Müller; Meier"}), false, u"\"x\";\"Müller; Meier\";\"\""},
        {entry({u"zwei\r\nZeilen", u"", u"A\r\nB"}), false, u"\"zwei Zeilen\";A B;\"\""},
        {entry({u"zwei\r\nZeilen", u"", u"A\r\nB"}), true, u"\"zwei\r\nZeilen\";\"A\r\nB\";\"\""},
        {entry({u"x", u"", u"C:\\Pfad\\"}), false, u"\"x\";C:\\Pfad\\;\"\""},
        // Only CR LF becomes a blank; a lone CR or LF stays and is quoted.
        {entry({u"a\r\r\nb\nc", u"", u"A\rB"}), false, u"\"a\r b\nc\";\"A\rB\";\"\""},
        {entry({u"", u"", u"A\r\n\r\nB\r\n"}), false, u"\"\";A  B ;\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows({c.entry}, {1}, format({}, false, c.keepLineBreaks)), "\r\n" + QString::fromUtf16(c.row));
    }
}

TEST(CsvWriter, EveryCharacterOfTheSeparatorQuotes)
{
    // A blank that replaced a line break is a value's character like any other.
    CsvWriter::Format blank = format();
    blank.separator = " ";
    EXPECT_EQ(rows({entry({u"T", u"K", u"A\r\nB"})}, {1}, blank), QString::fromUtf16(u"\r\n\"T\" \"A B\" \"K\""));
    CsvWriter::Format several = format();
    // Each character of "|#" alone triggers quoting, so "a#b" and "a|b" are quoted and "ab" is
    // not. The separator is written whole between values.
    several.separator = "|#";
    EXPECT_EQ(rows({entry({u"T", u"K", u"a#b"}), entry({u"T", u"K", u"a|b"}), entry({u"T", u"K", u"ab"})}, {1, 2, 3},
                   several),
              QString::fromUtf16(u"\r\n\"T\"|#\"a#b\"|#\"K\"\r\n\"T\"|#\"a|b\"|#\"K\"\r\n\"T\"|#ab|#\"K\""));
}

TEST(CsvWriter, OptionalColumnsWithTheirOwnRules)
{
    // Time stamps and attachments are written as stored except for the quoting.
    SDaten e = entry({u"T", u"K", u"A", u"0 4", u"R\r\nx", u"Erstellt am: 1.1.2005;", u"a.txt;\"b c\".txt", u"Titel"});
    // Each reference number is written one higher: "0 4" becomes "1 5". The remark's CR LF becomes
    // a blank and the remark stays bare. The time stamp and the attachments are quoted because
    // they hold ';', with the attachments' quotes doubled.
    EXPECT_EQ(rows({e}, {1}, format({0, 4, 5, 6, 7})),
              QString::fromUtf16(u"\r\n1;\"T\";Titel;A;\"K\";1 5;R x;\"Erstellt am: 1.1.2005;\";"
                                 u"\"a.txt;\"\"b c\"\".txt\""));
    // Numbers outside the card index give empty values; list order is kept.
    EXPECT_EQ(rows({e}, {0, 1}, format({7})), QString::fromUtf16(u"\r\n0;\"\";;\"\";\r\n1;\"T\";A;\"K\";1 5"));
}

TEST(CsvWriter, RemovesSimpleTagsFromTheTextOnly)
{
    SDaten e = entry({u"<f>fett</F> <color #ff0000>rot</color> <K>x</k>", u"", u"<f>Autor</f>"});
    // Tags go only from the text; the author keeps "<f>Autor</f>". Tag letters match in either
    // case (<f> with </F>, <K> with </k>), while <color ...> stays.
    EXPECT_EQ(rows({e}, {1}, format({}, true)),
              QString::fromUtf16(u"\r\n\"fett <color #ff0000>rot</color> x\";<f>Autor</f>;\"\""));

    struct Case {
        const char16_t* tagged;
        const char16_t* stripped;
    };
    // In "</f><f>a" the end tag comes before any opening tag and stays, while the later opening
    // tag goes alone.
    const Case cases[] = {
        {u"a</f>b", u"a</f>b"},   // an end tag without an opening tag stays
        {u"<f>offen", u"offen"},  // an opening tag goes even without its end tag
        {u"<f><f>a</f>b</f>", u"ab"},
        {u"</f><f>a", u"</f>a"},
        {u"<l><c>x</c></l><u>y</u><d>z</d>", u"xyz"},
        {u"<font Arial,12>x</font>", u"<font Arial,12>x</font>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvWriter::StripMarkupTags(WString(c.tagged)), QString::fromUtf16(c.stripped));
}

TEST(CsvWriter, TheFileHoldsTheTextInWindows1252PieceByPiece)
{
    // The file is encoded as the rows are built, in pieces of 1 MiB; it must hold the text the
    // rows make, whatever the options, over several pieces.
    const char16_t* const kPieces[] = {u"Wort ", u"\r\n", u"\"", u";", u",", u"\r", u"\n", u"<f>", u"</f>", u"€",
                                       u"ü", u"\u0100", u"\U0001F600", u" ", u"\t"};
    std::mt19937 random(8);
    const auto field = [&](int pieces) {
        QString text;
        for (int i = 0; i < pieces; ++i)
            text += QString::fromUtf16(kPieces[random() % std::size(kPieces)]);
        return WString(text);
    };
    WArray<SDaten> entries;
    for (int n = 0; n < 400; ++n) {
        SDaten e;
        for (int f = 0; f < SDaten::kFieldCount; ++f)
            e[f] = f == SDaten::References ? WString(QString("%1 %2").arg(n).arg(n * 7)) : field(int(random() % 40));
        entries.append(e);
    }
    WArray<long> numbers;
    // Numbers 0 to 401 repeated 16 times. 0 and 401 fall outside the 400 entries and give empty
    // rows, and the repetition pushes the output past 1 MiB.
    for (int round = 0; round < 16; ++round)
        for (long n = 0; n <= 401; ++n)
            numbers.append(n);
    TempFolder folder;
    struct Case {
        const char* name;
        std::initializer_list<int> options;
        bool removeTags;
        bool keepLineBreaks;
        const char* separator;
    };
    const Case cases[] = {
        {"every column, tags removed", {0, 4, 5, 6, 7}, true, false, ";"},
        {"line breaks kept", {0, 5}, false, true, ","},
        {"a separator of two characters", {4, 6}, false, false, "\t;"},
    };
    for (const Case& c : cases) {
        CsvWriter::Format f = format(c.options, c.removeTags, c.keepLineBreaks);
        f.separator = QString::fromLatin1(c.separator);
        const CsvWriter writer(entries);
        ASSERT_TRUE(writer.Write(folder.path("export.csv"), numbers, f)) << c.name;
        // The expected bytes come from encoding the whole BuildText result at once, so any
        // difference lies in how Write cuts and encodes its pieces.
        const QByteArray expected = Cp1252::encode(writer.BuildText(numbers, f));
        ASSERT_GT(expected.size(), 1 << 20) << c.name;  // more than one piece
        // Compared with ==, so a failure prints only the case name and not megabytes of bytes.
        EXPECT_TRUE(folder.read("export.csv") == expected) << c.name;
    }
}

TEST(CsvWriter, WritesWindows1252WithCrLfAndReportsFailure)
{
    TempFolder folder;
    const QString path = folder.write("export.csv", "old");
    RecordingSink sink;
    const WArray<SDaten> entries{entry({u"Grüße", u"€"}), entry({u"zwei"})};
    ASSERT_TRUE(CsvWriter(entries, &sink).Write(path, {1, 2}, format()));
    EXPECT_EQ(folder.read("export.csv"),
              Cp1252::encode(u"Anmerkung/Text;Autor/Quelle;Stichwort\r\n\"Grüße\";;\"€\"\r\n\"zwei\";;\"\""));
    // With two entries the bar runs from 0 to 1 and ends at 1.
    EXPECT_EQ(sink.minimum, 0);
    EXPECT_EQ(sink.maximum, 1);
    EXPECT_EQ(sink.position, 1);
    EXPECT_TRUE(sink.texts.isEmpty());  // the bar only; the caller's status text stays

    QString error;
    // A missing folder makes Write fail and fills the error text.
    EXPECT_FALSE(CsvWriter(entries).Write(folder.path("missing/export.csv"), {1}, format(), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
