/*
 * Tests CsvReader, which splits separator-delimited text into rows and fills card entries from the
 * column codes the import wizard chose. The helpers map header names to codes, run a reader over
 * in-memory text through SetText, and list what SplitFirstRow finds in one row. Several tests
 * check the same result along two paths: Load and Fill over a file's bytes, against SetText and
 * Fill over Cp1252::decodeOutside of those bytes. Others cover round trips through CsvWriter, an
 * unreadable file, a value beyond 16 MiB, and progress reports.
 */
#include "data/CsvReader.h"

#include "data/CsvWriter.h"
#include "data/DataFixtures.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace datafixtures;

namespace {

// The column codes the import wizard gives the header's names.
WArray<int> codesOfHeader(const QString& text, const QString& separator)
{
    // A name's position in this list is its column code, so "Autor/Quelle" at index 2 gives code
    // 2. A header cell not in the list, such as "Eintragsnummer", gets CodeSkipped. Names match
    // exactly, letter case included.
    static const QStringList kNames = {"Überschrift", "Anmerkung/Text", "Autor/Quelle", "Stichwort",
                                       "Vermerk",     "Verknüpfungen",  "Zeitstempel"};
    WArray<int> codes;
    for (const WString& cell : CsvReader::SplitFirstRow(text, separator)) {
        const qsizetype index = kNames.indexOf(cell);
        codes << (index < 0 ? int(CsvReader::CodeSkipped) : int(index));
    }
    return codes;
}

CsvReader::Columns allColumns(const QString& text, const QString& separator = ";")
{
    // All seven field flags are on, so the header alone decides which columns are read.
    return {separator, WArray<bool>(7, true), codesOfHeader(text, separator)};
}

WArray<SDaten> read(const QString& text, const CsvReader::Columns& columns, const WString& keyword = {})
{
    CsvReader reader;
    reader.SetText(text);
    // The list starts with a stale entry, so every caller also checks that Fill replaces what it
    // is given rather than appending to it.
    WArray<SDaten> entries{entry({u"stale"})};
    EXPECT_TRUE(reader.Fill(entries, columns, keyword));
    return entries;
}

QStringList values(const QString& row, const QString& separator = ";")
{
    QStringList list;
    for (const WString& value : CsvReader::SplitFirstRow(row, separator))
        list << value;
    return list;
}

TEST(CsvReader, FollowsTheCommonCsvRules)
{
    struct Case {
        const char16_t* row;
        QStringList values;
    };
    // A quote opens a quoted value only at the start of a value, and doubled quotes inside it give
    // one quote. A line end ends the row, so "a\nb" yields only "a". An unclosed quote runs to the
    // end of the text, and text after a closing quote ("ab"cd) joins the value. An empty row, or
    // one starting with a line end, yields no value at all rather than one empty value.
    const Case cases[] = {
        {u"a;b;c", {"a", "b", "c"}},
        {u";;", {"", "", ""}},
        {u"\"a;b\";c", {"a;b", "c"}},
        {u"\"sagte \"\"ja\"\"\";x", {"sagte \"ja\"", "x"}},
        {u"\"\"", {""}},
        {u"geht's;b;'c", {"geht's", "b", "'c"}},   // apostrophes are ordinary characters
        {u"C:\\a\\;\\\"b", {"C:\\a\\", "\\\"b"}},  // so are backslashes, and a quote inside a value
        {u"\"zwei\r\nZeilen\";x\r\nnext", {"zwei\r\nZeilen", "x"}},
        {u"\"offen;bis\r\nzum Ende", {"offen;bis\r\nzum Ende"}},
        {u"\"ab\"cd;e", {"abcd", "e"}},
        {u"a\nb", {"a"}},
        {u"a\rb", {"a"}},
        {u"", {}},
        {u"\r\nb", {}},
        // Older exports doubled every quote of the title, author and remark but quoted those
        // values only when they held the separator.
        {u"\"\"Faust\"\" I;Tom \"\"T\"\" Sawyer", {"\"Faust\" I", "Tom \"T\" Sawyer"}},
        {u"\"\"\"\";\"\";\"\"\"a\"\"\"", {"\"", "", "\"a\""}},  // quoted values keep the common rules
    };
    for (const Case& c : cases)
        EXPECT_EQ(values(QString::fromUtf16(c.row)), c.values) << QString::fromUtf16(c.row).toStdString();
    EXPECT_EQ(values("a;b,c", ";,"), QStringList({"a", "b", "c"}));  // every character separates
}

TEST(CsvReader, ApostrophesNoLongerJoinRows)
{
    // The header row gives no entry, so the three data rows give three entries. The apostrophes of
    // "'zitiert'" stay part of the value.
    const QString text = "Anmerkung/Text;Autor/Quelle\r\ngeht's;A\r\nnoch eine;B\r\n'zitiert';C";
    const WArray<SDaten> entries = read(text, allColumns(text));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0][SDaten::Text], QString("geht's"));
    EXPECT_EQ(entries[1][SDaten::Author], QString("B"));
    EXPECT_EQ(entries[2][SDaten::Text], QString("'zitiert'"));
}

TEST(CsvReader, RoundTripsWhatTheWriterWrote)
{
    // The entries hold separators, quotes, apostrophes, backslashes, CR LF and empty fields, so
    // each separator run exercises the writer's quoting and the reader's unquoting.
    const WArray<SDaten> original{
        entry({u"Er sagte \"geht's\"; gut", u"a,\"b c\"", u"O'Neil", u"", u"Vermerk\r\nzweite Zeile",
               u"Erstellt am: 1.1.2005;", u"C:\\Pfad\\x.txt;http://x.de", u"Über;schrift"}),
        entry({u"", u"", u"", u"", u"", u"", u"", u""}),
        entry({u"\"", u"'", u"\\", u"", u"\r\n", u";", u"\"\"", u"Ende"}),
    };
    CsvWriter::Format format;
    format.options = WArray<bool>(CsvWriter::kOptionCount, true);
    format.keepLineBreaks = true;
    for (const QString separator : {";", ",", "\t"}) {
        format.separator = separator;
        // {1, 2, 3} are one-based entry numbers into original. The header line the writer puts
        // first is what allColumns turns into column codes for the reader.
        const QString text = CsvWriter(original).BuildText({1, 2, 3}, format);
        const WArray<SDaten> entries = read(text, allColumns(text, separator));
        ASSERT_EQ(entries.size(), original.size()) << separator.toStdString();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            SDaten expected = original[i];
            expected[SDaten::References] = WString();  // not imported
            EXPECT_EQ(entries[i], expected) << "entry " << i << " separator " << separator.toStdString();
        }
    }
}

TEST(CsvReader, FillsTheChosenFieldsOfEveryRowAfterTheHeader)
{
    // The first header cell is not in kNames, so column 0 is skipped. The first data row has one
    // cell more than the header, and that cell is dropped.
    const QString text = "Eintragsnummer;Anmerkung/Text;Autor/Quelle;Stichwort;Vermerk\r\n"
                         "1;T1;A1;K1;R1;extra\r\n"
                         "\r\n"
                         "2;T2\r\n";
    CsvReader::Columns columns = allColumns(text);
    // The flags are indexed by column code, the same indices as kNames.
    columns.fields = {false, false, true, true, false, true, true};  // text always, remark off
    const WArray<SDaten> entries = read(text, columns, WString("Import"));
    ASSERT_EQ(entries.size(), 2);  // the header and the empty line give none; "stale" is gone
    // The keyword passed to Fill is joined to the row's own keywords with a comma. A row without a
    // keyword cell therefore gets ",Import".
    EXPECT_EQ(entries[0], entry({u"T1", u"K1,Import", u"A1"}));
    EXPECT_EQ(entries[1], entry({u"T2", u",Import"}));  // padded with empty values

    // With the keyword column off, neither the row's keywords nor the passed keyword appear.
    columns.fields[CsvReader::CodeKeywords] = false;
    EXPECT_EQ(read(text, columns, WString("Import"))[0], entry({u"T1", u"", u"A1"}));
}

TEST(CsvReader, DecodesOutsideTextAndStoresItAsTheCardIndexHoldsIt)
{
    TempFolder folder;
    const QByteArray header = "Anmerkung/Text;Autor/Quelle\r\n";
    // Column codes are given by position here directly, without the header helper.
    const CsvReader::Columns columns{";", WArray<bool>(7, true), {CsvReader::CodeText, CsvReader::CodeAuthor}};
    struct Case {
        QByteArray bytes;  // after the header line
        const char16_t* text;
        const char16_t* author;
        bool bom = false;
    };
    // A UTF-8 file and a Windows-1252 file give the same text, so Load picks the encoding itself.
    // A character the code page lacks becomes '?', and a lone LF or CR inside a quoted value
    // becomes CR LF.
    const Case cases[] = {
        {"Gr\xC3\xBC\xC3\x9F"
         "e;\xE2\x82\xAC",
         u"Grüße", u"€"},  // UTF-8
        {"Gr\xFC\xDF"
         "e;\x80",
         u"Grüße", u"€"},                                           // Windows-1252
        {"x;\xE2\x86\x92", u"x", u"?", true},                       // an arrow the code page lacks
        {"\"eins\nzwei\rdrei\";x", u"eins\r\nzwei\r\ndrei", u"x"},  // line ends as the card index keeps them
    };
    for (const Case& c : cases) {
        const QString path =
            folder.write("in.csv", (c.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + header + c.bytes);
        CsvReader reader;
        ASSERT_TRUE(reader.Load(path));
        WArray<SDaten> entries;
        ASSERT_TRUE(reader.Fill(entries, columns, {}));
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0][SDaten::Text], QString::fromUtf16(c.text));
        EXPECT_EQ(entries[0][SDaten::Author], QString::fromUtf16(c.author));
    }
}

// A soup of every kind of character the reading and the decoding treat apart, cut anywhere:
// separators, quotes, line ends, umlauts, the Windows range, characters the code page lacks.
QString csvSoup(unsigned seed)
{
    // Each piece is something the splitting or the decoding treats apart. The two long plain
    // pieces give runs of ordinary text between the special ones.
    const QString pieces[] = {
        "Wort",
        "geht's",
        "\"",
        "\"\"",
        ";",
        ",",
        "\t",
        "|",
        "x",
        "\r\n",
        "\r",
        "\n",
        "\n\r",
        "ä",
        "ß",
        "€",
        "„",
        "“",
        " ",
        "§",
        QChar(0x81),
        QChar(0x2028),
        QChar(0x2029),
        QChar(0xFEFF),
        "α",
        QChar(0),
        QString::fromUtf16(u"\U0001F600"),
        "lange Zeile ohne Besonderheiten bis hier",
        "0123456789abcdef0123",
    };
    // A fixed seed gives the same soup on every run, so a failure can be replayed from the seed
    // printed with it.
    std::mt19937 random(seed);
    QString text = "Anmerkung/Text;Überschrift\r\n";
    // Pieces are appended until the text holds at least 8000 characters. The header line stays
    // first, so the header row is the same in every soup.
    while (text.size() < 8000)
        text += pieces[random() % std::size(pieces)];
    return text;
}

TEST(CsvReader, ReadingTheBytesGivesWhatReadingTheDecodedTextGives)
{
    // The reader cuts the file's bytes and decodes each value alone; decoding the whole text
    // first and reading that must give the same entries.
    TempFolder folder;
    const QByteArray mark("\xEF\xBB\xBF");
    struct Encoding {
        const char* name;
        QByteArray (*encode)(const QString&);
    };
    // Every encoding is applied to the same soup. The two byte-order-mark variants check that the
    // file path skips one mark or two the same way decodeOutside does.
    const Encoding encodings[] = {
        {"UTF-8", [](const QString& text) { return text.toUtf8(); }},
        {"one mark", [](const QString& text) { return "\xEF\xBB\xBF" + text.toUtf8(); }},
        {"two marks", [](const QString& text) { return "\xEF\xBB\xBF\xEF\xBB\xBF" + text.toUtf8(); }},
        {"Windows-1252", [](const QString& text) { return Cp1252::encode(text); }},
    };
    // Common separators, more than the bytes compared at once, one outside ASCII, none.
    const QString separators[] = {";", ",", "\t", ";,\t |x", "§", ""};
    // The codes repeat 1 and 3 and include 99, which is not a known code. Whatever Fill does with
    // them must match on both paths.
    const CsvReader::Columns columns{";", WArray<bool>(7, true), {1, 0, 2, 3, 4, 6, 5, 99, 1, 3}};
    for (unsigned seed = 1; seed <= 2; ++seed) {
        const QString soup = csvSoup(seed);
        for (const Encoding& encoding : encodings) {
            const QByteArray bytes = encoding.encode(soup);
            const QString path = folder.write("soup.csv", bytes);
            for (const QString& separator : separators) {
                // Copied for each separator, so every run starts from the same codes and flags.
                CsvReader::Columns chosen = columns;
                chosen.separator = separator;
                CsvReader fromFile;
                ASSERT_TRUE(fromFile.Load(path));
                WArray<SDaten> entries;
                // The keyword holds characters outside ASCII, one of them outside Windows-1252, so
                // both paths must treat it alike.
                ASSERT_TRUE(fromFile.Fill(entries, chosen, WString(QString::fromUtf16(u"Import€α"))));
                const WArray<SDaten> expected =
                    read(Cp1252::decodeOutside(bytes), chosen, WString(QString::fromUtf16(u"Import€α")));
                // More than ten entries keeps the comparison from passing on a soup that collapsed
                // into a few rows.
                ASSERT_GT(expected.size(), 10);
                EXPECT_EQ(entries, expected)
                    << encoding.name << " seed " << seed << " separator \"" << separator.toStdString() << '"';
            }
        }
    }
}

TEST(CsvReader, RowsAcrossThePiecesOfALargeFileComeOutWhole)
{
    // The file is read a piece at a time: rows, quoted values and CR LF pairs cut by the end of
    // a piece must come out as from the whole text. Shifting the soup moves every cut.
    TempFolder folder;
    QString soup;
    // Soups with rising seeds are joined until over 2.2 million characters, so the file spans more
    // than 2 MiB.
    for (unsigned seed = 10; soup.size() < 2200 * 1000; ++seed)
        soup += csvSoup(seed);
    const CsvReader::Columns columns{";", WArray<bool>(7, true), {1, 0, 2, 3, 4, 6, 5}};
    // The one- and two-byte prefixes shift every piece border. The last variant is UTF-8, where a
    // shifted border can also cut a character of several bytes.
    for (const QByteArray& bytes : {Cp1252::encode(soup), "x" + Cp1252::encode(soup), "xy" + soup.toUtf8()}) {
        CsvReader reader;
        ASSERT_TRUE(reader.Load(folder.write("gross.csv", bytes)));
        WArray<SDaten> entries;
        ASSERT_TRUE(reader.Fill(entries, columns, {}));
        // Compared with ==, so a failure prints only the byte count and not two lists of millions
        // of characters.
        EXPECT_TRUE(entries == read(Cp1252::decodeOutside(bytes), columns)) << bytes.size();
    }
}

TEST(CsvReader, ReportsAFileThatCannotBeRead)
{
    TempFolder folder;
    CsvReader reader;
    QString error;
    EXPECT_FALSE(reader.Load(folder.path("fehlt.csv"), &error));
    EXPECT_TRUE(error.contains("fehlt.csv"));
    WArray<SDaten> entries{entry({u"stale"})};
    // After the failed Load, Fill still succeeds, yields no entries and clears the stale one.
    EXPECT_TRUE(reader.Fill(entries, {";", {}, {CsvReader::CodeText}}, {}));
    EXPECT_TRUE(entries.isEmpty());
}

TEST(CsvReader, ReadsFilesBeyondSixteenMebibytes)
{
    TempFolder folder;
    const QByteArray big(17 * 1024 * 1024, 'x');
    // One quoted value of 17 MiB, followed by a second row. The value alone is larger than 16 MiB,
    // and the row after it must still come out.
    const QString path = folder.write("big.csv", "Anmerkung/Text\r\n\"" + big + "\"\r\nzwei");
    CsvReader reader;
    ASSERT_TRUE(reader.Load(path));
    WArray<SDaten> entries;
    ASSERT_TRUE(reader.Fill(entries, {";", {}, {CsvReader::CodeText}}, {}));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0][SDaten::Text].size(), big.size());
    EXPECT_EQ(entries[1][SDaten::Text], QString("zwei"));
}

TEST(CsvReader, ReportsProgress)
{
    TempFolder folder;
    ManualClock clock;
    RecordingSink sink(&clock);
    // The manual clock lets the remaining-time text appear without waiting, and the sink records
    // what the reader reports.
    CsvReader reader(&sink, clock);
    ASSERT_TRUE(reader.Load(folder.write("p.csv", "Anmerkung/Text\r\na\r\nb")));
    WArray<SDaten> entries;
    ASSERT_TRUE(reader.Fill(entries, {";", {}, {CsvReader::CodeText}}, {}));
    ASSERT_GE(sink.texts.size(), 3);
    EXPECT_EQ(sink.texts[0], QString("Lade CSV-Datei. Bitte etwas Geduld..."));
    EXPECT_EQ(sink.texts[1], QString("Lese Zeilen aus. Bitte etwas Geduld..."));
    EXPECT_TRUE(sink.texts.last().startsWith("Importiere Einträge... Restdauer noch ca. "));
    // The bar's maximum is 65000, and Fill leaves the position there when it ends.
    EXPECT_EQ(sink.maximum, 65000);
    EXPECT_EQ(sink.position, 65000);

    RecordingSink empty;
    // A reader with no loaded text still moves the bar to its end, and Fill again empties the list
    // it is given.
    CsvReader emptyReader(&empty);
    EXPECT_TRUE(emptyReader.Fill(entries, {";", {}, {CsvReader::CodeText}}, {}));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(empty.position, 65000);
}

}  // namespace
