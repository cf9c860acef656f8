/*
 * Drives the data jobs through a JobRunner on a real WDaten and checks three things for each job:
 * its outcome, the message it reports and what it leaves in the card index. The fixture puts the
 * data-job bodies into its own runner once per test. Each test writes a file into a temporary
 * directory with the fixture helpers and runs a job by code, path and merge kind. Loading and
 * importing are checked against intact, truncated, over-long, missing and foreign files.
 * Inserting, moving and CSV import are checked against entries already in the card index.
 */
#include "services/DataJobs.h"

#include "services/JobRunner.h"
#include "support/CardIndexFixture.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

struct DataJobsTest : ::testing::Test {
    // Gives the runner the data-job bodies before any test calls Run, so every run below executes
    // the real jobs rather than test bodies.
    DataJobsTest() { DataJobs::Install(runner); }

    // Points the parameters at the fixture's card index and runs the job with no progress sink,
    // returning its report. Tests that need other fields (keyword, from/to, CSV settings) build
    // their parameters by hand instead.
    JobReport run(int code, const QString& path = {}, JobParameters::Merge merge = JobParameters::Merge::Import)
    {
        JobParameters parameters;
        parameters.cardIndex = &data;
        parameters.code = code;
        parameters.filePath = path;
        parameters.merge = merge;
        return runner.Run(parameters, nullptr);
    }

    // Members are destroyed in reverse order, so the temporary directory and its files outlive
    // both the card index and the runner.
    QTemporaryDir dir;
    WDaten data;
    // Declared after the card index, so the runner is destroyed before the WDaten it was handed.
    JobRunner runner;
};

TEST_F(DataJobsTest, LoadReadsTheFileAndMakesEntryOneCurrent)
{
    ASSERT_TRUE(writeDataFile(dir.filePath("a.nhn"), 3));
    const JobReport report = run(JobLoad, dir.filePath("a.nhn"));
    EXPECT_EQ(report.outcome, JobOutcome::Completed);
    EXPECT_EQ(data.GetEntryCount(), 3u);
    // After a successful load the first entry is the current one, whatever was current before.
    EXPECT_EQ(data.GetCurrentEntry(), 1u);
    EXPECT_EQ(data.GetProgressSink(), nullptr);  // the job's sink does not outlive the job
}

TEST_F(DataJobsTest, ADamagedFileKeepsWhatWasReadAndSaysSo)
{
    ASSERT_TRUE(writeDataFile(dir.filePath("a.nhn"), 3));
    // After the truncation only two of the three entries can still be read whole. The job keeps
    // those two and fails, rather than discarding what it read.
    ASSERT_TRUE(truncateFile(dir.filePath("a.nhn"), 3));
    const JobReport report = run(JobLoad, dir.filePath("a.nhn"));
    EXPECT_EQ(report.outcome, JobOutcome::Failed);
    EXPECT_EQ(report.message.caption, "Fehler beim Laden!");
    EXPECT_EQ(report.message.severity, JobMessage::Severity::Error);
    EXPECT_TRUE(report.message.text.startsWith("Die Datendatei ist beschädigt!"));
    // The text contrasts the three entries the file promised with what was read, and its last
    // words ask the user to save under a new name.
    EXPECT_TRUE(report.message.text.contains("3 Einträge sollten"));
    EXPECT_TRUE(report.message.text.endsWith("unter einem neuen Namen ab!"));
    EXPECT_EQ(data.GetEntryCount(), 2u);
}

// A damaged file read into the open card index is an import's failure, one read into a new card
// index made of several a combination's: each says what it was doing.
TEST_F(DataJobsTest, ADamagedFileIsToldAsTheMergeItWasReadFor)
{
    ASSERT_TRUE(writeDataFile(dir.filePath("a.nhn"), 3));
    ASSERT_TRUE(truncateFile(dir.filePath("a.nhn"), 3));
    const struct {
        const char* merge;
        JobParameters::Merge kind;
        const char* caption;
        const char* lead;
    } merges[] = {
        {"import", JobParameters::Merge::Import, "Fehler beim Importieren!",
         "Die Datendatei ist beschädigt! Es konnten nicht alle Einträge des Notizenhorsts importiert werden!"},
        {"combination", JobParameters::Merge::Combine, "Fehler beim Kombinieren!",
         "Die Datendatei ist beschädigt! Es konnten nicht alle Einträge des Notizenhorsts zusammengefügt werden!"},
    };
    // Both passes import the same truncated file into the same card index. GetImportCount reads 2
    // both times, which shows that it is not summed across imports.
    for (const auto& merge : merges) {
        // Failures inside the loop are labelled with the merge name, so it is clear which row
        // broke.
        SCOPED_TRACE(merge.merge);
        const JobReport report = run(JobImport, dir.filePath("a.nhn"), merge.kind);
        EXPECT_EQ(report.outcome, JobOutcome::Failed);
        EXPECT_EQ(report.message.caption, merge.caption);
        EXPECT_TRUE(report.message.text.startsWith(QString::fromUtf8(merge.lead))) << report.message.text.toStdString();
        EXPECT_EQ(data.GetImportCount(), 2u);
    }
}

TEST_F(DataJobsTest, BytesBehindTheLastEntryKeepEveryEntryAndAreNamedNotAsDamage)
{
    ASSERT_TRUE(writeDataFile(dir.filePath("a.nhn"), 3));
    // Appends a stray line break after the last entry: every entry is still whole, and only extra
    // bytes follow it.
    writeFileBytes(dir.filePath("a.nhn"), readFileBytes(dir.filePath("a.nhn")) + "\r\n");
    const QString told = QString::fromUtf16(u"Die Datendatei \"%1\" enthält hinter ihrem letzten Eintrag weitere "
                                            u"Daten, die zu keinem Eintrag gehören. Alle Einträge davor wurden "
                                            u"gelesen, die weiteren Daten nicht.")
                             .arg(dir.filePath("a.nhn"));
    const JobReport loaded = run(JobLoad, dir.filePath("a.nhn"));
    // Failed even though nothing was lost: the extra bytes are still reported to the caller.
    EXPECT_EQ(loaded.outcome, JobOutcome::Failed);
    // Every entry was read: a warning that says what was found, not an error.
    EXPECT_EQ(loaded.message.caption, "Weitere Daten hinter dem letzten Eintrag");
    EXPECT_EQ(loaded.message.severity, JobMessage::Severity::Warning);
    // Only the load adds the advice to save under a new name; the import below reports the bare
    // finding.
    EXPECT_EQ(loaded.message.text, told + "\r\n\r\nBitte speichern Sie diese Datei unter einem neuen Namen ab!");
    EXPECT_EQ(data.GetEntryCount(), 3u);
    const JobReport imported = run(JobImport, dir.filePath("a.nhn"));
    EXPECT_EQ(imported.outcome, JobOutcome::Failed);
    EXPECT_EQ(imported.message.caption, "Weitere Daten hinter dem letzten Eintrag");
    EXPECT_EQ(imported.message.severity, JobMessage::Severity::Warning);
    EXPECT_EQ(imported.message.text, told);
    // The import also keeps all three entries despite the trailing bytes.
    EXPECT_EQ(data.GetImportCount(), 3u);
}

TEST_F(DataJobsTest, AFileThatCannotBeReadChangesNothing)
{
    // One entry already present shows that a failed read leaves the card index as it was.
    data.AppendEntry(sampleEntry(1));
    const JobReport report = run(JobLoad, dir.filePath("missing.nhn"));
    EXPECT_EQ(report.outcome, JobOutcome::Failed);
    // A file that cannot be opened is reported by its name, not as damage.
    EXPECT_FALSE(report.message.text.contains("beschädigt"));
    EXPECT_TRUE(report.message.text.contains("missing.nhn"));
    EXPECT_EQ(data.GetEntryCount(), 1u);
}

TEST_F(DataJobsTest, AFileThatIsNoCardIndexIsToldUnderEachJobsTitleAndChangesNothing)
{
    data.AppendEntry(sampleEntry(1));
    // Plain text with no data-file structure. Both jobs reject it with the same text, each under
    // its own caption.
    writeFileBytes(dir.filePath("text.nhn"), "Nur ein Text\r\n");
    const QString told =
        QString::fromUtf16(u"Die Datei \"%1\" ist keine Notizenhorst-Datei.").arg(dir.filePath("text.nhn"));
    const JobReport loaded = run(JobLoad, dir.filePath("text.nhn"));
    EXPECT_EQ(loaded.outcome, JobOutcome::Failed);
    EXPECT_EQ(loaded.message.caption, "Fehler beim Laden!");
    EXPECT_EQ(loaded.message.text, told);
    const JobReport imported = run(JobImport, dir.filePath("text.nhn"));
    EXPECT_EQ(imported.outcome, JobOutcome::Failed);
    EXPECT_EQ(imported.message.caption, "Fehler beim Importieren!");
    EXPECT_EQ(imported.message.text, told);
    // Compares the whole entry list, not just the count, so a partly applied read would also fail
    // here.
    EXPECT_EQ(data.GetEntries(), QList<SDaten>({sampleEntry(1)}));
}

TEST_F(DataJobsTest, ImportMergesTheEntriesWithTheKeyword)
{
    data.AppendEntry(sampleEntry(9));
    ASSERT_TRUE(writeDataFile(dir.filePath("b.nhn"), 2));
    JobParameters parameters;
    parameters.cardIndex = &data;
    parameters.code = JobImport;
    parameters.filePath = dir.filePath("b.nhn");
    // The keyword is expected in the keywords of imported entries. Of the three entries, entry 2
    // is one brought in from b.nhn whichever way the entries are counted.
    parameters.importKeyword = "neu";
    EXPECT_EQ(runner.Run(parameters, nullptr).outcome, JobOutcome::Completed);
    ASSERT_EQ(data.GetEntryCount(), 3u);
    EXPECT_TRUE(data.GetEntry(2)[SDaten::Keywords].contains("neu"));
}

TEST_F(DataJobsTest, InsertAndMove)
{
    for (int n = 1; n <= 4; ++n)
        data.AppendEntry(sampleEntry(n));
    data.SetCurrentEntry(2);
    // The insert takes its entry from the card index's insert buffer, not from the job parameters.
    data.SetInsertBuffer(sampleEntry(7));
    EXPECT_EQ(run(JobInsert).outcome, JobOutcome::Completed);
    // After the insert, the current entry has moved on by one, from 2 to 3.
    EXPECT_EQ(data.GetCurrentEntry(), 3u);
    EXPECT_EQ(data.GetEntry(2)[SDaten::Title], "Titel 7");

    JobParameters parameters;
    parameters.cardIndex = &data;
    parameters.code = JobMove;
    // With five entries after the insert, entry 1 is moved to position 5. The check reads it back
    // at GetEntry(4).
    parameters.from = 1;
    parameters.to = 5;
    EXPECT_EQ(runner.Run(parameters, nullptr).outcome, JobOutcome::Completed);
    EXPECT_EQ(data.GetEntry(4)[SDaten::Title], "Titel 1");
}

}  // namespace

namespace {

// The first run imports a two-row CSV file with a header line. The same parameters are then run
// again with a missing path, which must fail and add nothing.
TEST_F(DataJobsTest, CsvImportReadsAndMergesOrReportsAFileItCannotRead)
{
    data.AppendEntry(sampleEntry(1));
    // A header row and two data rows, separated by semicolons to match csvSeparator.
    writeFileBytes(dir.filePath("a.csv"), "Anmerkung/Text;Autor/Quelle\r\nErster;A\r\nZweiter;B\r\n");
    JobParameters parameters;
    parameters.cardIndex = &data;
    parameters.code = JobCsvImport;
    parameters.filePath = dir.filePath("a.csv");
    parameters.csvAdd = true;
    parameters.csvSeparator = ";";
    parameters.csvFieldFlags = WArray<bool>(8, true);
    // One column code for each of the file's two columns.
    parameters.csvColumnCodes = {0, 2};
    EXPECT_EQ(runner.Run(parameters, nullptr).outcome, JobOutcome::Completed);
    // At least one row must have been added to the one entry already there; the exact count is not
    // pinned down.
    EXPECT_GE(data.GetEntryCount(), 2u);

    // Remembers the count so the failed run can be shown to add nothing.
    const unsigned before = data.GetEntryCount();
    parameters.filePath = dir.filePath("missing.csv");
    const JobReport report = runner.Run(parameters, nullptr);
    EXPECT_EQ(report.outcome, JobOutcome::Failed);
    EXPECT_FALSE(report.message.isEmpty());
    EXPECT_EQ(data.GetEntryCount(), before);
}

}  // namespace
