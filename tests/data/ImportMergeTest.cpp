/*
 * Tests importing card-index files into a WDaten's import buffer, merging that buffer into the
 * entries, and writing exchange files. Each import test writes bytes to the same TempFolder file
 * using fileOf or nulRun. It points WDaten at the file with SetFilePath and calls ImportDataFile,
 * which returns true on failure; the test then checks the load result, error text, description and
 * buffer. Merge tests fill the buffer with SetImportBuffer, pick the compared fields with
 * SetMergeCheck and call MergeImportBuffer or MergeImportedEntry. ExchangeFile tests write chosen
 * entries with ExchangeFileWriter and read them back with LoadDataFile.
 */
#include "DataFixtures.h"

#include "data/ExchangeFileWriter.h"
#include "data/WDaten.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace datafixtures;

namespace {

// Builds a version-2.6 file: a header of version tag, description and entry count, then exactly
// SDaten::kFieldCount NUL-ended fields per entry. For example, {"t2"} yields "t2" followed by
// kFieldCount-1 empty fields. The count is always entries.size(), so a test that needs a wrong
// count must edit the bytes afterwards.
QByteArray fileOf(const QByteArray& description, const QList<QList<QByteArray>>& entries)
{
    QByteArray bytes = nulRun({"Version2.6", description, QByteArray::number(entries.size())});
    for (const QList<QByteArray>& fields : entries) {
        // Given fields past kFieldCount are dropped, and missing ones are written as empty fields.
        for (int f = 0; f < SDaten::kFieldCount; ++f)
            bytes += (f < fields.size() ? fields[f] : QByteArray()) + '\0';
    }
    return bytes;
}

// Like ImportDataFile: true when importing failed.
[[nodiscard]] bool importInto(WDaten& daten, const TempFolder& folder, const QByteArray& bytes)
{
    // Every call overwrites the same import.nhn, so successive imports in one test read only the
    // latest bytes.
    daten.SetFilePath(folder.write("import.nhn", bytes));
    return daten.ImportDataFile();
}

// The duplicate test as a comparison with every present entry in turn.
bool presentByComparison(const WDaten& daten, const SDaten& imported, unsigned check)
{
    // Bit 1 compares Text, bit 2 Author and bit 4 Keywords, exactly and case-sensitively.
    // Unchecked fields match anything, so check 0 matches the first present entry. An empty card
    // index yields false.
    for (const SDaten& e : daten.GetEntries()) {
        if ((!(check & 1) || e[SDaten::Text] == imported[SDaten::Text])
            && (!(check & 2) || e[SDaten::Author] == imported[SDaten::Author])
            && (!(check & 4) || e[SDaten::Keywords] == imported[SDaten::Keywords]))
            return true;
    }
    return false;
}

TEST(Import, DescriptionsAreJoinedAndTheKeywordIsAdded)
{
    TempFolder folder;
    WDaten daten;
    daten.AppendEntry(numbered(1));
    daten.SetDescription(u"A");
    daten.SetImportKeyword(u"Import");
    // The second entry's keywords field is empty, yet it still receives the import keyword after a
    // comma.
    const bool failed = importInto(daten, folder, fileOf("B", {{"t1", "x,y"}, {"t2"}}));
    EXPECT_FALSE(failed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::Ok);
    // The present description "A" and the imported "B" are joined with one empty line, "\r\n\r\n",
    // between them.
    EXPECT_EQ(daten.GetDescription(), QString("A\r\n\r\nB"));
    ASSERT_EQ(daten.GetImportCount(), 2u);
    EXPECT_EQ(daten.GetImportBuffer()[0][SDaten::Keywords], QString("x,y,Import"));
    EXPECT_EQ(daten.GetImportBuffer()[1][SDaten::Keywords], QString(",Import"));
    // The card index itself is untouched until the merge.
    EXPECT_EQ(daten.GetEntryCount(), 1u);
    EXPECT_EQ(daten.GetCurrentEntry(), 1u);

    // An empty target takes the imported description as it is, while an empty imported description
    // leaves "A" alone with no separator added.
    WDaten empty;
    const bool emptyFileFailed = importInto(empty, folder, fileOf("B", {}));
    EXPECT_FALSE(emptyFileFailed);
    EXPECT_EQ(empty.GetDescription(), QString("B"));
    empty.SetDescription(u"A");
    const bool noDescriptionFailed = importInto(empty, folder, fileOf("", {}));
    EXPECT_FALSE(noDescriptionFailed);
    EXPECT_EQ(empty.GetDescription(), QString("A"));
}

TEST(Import, OldFilesAreConvertedByTheirOwnVersion)
{
    TempFolder folder;
    WDaten daten;
    daten.SetImportKeyword(u"neu");
    // A version-2.4 file is converted by its own field layout. The expected entry shows that "a,b"
    // becomes "a;b", the empty keywords become ",neu" and the trailing "0" is not kept.
    const bool failed = importInto(
        daten, folder, nulRun({"Version2.4", "", "1", "t", "", "a", "", "Erstellt am: 1.1.2000;", "0", "a,b"}));
    EXPECT_FALSE(failed);
    ASSERT_EQ(daten.GetImportCount(), 1u);
    EXPECT_EQ(daten.GetImportBuffer()[0], entry({u"t", u",neu", u"a", u"", u";", u"Erstellt am: 1.1.2000", u"a;b"}));
}

TEST(Import, DamageKeepsTheCompleteEntriesAndAFailedOpenLeavesNothingToMerge)
{
    TempFolder folder;
    WDaten daten;
    QByteArray bytes = fileOf("", {{"t1"}, {"t2"}, {"t3"}});
    // Replaces every byte '3', so the header count becomes 4 (and the third text becomes "t4").
    // The file then announces one more entry than it holds.
    bytes.replace(QByteArray("3", 1), QByteArray("4", 1));
    const bool damagedFailed = importInto(daten, folder, bytes);
    EXPECT_TRUE(damagedFailed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::Damaged);
    // Although the result is Damaged, the three complete entries stay in the buffer.
    EXPECT_EQ(daten.GetImportCount(), 3u);
    EXPECT_TRUE(daten.GetLoadErrorText().startsWith(QString::fromUtf16(u"4 Einträge sollten")));
    EXPECT_TRUE(daten.GetLoadErrorText().endsWith(QString::fromUtf16(u" 3 Einträge konnten nur geladen werden.")));

    // An earlier import must not be merged a second time after a failed one.
    daten.SetFilePath(folder.path("fehlt.nhn"));
    // A file that cannot be opened empties the buffer, so the three entries from the damaged
    // import are not merged: MergeImportBuffer returns 0 and the card index stays empty.
    const bool missingFailed = daten.ImportDataFile();
    EXPECT_TRUE(missingFailed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::CannotOpen);
    EXPECT_EQ(daten.GetImportCount(), 0u);
    EXPECT_EQ(daten.MergeImportBuffer(), 0u);
    EXPECT_EQ(daten.GetEntryCount(), 0u);

    const bool soundFailed = importInto(daten, folder, fileOf("", {{"t1"}}));
    EXPECT_FALSE(soundFailed);
    // An unknown version gives Unreadable and also empties the buffer filled by the sound import
    // just before it.
    const bool unknownVersionFailed = importInto(daten, folder, nulRun({"Version9", "x", "1", "t"}));
    EXPECT_TRUE(unknownVersionFailed);
    EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::Unreadable);
    EXPECT_EQ(daten.GetImportCount(), 0u);
}

TEST(Import, AFileThatIsNoCardIndexAddsNothingNotEvenItsDescription)
{
    TempFolder folder;
    WDaten daten;
    daten.AppendEntry(numbered(1));
    daten.SetDescription(u"A");
    // This sound import joins "B" onto the description, which is why the description is reset to
    // "A" before the loop.
    const bool soundFailed = importInto(daten, folder, fileOf("B", {{"t1"}}));
    EXPECT_FALSE(soundFailed);
    daten.SetDescription(u"A");
    for (const QByteArray& bytes :
         {nulRun({"0", "Abfall"}), QByteArray("Nur ein Text\r\n"), nulRun({"Version2.6", "B", "viele"})}) {
        const bool failed = importInto(daten, folder, bytes);
        // constData stops at the first NUL, so the nulRun cases print only their first field.
        EXPECT_TRUE(failed) << bytes.constData();
        EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::NotACardIndex);
        EXPECT_EQ(daten.GetImportCount(), 0u);
        EXPECT_EQ(daten.GetDescription(), QString("A"));
        EXPECT_EQ(daten.GetLoadErrorText(),
                  QString::fromUtf16(u"Die Datei \"%1\" ist keine Notizenhorst-Datei.").arg(folder.path("import.nhn")));
    }
    // The sound import's entry is not merged either, because each failed import emptied the
    // buffer.
    EXPECT_EQ(daten.MergeImportBuffer(), 0u);
    EXPECT_EQ(daten.GetEntries(), QList<SDaten>({numbered(1)}));
}

TEST(Merge, TheChosenFieldsDecideWhatIsADuplicate)
{
    struct Case {
        unsigned check;
        SDaten imported;
        bool appended;
    };
    // The fields are given as Text, Keywords, Author. So check 3 compares Text and Author, and
    // differing keywords ("x") still count as a duplicate.
    const SDaten present = entry({u"Text", u"k1,k2", u"Autor"});
    const Case cases[] = {
        {1, entry({u"Text", u"anders", u"anders"}), false},
        {1, entry({u"text", u"k1,k2", u"Autor"}), true},  // letter case counts
        {3, entry({u"Text", u"k1,k2", u"Andere"}), true},
        {3, entry({u"Text", u"x", u"Autor"}), false},
        {7, entry({u"Text", u"k1,k2 ", u"Autor"}), true},
        {7, entry({u"Text", u"k1,k2", u"Autor", u"", u"anderer Vermerk"}), false},
        {0, present, true},
    };
    for (const Case& c : cases) {
        WDaten daten;
        daten.AppendEntry(present);
        daten.AppendEntry(numbered(2));
        // A duplicate leaves the current entry at 1, while an append moves it to the new last
        // entry, 3.
        daten.SetCurrentEntry(1, true);
        daten.SetImportBuffer({c.imported});
        daten.SetMergeCheck(c.check);
        EXPECT_EQ(daten.MergeImportedEntry(0), c.appended) << c.check;
        EXPECT_EQ(daten.GetEntryCount(), c.appended ? 3u : 2u) << c.check;
        EXPECT_EQ(daten.GetCurrentEntry(), c.appended ? 3u : 1u) << c.check;
    }
}

TEST(Merge, EntriesAppendedEarlierInTheSameMergeCountAsPresent)
{
    WDaten daten;
    daten.SetMergeCheck(WDaten::MergeText);
    // Only Text is checked. The second "gleich" is a duplicate of the first one appended, and
    // "anders" with keywords "k" is a duplicate of the plain "anders", so 2 are appended.
    daten.SetImportBuffer({entry({u"gleich"}), entry({u"gleich"}), entry({u"anders"}), entry({u"anders", u"k"})});
    EXPECT_EQ(daten.MergeImportBuffer(), 2u);
    EXPECT_EQ(daten.GetEntryCount(), 2u);
    EXPECT_EQ(daten.GetCurrentEntry(), 2u);

    // A change to an entry is seen by the next merge.
    daten.SetEntry(entry({u"geändert"}), 0);
    // Entry 0 now reads "geändert". "gleich" is therefore no longer present and is appended at
    // index 2, while "geändert" counts as a duplicate.
    daten.SetImportBuffer({entry({u"gleich"}), entry({u"geändert"})});
    EXPECT_EQ(daten.MergeImportBuffer(), 1u);
    EXPECT_EQ(daten.GetEntry(2)[SDaten::Text], QString("gleich"));
}

TEST(Merge, TheHashGivesTheAnswerOfTheComparisonWithEveryEntry)
{
    // Few distinct values, so that every check finds many duplicates and near misses.
    const QStringList values = {"a", "b", "A", QString::fromUtf16(u"ä"), ""};
    // The fixed seed 7 makes every run draw the same entries. The values "a", "A", "ä" and ""
    // exercise letter case, non-ASCII text and empty fields.
    QRandomGenerator random(7);
    auto pick = [&] { return WString(values[random.bounded(int(values.size()))]); };
    auto randomEntry = [&] {
        SDaten e;
        e[SDaten::Text] = pick();
        e[SDaten::Keywords] = pick();
        e[SDaten::Author] = pick();
        e[SDaten::Remark] = pick();
        return e;
    };
    for (unsigned check = 0; check <= 7; ++check) {
        WDaten hashed;
        WDaten compared;
        for (int i = 0; i < 20; ++i) {
            const SDaten e = randomEntry();
            hashed.AppendEntry(e);
            compared.AppendEntry(e);
        }
        WArray<SDaten> imports;
        for (int i = 0; i < 200; ++i)
            imports.append(randomEntry());
        hashed.SetMergeCheck(check);
        hashed.SetImportBuffer(imports);
        const unsigned appended = hashed.MergeImportBuffer();
        for (const SDaten& e : imports) {
            // The reference replays the merge one import at a time, so imports appended earlier
            // count as present for later ones. This is what the hashed merge must reproduce, order
            // included.
            if (check == 0 || compared.GetEntryCount() == 0 || !presentByComparison(compared, e, check))
                compared.AppendEntry(e);
        }
        EXPECT_EQ(hashed.GetEntries(), compared.GetEntries()) << check;
        // The appended count must equal the reference's growth beyond its 20 starting entries.
        EXPECT_EQ(appended, compared.GetEntryCount() - 20) << check;
    }
}

TEST(Merge, LargeMergesHashOnSeveralThreadsWithTheSameResult)
{
    // Enough entries for the hashes to be computed on several threads: 1000 new entries, then a
    // copy of every present one (so the two lists are cut into shares at other places).
    WDaten daten;
    for (int n = 0; n < 6000; ++n)
        daten.AppendEntry(numbered(n));
    WArray<SDaten> imports;
    for (int n = 0; n < 7000; ++n) {
        // The first 1000 imports are numbered 100000 to 100999 and are new. The other 6000 are
        // numbered 0 to 5999, copies of the present entries.
        SDaten e = numbered(n < 1000 ? 100000 + n : n - 1000);
        // The remark differs, but only Text, Author and Keywords are checked, so the copies are
        // still duplicates.
        e[SDaten::Remark] = u"anders";  // not a checked field
        imports.append(e);
    }
    daten.SetMergeCheck(WDaten::MergeText | WDaten::MergeAuthor | WDaten::MergeKeywords);
    daten.SetImportBuffer(imports);
    EXPECT_EQ(daten.MergeImportBuffer(), 1000u);
    ASSERT_EQ(daten.GetEntryCount(), 7000u);
    // New entries are appended in import order: index 6000 holds T100000 and index 6999 holds
    // T100999.
    EXPECT_EQ(daten.GetEntry(6000)[SDaten::Text], QString("T100000"));
    EXPECT_EQ(daten.GetEntry(6999)[SDaten::Text], QString("T100999"));
    // Merging the same buffer again finds every import present.
    EXPECT_EQ(daten.MergeImportBuffer(), 0u);  // all present now
}

TEST(Merge, TheMergeStepReportsEachEntry)
{
    ManualClock clock;
    // The sink records the progress range and texts, with durations measured on the manual clock.
    RecordingSink sink(&clock);
    WDaten daten;
    daten.SetClock(clock);
    daten.SetProgressSink(&sink);
    daten.SetImportBuffer({numbered(1), numbered(2), numbered(3)});
    EXPECT_EQ(daten.MergeImportBuffer(), 3u);
    // The maximum is 2 for three entries, while one text is recorded per entry; the last text
    // reports "3 von 3".
    EXPECT_EQ(sink.maximum, 2);
    ASSERT_EQ(sink.texts.size(), 3);
    EXPECT_EQ(sink.texts[2], QString::fromUtf16(u"Füge Eintrag 3 von 3 dem Datensatz hinzu... Restdauer ca. 0:01"));
}

TEST(Merge, WithoutACheckEveryEntryIsAppendedAndTheBufferStaysApart)
{
    for (const bool empty : {true, false}) {
        WDaten daten;
        if (!empty)
            daten.AppendEntry(numbered(1));
        // No SetMergeCheck call is made, and every import is appended, including the repeated
        // numbered(2).
        daten.SetImportBuffer({numbered(2), numbered(2), numbered(3)});
        EXPECT_EQ(daten.MergeImportBuffer(), 3u);
        WArray<SDaten> expected{numbered(2), numbered(2), numbered(3)};
        if (!empty)
            expected.prepend(numbered(1));
        EXPECT_EQ(daten.GetEntries(), expected);
        // The current entry is the last one appended, which equals the entry count.
        EXPECT_EQ(daten.GetCurrentEntry(), unsigned(expected.size()));
        // Changing an entry leaves the import buffer as it was.
        daten.SetEntry(numbered(9), 0);
        // Entry 0 is numbered(2) when the index started empty and numbered(1) otherwise; in both
        // cases the buffer keeps its first import.
        EXPECT_EQ(daten.GetImportBuffer()[0], numbered(2));
    }
}

TEST(ExchangeFile, WithTitlesItIsADataFileWithoutReferences)
{
    TempFolder folder;
    WDaten daten;
    for (int n = 1; n <= 3; ++n) {
        daten.AppendEntry(numbered(n));
        // These references are not part of the written file, as the expected bytes show.
        daten.AddReference(n - 1, 0);
    }
    daten.SetDescription(u"nicht exportiert");
    const WArray<SDaten> entries = daten.GetEntries();  // the export dialog's copy
    const ExchangeFileWriter writer(entries);
    // The numbers are 1-based and are written in the given order, so T3 comes before T1. The
    // header carries an empty description instead of the one set above.
    ASSERT_TRUE(writer.Write(folder.path("x.nhx"), {3, 1}, true));
    EXPECT_EQ(folder.read("x.nhx"), nulRun({"Version2.6", "", "2", "T3", "K3", "A3", "", "R3", "S3", "L3", "U3", "T1",
                                            "K1", "A1", "", "R1", "S1", "L1", "U1"}));

    WDaten back;
    back.SetFilePath(folder.path("x.nhx"));
    const bool failed = back.LoadDataFile();
    EXPECT_FALSE(failed);
    ASSERT_EQ(back.GetEntryCount(), 2u);
    SDaten third = numbered(3);
    // The first entry read back equals numbered(3), so the entry's fields survive the round trip.
    EXPECT_EQ(back.GetEntry(0), third);
    EXPECT_TRUE(back.GetDescription().isEmpty());

    // An empty selection writes just the header with count 0.
    ASSERT_TRUE(writer.Write(folder.path("leer.nhx"), {}, true));
    EXPECT_EQ(folder.read("leer.nhx"), nulRun({"Version2.6", "", "0"}));
    // Write returns false when the folder does not exist.
    EXPECT_FALSE(writer.Write(folder.path("fehlt/x.nhx"), {1}, true));
}

TEST(ExchangeFile, WithoutTitlesItHasTheOldestLayoutAndKeepsItsStamps)
{
    TempFolder folder;
    WDaten daten;
    daten.AppendEntry(
        entry({u"Text", u"k", u"a", u"4", u"Vermerk", u"Erstellt am: 1.1.2020;", u"x.pdf;y.pdf", u"Titel"}));
    const WArray<SDaten> entries = daten.GetEntries();
    // Without titles the file starts with the count, with no version or description, and each
    // entry takes 7 fields. Number 7 lies beyond the single entry and is written as 7 empty
    // fields. The "4" field is written empty, "Titel" is dropped, and the stamp is kept.
    ASSERT_TRUE(ExchangeFileWriter(entries).Write(folder.path("x.nhx"), {1, 7}, false));
    EXPECT_EQ(folder.read("x.nhx"), nulRun({"2", "Text", "k", "a", "", "Vermerk", "Erstellt am: 1.1.2020;",
                                            "x.pdf;y.pdf", "", "", "", "", "", "", ""}));

    WDaten back;
    back.SetFilePath(folder.path("x.nhx"));
    const bool failed = back.LoadDataFile();
    EXPECT_FALSE(failed);
    ASSERT_EQ(back.GetEntryCount(), 2u);
    EXPECT_EQ(back.GetEntry(0),
              entry({u"Text", u"k", u"a", u"", u"Vermerk", u"Erstellt am: 1.1.2020;", u"x.pdf;y.pdf"}));
    // The entry made of empty fields reads back as a default SDaten.
    EXPECT_EQ(back.GetEntry(1), SDaten());
}

}  // namespace
