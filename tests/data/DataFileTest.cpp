/*
 * Tests how WDaten saves and loads its card-index file: Windows-1252 strings, each ended by a NUL,
 * starting with a version string, a description and an entry count, then eight fields per entry in
 * the current layout. The Loaded fixture writes given bytes into a temporary folder and loads them
 * into a fresh WDaten, keeping LoadDataFile's return, which is true on failure. Cases cover round
 * trips, older layouts and their conversions, cut-off, damaged, foreign and over-long files with
 * the LoadResult and message each gets, and whether a refused load leaves the open card index
 * alone. Others cover DataFileWriter on a short device, progress, and the stamp of the bytes a
 * load read.
 */
#include "DataFixtures.h"

#include "data/DataFileHeader.h"
#include "data/DataFileWriter.h"
#include "data/ExchangeFileWriter.h"
#include "data/WDaten.h"
#include "platform/ApplicationSetUp.h"
#include "support/FailingDevice.h"
#include "support/UnprivilegedFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <gtest/gtest.h>

using namespace datafixtures;

namespace {

// Loads `bytes` as a data file into a fresh card index, which may have a description before.
struct Loaded {
    TempFolder folder;
    WDaten daten;
    bool failed = false;  // what LoadDataFile returned: true when loading failed

    // The description is set before loading, so a case can tell whether the load replaced it or,
    // as the oldest layout does, kept it.
    explicit Loaded(const QByteArray& bytes, const QString& name = "daten.nhn", const WString& descriptionBefore = {})
    {
        daten.SetDescription(descriptionBefore);
        daten.SetFilePath(folder.write(name, bytes));
        failed = daten.LoadDataFile();
    }
    SDaten at(long index) const { return daten.GetEntry(index); }
};

// Three header strings, then two entries of eight fields each: the first has every field filled,
// the second only its text.
const QByteArray kTwoEntries26 = nulRun({
    "Version2.6",
    "Beschreibung",
    "2",
    "Text eins",
    "a,b",
    "Autor",
    "1",
    "Vermerk",
    "Erstellt am: 1.1.2000;",
    "x.pdf;y.txt",
    "Titel eins",
    "Text zwei",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
});

TEST(DataFile, SavedFileHasTheCurrentLayoutAndReadsBackTheSame)
{
    TempFolder folder;
    WDaten daten;
    daten.SetDescription(u"Meine \u20ACuro-Notizen");
    // The fields hold characters outside Latin-1 that Windows-1252 can hold, a CR LF inside the
    // text, and a quote and commas among the keywords. Only NUL separates strings, so none of
    // these is escaped.
    daten.AppendEntry(entry({u"Gr\u00FC\u00DFe\r\n\u201EZitat\u201C", u"\u00C4pfel,\"a,b\"", u"M\u00FCller", u"1", u"",
                             u"", u"c:\\x.doc;http://a.de", u"\u00DCberschrift"}));
    daten.AppendEntry(entry({u"zwei", u"", u"", u"0"}));
    ASSERT_TRUE(daten.SaveDataFile(folder.path("a.nhn")));

    // The expected bytes show one Windows-1252 byte per character, with the CR LF inside the text
    // written unchanged.
    const QByteArray expected = nulRun({
        "Version2.6",
        "Meine \x80uro-Notizen",
        "2",
        "Gr\xFC\xDF"
        "e\r\n\x84Zitat\x93",
        "\xC4pfel,\"a,b\"",
        "M\xFCller",
        "1",
        "",
        "",
        "c:\\x.doc;http://a.de",
        "\xDC"
        "berschrift",
        "zwei",
        "",
        "",
        "0",
        "",
        "",
        "",
        "",
    });
    EXPECT_EQ(folder.read("a.nhn"), expected);

    // The backup copy has the same format beside the data file.
    ASSERT_TRUE(daten.SaveDataFile(folder.path("a.nhb")));
    EXPECT_EQ(folder.read("a.nhb"), expected);

    WDaten back;
    back.SetFilePath(folder.path("a.nhb"));
    const bool failed = back.LoadDataFile();
    EXPECT_FALSE(failed);
    EXPECT_EQ(back.GetLoadResult(), WDaten::LoadResult::Ok);
    EXPECT_EQ(back.GetDescription(), daten.GetDescription());
    EXPECT_EQ(back.GetEntries(), daten.GetEntries());
    // After the load the current entry is 1, the first.
    EXPECT_EQ(back.GetCurrentEntry(), 1u);
}

TEST(DataFile, ANulCharacterInAFieldKeepsEveryFieldInItsPlace)
{
    // A NUL byte inside a field would end it early: the file would read back shifted by one
    // field from there on and lose its last field.
    TempFolder folder;
    WDaten daten;
    // QStringView with an explicit length keeps the embedded NUL; a plain char16_t literal would
    // end at it.
    daten.SetDescription(QStringView(u"Be\0schreibung", 13).toString());
    SDaten first = numbered(1);
    first[SDaten::Text] = QStringView(u"vor\0nach", 8).toString();
    first[SDaten::Author] = QStringView(u"\0", 1).toString();
    daten.AppendEntry(first);
    daten.AppendEntry(numbered(2));
    ASSERT_TRUE(daten.SaveDataFile(folder.path("nul.nhn")));
    // Each NUL inside a string is saved as '?', so an author made of one NUL becomes "?".
    EXPECT_TRUE(folder.read("nul.nhn").startsWith(nulRun({"Version2.6", "Be?schreibung", "2", "vor?nach", "K1", "?"})));

    WDaten back;
    back.SetFilePath(folder.path("nul.nhn"));
    const bool failed = back.LoadDataFile();
    EXPECT_FALSE(failed);
    EXPECT_EQ(back.GetLoadResult(), WDaten::LoadResult::Ok);
    EXPECT_EQ(back.GetDescription(), QString("Be?schreibung"));
    SDaten expected = numbered(1);
    expected[SDaten::Text] = u"vor?nach";
    expected[SDaten::Author] = u"?";
    // The fields read back with '?' where the NULs were, and no field moved.
    EXPECT_EQ(back.GetEntries(), QList<SDaten>({expected, numbered(2)}));

    // The exchange file is written by the same writer.
    const WArray<SDaten> entries = daten.GetEntries();
    ASSERT_TRUE(ExchangeFileWriter(entries).Write(folder.path("nul.nhx"), {1, 2}, true));
    back.SetFilePath(folder.path("nul.nhx"));
    // ImportDataFile fills the import buffer, not the entries.
    const bool backFailed = back.ImportDataFile();
    EXPECT_FALSE(backFailed);
    ASSERT_EQ(back.GetImportCount(), 2u);
    EXPECT_EQ(back.GetImportBuffer()[0][SDaten::Text], QString("vor?nach"));
    // The title "U2" arriving in the last field of the second entry shows that no field shifted.
    EXPECT_EQ(back.GetImportBuffer()[1][SDaten::Title], QString("U2"));
}

TEST(DataFile, AWriteTheDeviceRefusesIsReported)
{
    const QString big(700 * 1024, u'x');  // two of them pass the writer's window
    struct Case {
        const char* name;
        qint64 capacity;
        bool ok;
    };
    // The whole output is two strings of 700 × 1024 characters, each followed by its NUL, then
    // "Ende" and its NUL: 1400 × 1024 + 7 bytes. A capacity of 1400 × 1024 + 4 stops two bytes
    // into "Ende", so finish must report false, and only the full size passes.
    const Case cases[] = {
        {"nothing taken", 0, false},
        {"cut inside the first window", 1000, false},
        {"cut inside the last window", 1400 * 1024 + 2 + 2, false},
        {"everything taken", 1400 * 1024 + 2 + 5, true},
    };
    for (const Case& c : cases) {
        FailingDevice device(c.capacity);
        DataFileWriter writer(device);
        writer.append(big);
        writer.append(big);
        writer.append(u"Ende");
        // The appends' results are not checked here, so a refusal during an append has to show in
        // what finish returns.
        EXPECT_EQ(writer.finish(), c.ok) << c.name;
        if (c.ok) {
            // toLatin1 gives the expected bytes because every character here is ASCII or NUL.
            EXPECT_EQ(device.written(), (big + QChar(0) + big + QChar(0) + "Ende" + QChar(0)).toLatin1()) << c.name;
        }
    }
}

TEST(DataFile, EveryLayoutReadsIntoTheCurrentFields)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString description;
        QList<SDaten> entries;
    };
    // Layouts before 2.6 have seven fields per entry and no title. Only 2.4 converts: the stamps
    // are cut out of its remark, leaving ";;Rest", and commas between attachments become
    // semicolons. The version word matches in capitals too.
    const Case cases[] = {
        {"2.6",
         kTwoEntries26,
         "Beschreibung",
         {entry({u"Text eins", u"a,b", u"Autor", u"1", u"Vermerk", u"Erstellt am: 1.1.2000;", u"x.pdf;y.txt",
                 u"Titel eins"}),
          entry({u"Text zwei"})}},
        {"2.45: seven fields, nothing converted",
         nulRun({"Version2.45", "alt", "1", "t", "k", "a", "", "Erstellt am: 1.1.2000;", "S", "x,y"}),
         "alt",
         {entry({u"t", u"k", u"a", u"", u"Erstellt am: 1.1.2000;", u"S", u"x,y"})}},
        {"2.4: attachments and stamps converted",
         nulRun({"Version2.4", "", "1", "t", "k", "a", "2",
                 "Erstellt am: 1.1.2000;Zuletzt ge\xE4ndert am: 2.2.2001;Rest", "", "x.doc,y.doc"}),
         "",
         {entry({u"t", u"k", u"a", u"2", u";;Rest", u"Erstellt am: 1.1.2000;Zuletzt ge\u00E4ndert am: 2.2.2001",
                 u"x.doc;y.doc"})}},
        {"capitals in the header",
         nulRun({"VERSION2.6", "d", "1", "t", "", "", "", "", "", "", "U"}),
         "d",
         {entry({u"t", u"", u"", u"", u"", u"", u"", u"U"})}},
    };
    for (const Case& c : cases) {
        Loaded loaded(c.bytes);
        EXPECT_FALSE(loaded.failed) << c.name;
        EXPECT_EQ(loaded.daten.GetDescription(), c.description) << c.name;
        EXPECT_EQ(loaded.daten.GetEntries(), c.entries) << c.name;
        // Whatever layout was read, the card index then reports 2.6, the version a save writes.
        EXPECT_EQ(loaded.daten.GetVersion(), QString("2.6")) << c.name;
    }
}

TEST(DataFile, OldestLayoutStartsWithTheCountAndKeepsTheDescription)
{
    TempFolder folder;
    WDaten daten;
    daten.SetDescription(u"bleibt");
    // The oldest layout has no version and no description; its first string is the count, so the
    // description set before stays. Its seven fields get 2.4's conversions: "p,q" becomes "p;q",
    // and the stamp taken from the remark leaves ";".
    daten.SetFilePath(folder.write("alt.nhn", nulRun({"2", "t1", "k1", "a1", "", "Erstellt am: 3.3.1999;", "", "p,q",
                                                      "t2", "", "", "", "", "", ""})));
    const bool failed = daten.LoadDataFile();
    EXPECT_FALSE(failed);
    ASSERT_EQ(daten.GetEntryCount(), 2u);
    EXPECT_EQ(daten.GetDescription(), QString("bleibt"));
    EXPECT_EQ(daten.GetEntry(0), entry({u"t1", u"k1", u"a1", u"", u";", u"Erstellt am: 3.3.1999", u"p;q"}));
    EXPECT_EQ(daten.GetEntry(1), entry({u"t2"}));
}

TEST(DataFile, ZeroStandsForEmptyOnlyInStampsAndAttachments)
{
    // Every field of the file is "0". After loading, only the stamps and attachments are empty;
    // the other six keep "0".
    Loaded loaded(nulRun({"Version2.6", "", "1", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(loaded.at(0), entry({u"0", u"0", u"0", u"0", u"0", u"", u"", u"0"}));
}

TEST(DataFile, ADamagedFileKeepsTheCompleteEntriesAndSaysSo)
{
    // The header promises five entries, two complete ones follow, then a third that is cut inside
    // its fields. The load keeps the two, reports Damaged, and the message names both counts.
    QByteArray bytes = nulRun({"Version2.6", "", "5"});
    for (int n = 1; n <= 2; ++n)
        bytes += nulRun({"t", "", "", "", "", "", "", "u"});
    bytes += nulRun({"dritter", "k"});
    bytes += "halb";  // ends inside entry 3
    Loaded loaded(bytes);
    EXPECT_TRUE(loaded.failed);
    EXPECT_EQ(loaded.daten.GetLoadResult(), WDaten::LoadResult::Damaged);
    EXPECT_EQ(loaded.daten.GetEntryCount(), 2u);
    EXPECT_EQ(loaded.daten.GetCurrentEntry(), 1u);
    EXPECT_EQ(loaded.daten.GetLoadErrorText(),
              QString::fromUtf16(u"5 Einträge sollten in der Datendatei \"%1\" vorhanden sein. "
                                 u"2 Einträge konnten nur geladen werden.")
                  .arg(loaded.folder.path("daten.nhn")));

    // Without the NUL after its very last field the last entry is dropped.
    Loaded noFinalNul(nulRun({"Version2.6", "", "2", "a", "", "", "", "", "", "", "", "b", "", "", "", "", "", ""})
                      + "Titel");
    EXPECT_TRUE(noFinalNul.failed);
    EXPECT_EQ(noFinalNul.daten.GetEntryCount(), 1u);
}

// The first bytes of a PNG picture: its signature and the start of its header chunk.
constexpr char kPngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
// sizeof minus one drops the literal's closing NUL, and the length-taking constructor keeps the
// NULs inside it.
const QByteArray kPngStart(kPngBytes, sizeof kPngBytes - 1);

// Bytes as any other file might hold them, NULs included; the same every run.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char& byte : bytes) {
        // Each byte is the top eight bits of a 32-bit state advanced by a fixed multiply and add,
        // so the bytes are the same every run and include NULs.
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    return bytes;
}

TEST(DataFile, AFileThatIsNoCardIndexIsRefusedAndTheOpenOneStays)
{
    const QByteArray oneEntry = nulRun({"t", "", "", "", "", "", "", "U"});
    // These are refused as NotACardIndex rather than Damaged or CutOff. A count must be plain
    // digits, with nothing before or after it. A bare count needs at least one complete entry
    // behind it, and a bare zero count must have nothing behind it. A text without any NUL is
    // refused even when it begins with "Version".
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a picture", kPngStart},
        {"a text without any NUL", "Einkaufsliste\r\nBrot\r\n"},
        {"random bytes", randomBytes(4096)},
        {"random bytes after a count", nulRun({"2"}) + randomBytes(300)},
        {"a count without digits", nulRun({"Version2.6", "d", "keine"})},
        {"an empty count", nulRun({"Version2.6", "d", ""})},
        {"a negative count", nulRun({"Version2.6", "d", "-1"}) + oneEntry},
        {"a count with more behind it", nulRun({"Version2.6", "d", "1x"}) + oneEntry},
        {"a count after blanks", nulRun({" 1"}) + nulRun({"t", "", "", "", "", "", ""})},
        {"a count of nothing with more behind it", nulRun({"0", "t"})},
        {"a count without its end", "12"},
        {"not one entry behind a bare count", nulRun({"3", "t", "k"})},
        {"a text that begins like a version", "Version 3 der Einkaufsliste\r\nBrot\r\n"},
        {"no count behind a version, to the end", nulRun({"Version2.6", "d"}) + "keine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WDaten daten;
        daten.AppendEntry(numbered(1));
        daten.AppendEntry(numbered(2));
        daten.SetDescription(u"vorher");
        // The open card index is filled and moved to entry 2 first, so the checks below show that
        // a refused file changes neither the entries, the description nor the current entry.
        daten.SetCurrentEntry(2);
        daten.SetFilePath(folder.write("kein.nhn", c.bytes));
        const bool failed = daten.LoadDataFile();
        EXPECT_TRUE(failed);
        EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::NotACardIndex);
        EXPECT_EQ(daten.GetLoadErrorText(),
                  QString::fromUtf16(u"Die Datei \"%1\" ist keine Notizenhorst-Datei.").arg(folder.path("kein.nhn")));
        EXPECT_EQ(daten.GetEntries(), QList<SDaten>({numbered(1), numbered(2)}));
        EXPECT_EQ(daten.GetDescription(), QString("vorher"));
        EXPECT_EQ(daten.GetCurrentEntry(), 2u);
    }
}

TEST(DataFile, BytesBehindTheLastEntryLoadEveryEntryAndAreNamed)
{
    const QByteArray oneEntry = nulRun({"t", "", "", "", "", "", "", "U"});
    // Bytes after the last complete entry, even a whole second card index, still load every entry,
    // report ExtraBytes and count as loaded in part. The oldest layout keeps the description set
    // before ("vorher"). A versioned header replaces it, even with an empty one.
    const struct {
        const char* name;
        QByteArray bytes;
        qsizetype entries;
        QString description;
    } cases[] = {
        {"a line end", kTwoEntries26 + "\r\n", 2, "Beschreibung"},
        {"a word and a line end", kTwoEntries26 + "fremd\n", 2, "Beschreibung"},
        {"a whole second card index", kTwoEntries26 + kTwoEntries26, 2, "Beschreibung"},
        {"strings behind the oldest layout", nulRun({"1", "t", "", "", "", "", "", "", "Abfall"}), 1, "vorher"},
        {"bytes behind a version without entries", nulRun({"Version2.45", "d", "0"}) + "\r\n", 0, "d"},
        {"bytes behind a 2.6 entry", nulRun({"Version2.6", "", "1"}) + oneEntry + "Abfall", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded(c.bytes, "mehr.nhn", WString("vorher"));
        EXPECT_TRUE(loaded.failed);
        EXPECT_EQ(loaded.daten.GetLoadResult(), WDaten::LoadResult::ExtraBytes);
        EXPECT_TRUE(loaded.daten.LoadedInPart());
        EXPECT_EQ(loaded.daten.GetEntryCount(), unsigned(c.entries));
        EXPECT_EQ(loaded.daten.GetDescription(), c.description);
        EXPECT_EQ(loaded.daten.GetLoadErrorText(),
                  QString::fromUtf16(u"Die Datendatei \"%1\" enthält hinter ihrem letzten Eintrag weitere Daten, die "
                                     u"zu keinem Eintrag gehören. Alle Einträge davor wurden gelesen, die weiteren "
                                     u"Daten nicht.")
                      .arg(loaded.folder.path("mehr.nhn")));
    }
    Loaded appended(kTwoEntries26 + "\r\n");
    Loaded whole(kTwoEntries26);
    // The appended line end leaves the entries equal to those of the file without it.
    EXPECT_EQ(appended.daten.GetEntries(), whole.daten.GetEntries());

    // An import takes every entry too, and says the same.
    TempFolder folder;
    WDaten daten;
    daten.SetFilePath(folder.write("mehr.nhn", kTwoEntries26 + "\r\n"));
    const bool importFailed = daten.ImportDataFile();
    // The import reports failure too, yet its buffer holds both entries.
    EXPECT_TRUE(importFailed);
    EXPECT_TRUE(daten.LoadedInPart());
    EXPECT_EQ(daten.GetImportCount(), 2u);
}

TEST(DataFile, AFileCutOffBeforeItsFirstEntryIsDamagedAndTheOpenOneStays)
{
    // Ending before the first complete entry gives CutOff. Nothing is loaded in part, and the open
    // card index stays. Even "Versi", only the start of a version string, counts as cut off rather
    // than foreign.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"the end inside the first string", "Versi"},
        {"the end before the first NUL", "Version2.6"},
        {"the end inside the description", nulRun({"Version2.6"}) + "Beschr"},
        {"the end before the count", nulRun({"Version2.45", "Beschreibung"})},
        {"the end inside the count", nulRun({"Version2.6", "Beschreibung"}) + "3"},
        {"the end inside the first entry", nulRun({"Version2.6", "", "3", "t", "k"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WDaten daten;
        daten.AppendEntry(numbered(1));
        daten.SetDescription(u"vorher");
        daten.SetFilePath(folder.write("kurz.nhn", c.bytes));
        const bool failed = daten.LoadDataFile();
        EXPECT_TRUE(failed);
        EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::CutOff);
        EXPECT_FALSE(daten.LoadedInPart());
        EXPECT_EQ(daten.GetLoadErrorText(),
                  QString::fromUtf16(u"Die Datendatei \"%1\" ist beschädigt: Sie endet vor ihrem ersten vollständigen "
                                     u"Eintrag. Es konnte kein Eintrag gelesen werden.")
                      .arg(folder.path("kurz.nhn")));
        EXPECT_EQ(daten.GetEntries(), QList<SDaten>({numbered(1)}));
        EXPECT_EQ(daten.GetDescription(), QString("vorher"));
    }
}

TEST(DataFile, AHostileCountIsDamageNotAnAllocation)
{
    // Counts at or past the 32-bit limit, or merely far above what the file holds, end as Damaged
    // with the one entry present.
    for (const char* count : {"4294967295", "99999999999999999999", "2000000000"}) {
        Loaded loaded(nulRun({"Version2.6", "", count, "a", "", "", "", "", "", "", ""}));
        EXPECT_TRUE(loaded.failed) << count;
        EXPECT_EQ(loaded.daten.GetEntryCount(), 1u) << count;
        EXPECT_EQ(loaded.daten.GetLoadResult(), WDaten::LoadResult::Damaged);
    }
    // parseCount caps at 4294967295 for longer digit runs and accepts leading zeros, so "007"
    // gives 7.
    EXPECT_EQ(DataFileHeader::parseCount(u"99999999999999999999"), 4294967295u);
    EXPECT_EQ(DataFileHeader::parseCount(u"007"), 7u);
    // A sign, a blank on either side, letters or an empty string give no value.
    for (const char16_t* notANumber : {u"", u"-1", u"+1", u" 1", u"1 ", u"12abc", u"abc"})
        EXPECT_FALSE(DataFileHeader::parseCount(notANumber).has_value())
            << QString::fromUtf16(notANumber).toStdString();
}

TEST(DataFile, ACardIndexWithoutEntriesLoadsEmptyInEveryLayout)
{
    // An entry count of zero loads Ok in every layout, with no entries and the current entry at 1.
    // A file of no bytes also loads empty and clears the description, while a bare "0" keeps it.
    const struct {
        const char* name;
        QByteArray bytes;
        QString description;
    } cases[] = {
        {"2.6", nulRun({"Version2.6", "d", "0"}), "d"},
        {"2.45", nulRun({"Version2.45", "d", "0"}), "d"},
        {"2.4", nulRun({"Version2.4", "", "0"}), ""},
        {"the oldest layout", nulRun({"0"}), "bleibt"},
        {"an empty file", QByteArray(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded(c.bytes, "leer.nhn", WString("bleibt"));
        EXPECT_FALSE(loaded.failed);
        EXPECT_EQ(loaded.daten.GetLoadResult(), WDaten::LoadResult::Ok);
        EXPECT_EQ(loaded.daten.GetEntryCount(), 0u);
        EXPECT_EQ(loaded.daten.GetCurrentEntry(), 1u);
        EXPECT_EQ(loaded.daten.GetDescription(), c.description);
    }
}

TEST(DataFile, UnknownVersionsAndMissingFilesLeaveTheCardIndexAlone)
{
    TempFolder folder;
    WDaten daten;
    daten.AppendEntry(numbered(1));
    daten.SetDescription(u"vorher");

    // An unknown version gives Unreadable, and the message names the file.
    daten.SetFilePath(folder.write("neu.nhn", nulRun({"Version2.7", "2", "t", "", "", "", "", "", ""})));
    const bool unknownVersionFailed = daten.LoadDataFile();
    EXPECT_TRUE(unknownVersionFailed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::Unreadable);
    EXPECT_TRUE(daten.GetLoadErrorText().contains(folder.path("neu.nhn")));

    daten.SetFilePath(folder.path("fehlt.nhn"));
    const bool missingFileFailed = daten.LoadDataFile();
    EXPECT_TRUE(missingFileFailed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::CannotOpen);
    // The system's reason for a missing file follows the German message after a blank line.
    EXPECT_EQ(daten.GetLoadErrorText(),
              QString::fromUtf16(u"Die Datendatei \"%1\" konnte nicht geöffnet werden.\r\n\r\n%2")
                  .arg(folder.path("fehlt.nhn"), qt_error_string(ENOENT)));

    // Neither failure touched the entries or the description.
    EXPECT_EQ(daten.GetEntries(), QList<SDaten>({numbered(1)}));
    EXPECT_EQ(daten.GetDescription(), QString("vorher"));
}

TEST(DataFile, AFileWithoutReadPermissionIsRefusedWithTheSystemsReason)
{
    const ApplicationSetUp german;  // Qt's own words in German, as the program has them
    TempFolder folder;
    const QString path = folder.write("gesperrt.nhn", kTwoEntries26);
    // Clearing every permission bit makes the file unreadable for an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    WDaten daten;
    daten.AppendEntry(numbered(1));
    daten.SetFilePath(path);
    const UnprivilegedFiles unprivileged;
    // Without holds() the permission check would prove nothing, so the test stops there.
    ASSERT_TRUE(unprivileged.holds());
    const bool failed = daten.LoadDataFile();
    EXPECT_TRUE(failed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::CannotOpen);
    EXPECT_EQ(
        daten.GetLoadErrorText(),
        QString::fromUtf16(u"Die Datendatei \"%1\" konnte nicht geöffnet werden.\r\n\r\nZugriff verweigert").arg(path));
    EXPECT_EQ(daten.GetEntries(), QList<SDaten>({numbered(1)}));
}

TEST(DataFile, AFolderIsRefusedAsAFolder)
{
    const ApplicationSetUp german;  // the file system's own words would be Qt's German ones
    TempFolder folder;
    const QString path = folder.path("Notizen.nhn");
    // mkpath creates a folder under the data file's name, so opening it as a file must fail with
    // the folder message.
    ASSERT_TRUE(QDir().mkpath(path));
    WDaten daten;
    daten.AppendEntry(numbered(1));
    daten.SetFilePath(path);
    const bool failed = daten.LoadDataFile();
    EXPECT_TRUE(failed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::CannotOpen);
    EXPECT_EQ(
        daten.GetLoadErrorText(),
        QString::fromUtf16(u"Die Datendatei \"%1\" konnte nicht geöffnet werden.\r\n\r\nEs ist ein Ordner.").arg(path))
        << daten.GetLoadErrorText().toStdString();
    EXPECT_EQ(daten.GetEntries(), QList<SDaten>({numbered(1)}));
}

TEST(DataFile, SavingNothingDeletesTheFileAndAFailedSaveIsReported)
{
    TempFolder folder;
    const QString path = folder.write("leer.nhn", "alt");
    WDaten daten;
    // Saving an empty card index deletes the file. A second save with no file there still
    // succeeds.
    EXPECT_TRUE(daten.SaveDataFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(daten.SaveDataFile(path));  // nothing there to delete is fine too

    daten.AppendEntry(numbered(1));
    // A missing folder makes the save fail.
    EXPECT_FALSE(daten.SaveDataFile(folder.path("fehlt/daten.nhn")));
    const QString kept = folder.write("alt.nhn", "vorher");
    // The folder is made read-only so the save cannot replace alt.nhn. Write permission comes back
    // right after the save, before any check.
    QFile::setPermissions(folder.path(""), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = daten.SaveDataFile(kept);
    QFile::setPermissions(folder.path(""), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!saved) {  // (root may write anyway)
        // A failed save must leave the old file's bytes as they were.
        EXPECT_EQ(folder.read("alt.nhn"), QByteArray("vorher"));
    }
}

TEST(DataFile, DescriptionIsReadFromTheHeaderAlone)
{
    TempFolder folder;
    // Only the header is read. A 2.45 description is decoded from Windows-1252, while the oldest
    // layout, an unknown version, an empty file or a missing file give an empty string.
    EXPECT_EQ(WDaten::ReadFileDescription(folder.write("a.nhn", kTwoEntries26)), QString("Beschreibung"));
    EXPECT_EQ(WDaten::ReadFileDescription(folder.write("b.nhn", nulRun({"Version2.45", "\xC4lter"}))),
              QString::fromUtf16(u"\u00C4lter"));
    for (const QByteArray& bytes : {nulRun({"2", "t"}), nulRun({"Version2.7", "d", "0"}), QByteArray()})
        EXPECT_TRUE(WDaten::ReadFileDescription(folder.write("c.nhn", bytes)).isEmpty());
    EXPECT_TRUE(WDaten::ReadFileDescription(folder.path("fehlt.nhn")).isEmpty());
}

TEST(DataFile, StampsAreCutOutOfOldRemarks)
{
    struct Case {
        const char16_t* remark;
        const char16_t* stamps;
        const char16_t* rest;
    };
    // Each stamp runs from "Erstellt am:" or "Zuletzt geändert am:" through its ';', and the ';'
    // stays in the remark, so two stamps leave ";;". ASCII letters match in any case, umlauts
    // exactly, and a stamp without its ';' stays in the remark. When only the second stamp is
    // found, the result starts with ';' for the empty first one.
    const Case cases[] = {
        {u"Erstellt am: 1.1.2000;Zuletzt geändert am: 2.2.2001;weiter",
         u"Erstellt am: 1.1.2000;Zuletzt geändert am: 2.2.2001", u";;weiter"},
        {u"vorn erstellt AM: x;hinten", u"erstellt AM: x", u"vorn ;hinten"},
        {u"Zuletzt geändert am: y;", u";Zuletzt geändert am: y", u";"},
        {u"Zuletzt GEÄNDERT am: y;", u"", u"Zuletzt GEÄNDERT am: y;"},  // umlauts match exactly
        {u"Erstellt am: ohne Ende", u"", u"Erstellt am: ohne Ende"},
        {u"nur Text", u"", u"nur Text"},
    };
    for (const Case& c : cases) {
        WString remark(c.remark);
        EXPECT_EQ(WDaten::ExtractTimestamps(remark), QString::fromUtf16(c.stamps));
        EXPECT_EQ(remark, QString::fromUtf16(c.rest));
    }
    // Every comma becomes a semicolon, and empty items are kept.
    EXPECT_EQ(WDaten::ConvertAttachmentSeparators(u"a,b,,c"), QString("a;b;;c"));
}

TEST(DataFile, VersionsAreClassified)
{
    EXPECT_EQ(WDaten::VersionClass(u"2.4"), 1);
    EXPECT_EQ(WDaten::VersionClass(u"2.45"), 1);
    EXPECT_EQ(WDaten::VersionClass(u"2.6"), 2);
    EXPECT_EQ(WDaten::VersionClass(u"2.7"), 0);
    WDaten daten;
    // Without an argument IsNewFormat asks about the card index's own version. 2.45 counts as new,
    // while 2.4 and "0" do not.
    EXPECT_TRUE(daten.IsNewFormat());
    EXPECT_TRUE(daten.IsNewFormat(u"2.45"));
    EXPECT_FALSE(daten.IsNewFormat(u"2.4"));
    EXPECT_FALSE(daten.IsNewFormat(u"0"));
}

TEST(DataFile, LoadingReportsEachEntry)
{
    ManualClock clock;
    RecordingSink sink(&clock);
    TempFolder folder;
    WDaten daten;
    daten.SetClock(clock);
    // Clock and sink are set before the load. Each entry then gives one text with its number, the
    // entry count and a remaining time taken from the manual clock.
    daten.SetProgressSink(&sink);
    daten.SetFilePath(folder.write("a.nhn", kTwoEntries26));
    const bool failed = daten.LoadDataFile();
    ASSERT_FALSE(failed);
    EXPECT_EQ(sink.maximum, 65000);
    EXPECT_EQ(sink.position, 65000);
    EXPECT_EQ(sink.texts, QStringList({"Lade Eintrag 1 von 2... Ladezeit noch ca. 0:00",
                                       "Lade Eintrag 2 von 2... Ladezeit noch ca. 0:01"}));
}

TEST(DataFile, AStringLongerThanTheReadWindowLoadsWhole)
{
    TempFolder folder;
    WDaten daten;
    SDaten big;
    // Over 3 MiB of a character outside ASCII, saved as one byte each, so the string is longer
    // than the read window and must be joined across reads. The title after it shows that reading
    // resumes at the right place.
    big[SDaten::Text] = WString(QString(3 * 1024 * 1024 + 7, u'\u00E4'));
    big[SDaten::Title] = u"danach";
    daten.AppendEntry(big);
    daten.AppendEntry(numbered(2));
    ASSERT_TRUE(daten.SaveDataFile(folder.path("gross.nhn")));
    WDaten back;
    back.SetFilePath(folder.path("gross.nhn"));
    const bool failed = back.LoadDataFile();
    EXPECT_FALSE(failed);
    EXPECT_EQ(back.GetEntries(), daten.GetEntries());
}

// The load stamps the bytes it read, all of the file, so the work on its entries can name them: a
// whole card index, bytes behind its last entry, one larger than the read window; a file that gives
// no entries gives no stamp.
TEST(DataFile, TheLoadStampsEveryByteOfTheFile)
{
    SDaten big;
    // The large file saved here supplies the case larger than the read window.
    big[SDaten::Text] = WString(QString(3 * 1024 * 1024 + 7, u'x'));
    WDaten large;
    large.AppendEntry(big);
    large.AppendEntry(numbered(2));
    TempFolder saved;
    ASSERT_TRUE(large.SaveDataFile(saved.path("gross.nhn")));
    QFile file(saved.path("gross.nhn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The stamp must equal both BytesStamp::OfFile of the file and the stamp of a checksum fed the
    // same bytes, so it covers every byte, even those behind the last entry. An empty file is
    // stamped, and a refused one is not.
    const struct {
        const char* name;
        QByteArray bytes;
        bool stamped;
    } cases[] = {
        {"a card index", kTwoEntries26, true},
        {"bytes behind its last entry", kTwoEntries26 + "\r\n" + QByteArray(3 << 20, 'z'), true},
        {"larger than the read window", file.readAll(), true},
        {"an empty file", QByteArray(), true},
        {"no card index", "Hallo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded(c.bytes);
        const std::optional<BytesStamp>& stamp = loaded.daten.LoadedFileStamp();
        ASSERT_EQ(stamp.has_value(), c.stamped);
        if (c.stamped) {
            EXPECT_EQ(*stamp, BytesStamp::OfFile(loaded.folder.path("daten.nhn")));
            BytesChecksum summed;
            summed.add(c.bytes);
            EXPECT_EQ(*stamp, BytesStamp::Of(summed));
        }
    }
}

}  // namespace
