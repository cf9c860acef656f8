/*
 * Takes entries through CSV and back. A copy from GetEntries is written by CsvWriter, ImportCsv
 * reads a file into the import buffer, and only MergeImportBuffer moves those rows into the
 * entries. The tests pin down what an import that replaces, one that adds and one that fails leave
 * in the entries, the duplicate check and the import count. They also check how a NUL byte in
 * UTF-8 and Windows-1252 rows comes in and survives a save and load, and how markup in a text
 * document is rendered.
 */
#include "DataFixtures.h"

#include "data/CsvReader.h"
#include "data/CsvWriter.h"
#include "data/WDaten.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace datafixtures;

namespace {

// Every import field, the columns in the order the export writes them without options.
const WArray<bool> kAllFields(7, true);
// The column codes in the order of the header the NUL test writes, so the second file column goes
// to the author field and the third to the keywords.
const WArray<int> kTextAuthorKeywords{CsvReader::CodeText, CsvReader::CodeAuthor, CsvReader::CodeKeywords};

// Exports read a copy of the entries on a worker, as the export dialog hands the writers one: the
// card index offers no export of its live entries, which a worker would read while they change.
template <class CardIndex>
concept ExportsItsLiveEntries =
    requires(const CardIndex& data, const QString& path, const WArray<long>& numbers) {
        data.ExportExchangeFile(path, numbers, true);
    } || requires(const CardIndex& data, const QString& path, const WArray<long>& numbers) {
        data.ExportCsv(path, numbers, WArray<bool>(), WString(), false, false);
    };
// Compilation stops here as soon as WDaten gains a member that either requires-expression above
// accepts.
static_assert(!ExportsItsLiveEntries<WDaten>);

TEST(WDatenCsv, ExportedRowsComeBackThroughTheImportBuffer)
{
    TempFolder folder;
    WDaten source;
    source.AppendEntry(entry({u"geht's \"gut\"", u"a,b", u"O'Neil; Tom"}));
    source.AppendEntry(entry({u"zwei\r\nZeilen", u"", u""}));
    const QString path = folder.path("export.csv");
    const WArray<SDaten> entries = source.GetEntries();  // the export dialog's copy
    // The numbers {2, 1} write the second entry before the first, which is the order the merge
    // below hands them back in.
    ASSERT_TRUE(CsvWriter(entries).Write(path, {2, 1}, {WArray<bool>(8, false), QStringLiteral(";"), false, true}));

    WDaten target;
    target.AppendEntry(entry({u"alt"}));
    target.SetMergeCheck(WDaten::MergeText);
    target.SetImportKeyword(u"CSV");
    // With false the import replaces: the entries and the duplicate check are cleared once the
    // file is read, and the rows wait in the import buffer until MergeImportBuffer. Each merged
    // entry's keywords get ",CSV" appended, so an empty field becomes ",CSV" and "a,b" becomes
    // "a,b,CSV".
    const bool failed = target.ImportCsv(path, false, u";", kAllFields, kTextAuthorKeywords);
    ASSERT_FALSE(failed);
    EXPECT_EQ(target.GetEntryCount(), 0u);  // replaced, once the file had been read
    EXPECT_EQ(target.GetMergeCheck(), 0u);
    EXPECT_EQ(target.GetVersion(), QString("2.6"));
    EXPECT_EQ(target.MergeImportBuffer(), 2u);
    ASSERT_EQ(target.GetEntryCount(), 2u);
    EXPECT_EQ(target.GetEntry(0), entry({u"zwei\r\nZeilen", u",CSV", u""}));
    EXPECT_EQ(target.GetEntry(1), entry({u"geht's \"gut\"", u"a,b,CSV", u"O'Neil; Tom"}));
}

TEST(WDatenCsv, AddingKeepsTheEntriesAndAFailedReadChangesNothing)
{
    TempFolder folder;
    const QString path = folder.write("in.csv", "Anmerkung/Text\r\nneu");
    WDaten daten;
    daten.AppendEntry(entry({u"alt"}));
    daten.SetMergeCheck(WDaten::MergeText);
    // With true the entries stay, the duplicate check stays, and the one row read waits as the
    // import count.
    const bool failed = daten.ImportCsv(path, true, u";", kAllFields, {CsvReader::CodeText});
    ASSERT_FALSE(failed);
    EXPECT_EQ(daten.GetEntryCount(), 1u);
    EXPECT_EQ(daten.GetMergeCheck(), unsigned(WDaten::MergeText));
    EXPECT_EQ(daten.GetImportCount(), 1u);

    QString error;
    const bool missingFailed =
        daten.ImportCsv(folder.path("fehlt.csv"), false, u";", kAllFields, {CsvReader::CodeText}, &error);
    EXPECT_TRUE(missingFailed);
    EXPECT_TRUE(error.contains("fehlt.csv"));
    EXPECT_EQ(daten.GetEntryCount(), 1u);   // not emptied for a file that could not be read
    EXPECT_EQ(daten.GetImportCount(), 0u);  // nor merged again from the last import
    EXPECT_EQ(daten.GetMergeCheck(), unsigned(WDaten::MergeText));

    const WArray<SDaten> entries = daten.GetEntries();
    // A path inside a folder that does not exist makes the write return false.
    EXPECT_FALSE(CsvWriter(entries).Write(folder.path("kein/Ordner.csv"), {1}, {}));
}

TEST(WDatenCsv, ANulByteInACsvFileEntersAsAQuestionMarkAndSavesInPlace)
{
    const QByteArray header = "Anmerkung/Text;Autor/Quelle;Stichwort\r\n";
    struct Case {
        const char* name;
        QByteArray rows;
        QList<SDaten> entries;
    };
    // The lengths are given because each row holds a NUL byte that would end a plain C string. The
    // second case's 0xFC byte is never valid UTF-8, and the expected text shows it read as ü.
    const Case cases[] = {
        {"UTF-8",
         QByteArray("vor\0nach;Autor;k\r\nzwei;B;\r\n", 27),
         {entry({u"vor?nach", u"k", u"Autor"}), entry({u"zwei", u"", u"B"})}},
        {"Windows-1252",
         QByteArray("\"Gr\xFC\0\";\0;\r\nzwei;B;\r\n", 20),
         {entry({u"Gr\u00FC?", u"", u"?"}), entry({u"zwei", u"", u"B"})}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WDaten daten;
        const bool importFailed =
            daten.ImportCsv(folder.write("nul.csv", header + c.rows), false, u";", kAllFields, kTextAuthorKeywords);
        ASSERT_FALSE(importFailed) << c.name;
        EXPECT_EQ(daten.MergeImportBuffer(), unsigned(c.entries.size())) << c.name;
        EXPECT_EQ(daten.GetEntries(), c.entries) << c.name;
        // Saving and loading again must keep the question marks.
        ASSERT_TRUE(daten.SaveDataFile(folder.path("nul.nhn"))) << c.name;

        WDaten back;
        back.SetFilePath(folder.path("nul.nhn"));
        const bool loadFailed = back.LoadDataFile();
        EXPECT_FALSE(loadFailed) << c.name;
        EXPECT_EQ(back.GetEntries(), c.entries) << c.name;
    }
}

TEST(WDatenCsv, RendersMarkupOfADocument)
{
    QTextDocument document;
    document.setPlainText("<f>fett</f>");
    WDaten::RenderMarkup(&document);
    EXPECT_EQ(document.toPlainText(), QString("fett"));
    // A null document must be accepted and leave nothing to check.
    WDaten::RenderMarkup(nullptr);
}

}  // namespace
