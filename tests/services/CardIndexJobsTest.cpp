/*
 * Checks the card-index jobs on small hand-built card indexes. Each test fills a WDaten with
 * entries made by entryWith, runs one job with a stop flag and, when needed, a progress sink, then
 * compares the entries' fields or the returned text with the expected ones. The attachment tests
 * build a folder tree in a temporary folder and pass its data and program folders to the check.
 * The stopping tests set the flag either before the job starts or through StoppingSink at the
 * job's first progress text. The runner tests wrap each job body in a JobRunner to see how a
 * cancelled, completed or refused job reports back.
 */
#include "services/CardIndexJobs.h"

#include "data/WDaten.h"
#include "services/JobRunner.h"
#include "platform/ProgressSink.h"
#include "settings/WSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// References and attachments default to empty, so most callers pass only text, author and
// keywords.
SDaten entryWith(const QString& text, const QString& author, const QString& keywords, const QString& references = {},
                 const QString& attachments = {})
{
    SDaten entry;
    entry[SDaten::Text] = text;
    entry[SDaten::Author] = author;
    entry[SDaten::Keywords] = keywords;
    entry[SDaten::References] = references;
    entry[SDaten::Attachments] = attachments;
    return entry;
}

void fill(WDaten& data, const QList<SDaten>& entries)
{
    for (const SDaten& entry : entries)
        data.AppendEntry(entry);
}

// One references field per entry, in entry order.
QStringList referenceFields(const WDaten& data)
{
    QStringList fields;
    for (const SDaten& entry : data.GetEntries())
        fields << entry[SDaten::References];
    return fields;
}

// Sets the stop flag at the first progress text: the job is then stopped halfway.
struct StoppingSink : ProgressSink {
    explicit StoppingSink(std::atomic<bool>& stop) : stop_(stop) {}
    void setRange(int, int) override {}
    void setPosition(int) override {}
    void setText(const QString&) override { stop_ = true; }
    // A reference to the caller's flag, which must outlive the sink.
    std::atomic<bool>& stop_;
};

// ---- cross-references -----------------------------------------------------------------------

struct ReferencesCase {
    const char* name;
    // One keywords field per entry, and the references field each entry is expected to end with.
    QStringList keywords;
    QStringList expected;
};

class BuildReferencesTest : public ::testing::TestWithParam<ReferencesCase> {};

// Every entry starts with references "99", so any field the build fails to rewrite shows up in the
// comparison.
TEST_P(BuildReferencesTest, FieldThreeListsTheEntriesSharingAKeyword)
{
    WDaten data;
    for (const QString& keywords : GetParam().keywords)
        data.AppendEntry(entryWith(QStringLiteral("t"), {}, keywords, QStringLiteral("99")));
    const std::atomic<bool> stop = false;
    ASSERT_EQ(CardIndexJobs::BuildReferences(data, nullptr, stop), CardIndexJobs::ReferencesResult::Built);
    EXPECT_EQ(referenceFields(data), GetParam().expected);
}

// Positions are 0-based and compared as exact strings: "a, b" holds the keyword " b", not "b", and
// empty keywords match nothing. In the last case 11 precedes 12, and 0 precedes both, so the order
// is numeric, not by text.
const ReferencesCase kReferencesCases[] = {
    {"EntriesOneTwoAndFourShareAKeyword",
     {"x", "x,y", "z", "q,x", ""},
     {"1 3", "0 3", "", "0 1", ""}},
    {"CaseDiffersNoReference", {"Foo", "foo"}, {"", ""}},
    {"StoredLeadingBlankNoReference", {"a, b", "b"}, {"", ""}},
    {"QuotedKeywordIsOneKeyword", {"\"a,b\"", "a,b", "x,\"a,b\""}, {"2", "", "0"}},
    {"SeveralSharedKeywordsReferenceOnce", {"a,b,c", "c,b,a", "a,a"}, {"1 2", "0 2", "0 1"}},
    {"OnlySeparatorsMakeNoKeyword", {",,", ",,", "x"}, {"", "", ""}},
    {"PositionsAscendAcrossDigitCounts",
     {"k", "", "", "", "", "", "", "", "", "", "", "k", "k"},
     {"11 12", "", "", "", "", "", "", "", "", "", "", "0 12", "0 11"}},
};
INSTANTIATE_TEST_SUITE_P(Examples, BuildReferencesTest, ::testing::ValuesIn(kReferencesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The attachment, text, author and keywords of the first entry must come through the build
// unchanged; only the references become "1".
TEST(BuildReferences, OnlyFieldThreeChanges)
{
    WDaten data;
    const SDaten first = entryWith(QStringLiteral("eins"), QStringLiteral("A"), QStringLiteral("k"), {},
                                   QStringLiteral("a.txt"));
    fill(data, {first, entryWith(QStringLiteral("zwei"), {}, QStringLiteral("k"))});
    const std::atomic<bool> stop = false;
    ASSERT_EQ(CardIndexJobs::BuildReferences(data, nullptr, stop), CardIndexJobs::ReferencesResult::Built);
    SDaten expected = first;
    expected[SDaten::References] = QStringLiteral("1");
    EXPECT_EQ(data.GetEntry(0), expected);
}

TEST(BuildReferences, BeyondTheSizeLimitNothingIsBuilt)
{
    WDaten data;
    for (int i = 0; i < 50; ++i)
        data.AppendEntry(entryWith(QString::number(i), {}, QStringLiteral("alle"), QStringLiteral("7")));
    const std::atomic<bool> stop = false;
    // 50 fields of 49 numbers: about 50 * 49 * 3 characters.
    EXPECT_EQ(CardIndexJobs::BuildReferences(data, nullptr, stop, 1000), CardIndexJobs::ReferencesResult::TooLarge);
    // A refused build leaves every field as it was.
    EXPECT_EQ(referenceFields(data), QStringList(50, QStringLiteral("7")));
    // A limit above the estimate lets the same data build.
    EXPECT_EQ(CardIndexJobs::BuildReferences(data, nullptr, stop, 10000), CardIndexJobs::ReferencesResult::Built);
}

// ---- duplicates -----------------------------------------------------------------------------

struct DuplicatesCase {
    const char* name;
    QList<SDaten> entries;
    // A bit mask: 1 for text, 2 for author, 4 for keywords.
    int criteria;
    QString expected;
};

class FindDuplicatesTest : public ::testing::TestWithParam<DuplicatesCase> {};

TEST_P(FindDuplicatesTest, ResultTextPairsEachEntryWithItsFirstDuplicate)
{
    WDaten data;
    fill(data, GetParam().entries);
    const std::atomic<bool> stop = false;
    const std::optional<WString> pairs = CardIndexJobs::FindDuplicates(data, GetParam().criteria, nullptr, stop);
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*pairs, GetParam().expected);
}

SDaten e(const char* text, const char* author = "", const char* keywords = "")
{
    return entryWith(QString::fromUtf8(text), QString::fromUtf8(author), QString::fromUtf8(keywords));
}

// Numbers are 1-based. In "LaterMemberPairsWithTheFirst" (a,b,a,a), entry 1 pairs with 3, entry 3
// is skipped because 3 is already paired, and entry 4 pairs with its first duplicate, 1, giving
// "1,3,4,1". Keywords are compared as whole strings, so "a, b" is not "a,b".
const DuplicatesCase kDuplicatesCases[] = {
    {"ThreeEqualEntries", {e("a"), e("a"), e("a")}, 1, "1,2,3,1"},
    {"TextAndAuthorBothEqual", {e("a", "x"), e("a", "y"), e("a", "x")}, 3, "1,3"},
    {"EmptyTextsAndAuthorsAreDuplicates", {e("", "", "k"), e("", "", "l")}, 3, "1,2"},
    {"NoDuplicates", {e("a"), e("b"), e("c")}, 1, ""},
    {"TextComparedWithCase", {e("Text"), e("text")}, 1, ""},
    {"KeywordsComparedAsOneString", {e("a", "", "a,b"), e("b", "", "a, b"), e("c", "", "a,b")}, 4, "1,3"},
    {"AuthorOnly", {e("a", "x"), e("b", "y"), e("c", "x")}, 2, "1,3"},
    {"AllThreeFields", {e("a", "x", "k"), e("a", "x", "l"), e("a", "x", "k")}, 7, "1,3"},
    {"TwoInterleavedGroups", {e("a"), e("b"), e("a"), e("b")}, 1, "1,3,2,4"},
    {"LaterMemberPairsWithTheFirst", {e("a"), e("b"), e("a"), e("a")}, 1, "1,3,4,1"},
    {"MaskZeroMakesNoPair", {e("a"), e("a")}, 0, ""},
    {"MaskEightMakesNoPair", {e("a"), e("a")}, 8, ""},
};
INSTANTIATE_TEST_SUITE_P(Examples, FindDuplicatesTest, ::testing::ValuesIn(kDuplicatesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- attachments ----------------------------------------------------------------------------

struct AttachmentsTest : ::testing::Test {
    AttachmentsTest()
    {
        QDir(root.path()).mkpath(QStringLiteral("data/folder"));
        QDir(root.path()).mkpath(QStringLiteral("prog/bin"));
        for (const char* file : {"data/below.txt", "prog/up.txt", "absolute.txt"}) {
            QFile touch(root.filePath(QString::fromUtf8(file)));
            EXPECT_TRUE(touch.open(QIODevice::WriteOnly));
        }
    }

    // One entry per field, checked against root/data as the data folder and root/prog/bin as the
    // program folder.
    std::optional<WString> check(const QStringList& attachmentFields) const
    {
        WDaten data;
        for (const QString& field : attachmentFields)
            data.AppendEntry(entryWith(QStringLiteral("t"), {}, {}, {}, field));
        const std::atomic<bool> stop = false;
        return CardIndexJobs::CheckAttachments(data, root.filePath(QStringLiteral("data")), programFolder(), nullptr,
                                               stop);
    }
    QString programFolder() const { return root.filePath(QStringLiteral("prog/bin")); }

    QTemporaryDir root;
};

TEST_F(AttachmentsTest, FoundItemsAndAddressesAreNotReported)
{
    const std::optional<WString> report = check({
        QStringLiteral("HTTP://example.org;Https://example.org;MailTo:a@b.de;fTp://host"),
        QStringLiteral("telnet://h;Outlook:mail"),
        QStringLiteral("below.txt;folder\\;..\\up.txt;../up.txt"),
        root.filePath(QStringLiteral("absolute.txt")),
        QString(),
    });
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, QString());
}

// One attachment item and whether the check reports it. "%root%" stands for the test's folder;
// the working folder is "work", which holds "work.txt".
struct AttachmentItemCase {
    const char* name;
    const char* item;
    bool reported;
};

class AttachmentItemTest : public AttachmentsTest, public ::testing::WithParamInterface<AttachmentItemCase>
{
protected:
    // Each item case runs with root/work as the working folder, which holds work.txt.
    AttachmentItemTest() : previousWorkingFolder_(QDir::currentPath())
    {
        QDir(root.path()).mkpath(QStringLiteral("work"));
        QFile touch(root.filePath(QStringLiteral("work/work.txt")));
        EXPECT_TRUE(touch.open(QIODevice::WriteOnly));
        EXPECT_TRUE(QDir::setCurrent(root.filePath(QStringLiteral("work"))));
    }
    ~AttachmentItemTest() override { (void)QDir::setCurrent(previousWorkingFolder_); }  // back as it was

private:
    QString previousWorkingFolder_;
};

// An item counts as reported exactly when the report text is not empty.
TEST_P(AttachmentItemTest, ReportsExactlyTheFilesItCannotFind)
{
    const AttachmentItemCase& c = GetParam();
    const QString item = QString::fromUtf8(c.item).replace(QStringLiteral("%root%"), root.path());
    const std::optional<WString> report = check({item});
    ASSERT_TRUE(report);
    EXPECT_EQ(!report->isEmpty(), c.reported) << QString(*report).toStdString();
}

// A scheme is taken only at the start of an item. A file found only in the working folder is still
// reported, since the working folder is not searched.
const AttachmentItemCase kAttachmentItemCases[] = {
    {"WebAddress", "HTTP://example.org/x", false},
    {"MailAddress", "MailTo:a@b.de", false},
    {"OutlookAddress", "outlook:inbox", false},
    {"NewsAddress", "news:de.comp", false},
    {"SchemeFurtherOnIsAFileName", "x NEWS:group", true},
    {"AddressInsideAPath", "Notizen http://example.org", true},
    {"BelowTheDataFolder", "below.txt", false},
    {"BelowTheDataFolderWithBackslash", "folder\\", false},
    {"UpFromTheProgramFolder", "..\\up.txt", false},
    {"AbsoluteFile", "%root%/absolute.txt", false},
    {"AbsoluteFileMissing", "%root%/gone.txt", true},
    {"OnlyInTheWorkingFolder", "work.txt", true},
    {"MissingRelative", "sub/missing.txt", true},
};
INSTANTIATE_TEST_SUITE_P(Items, AttachmentItemTest, ::testing::ValuesIn(kAttachmentItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The report has a header, then for each missing item the 1-based entry number, the item as
// written and the path built from the program folder, with CRLF line ends. Entry 1 is found and
// left out. The quoted "a;b.txt" stays one item and loses its quotes. "..\\..\\gone.txt" climbs
// two folders from prog/bin to root.
TEST_F(AttachmentsTest, MissingFilesAreReportedWithEntryItemAndProgramFolderPath)
{
    const std::optional<WString> report = check({
        QStringLiteral("below.txt"),
        QStringLiteral("sub\\missing.txt;\"a;b.txt\""),
        QStringLiteral("..\\..\\gone.txt"),
    });
    ASSERT_TRUE(report);
    const QString prog = programFolder();
    const QString expected = QStringLiteral("Fehlerhafte Verknüpfungen:\r\n\r\n"
                                            "Fehler in Eintrag 2:\r\nsub\\missing.txt\r\n(Pfad: %1/sub/missing.txt)\r\n\r\n"
                                            "Fehler in Eintrag 2:\r\na;b.txt\r\n(Pfad: %1/a;b.txt)\r\n\r\n"
                                            "Fehler in Eintrag 3:\r\n..\\..\\gone.txt\r\n(Pfad: %2/gone.txt)\r\n\r\n")
                                 .arg(prog, root.path());
    EXPECT_EQ(*report, expected);
}

struct ProgramPathCase {
    const char* name;
    const char* folder;
    const char* item;
    const char* expected;
};

class ProgramFolderPathTest : public ::testing::TestWithParam<ProgramPathCase> {};

// Backslashes become slashes, each leading ".." climbs one folder, and a trailing slash on the
// folder is not doubled.
TEST_P(ProgramFolderPathTest, LeadingDotsClimbFromTheProgramFolder)
{
    const ProgramPathCase& c = GetParam();
    EXPECT_EQ(CardIndexJobs::ProgramFolderPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.item)),
              QString::fromUtf8(c.expected));
}

// In "NotAboveTheRoot", /opt climbed three times stops at "/".
const ProgramPathCase kProgramPathCases[] = {
    {"Plain", "/opt/nh/bin", "a.txt", "/opt/nh/bin/a.txt"},
    {"TrailingSlash", "/opt/nh/bin/", "a.txt", "/opt/nh/bin/a.txt"},
    {"OneUpBackslash", "/opt/nh/bin", "..\\a.txt", "/opt/nh/a.txt"},
    {"TwoUpSlash", "/opt/nh/bin", "../../a.txt", "/opt/a.txt"},
    {"NotAboveTheRoot", "/opt", "..\\..\\..\\a.txt", "/a.txt"},
    {"BackslashesInside", "/opt", "sub\\a.txt", "/opt/sub/a.txt"},
};
INSTANTIATE_TEST_SUITE_P(Examples, ProgramFolderPathTest, ::testing::ValuesIn(kProgramPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Even items that climb upward must leave the process's working folder where it was.
TEST_F(AttachmentsTest, TheWorkingFolderStays)
{
    const QString before = QDir::currentPath();
    (void)check({QStringLiteral("..\\..\\x.txt;y.txt")});  // only the working folder matters here
    EXPECT_EQ(QDir::currentPath(), before);
}

// ---- stopping -------------------------------------------------------------------------------

struct StopTest : ::testing::Test {
    // Three entries with equal text and keyword "k". Only the first holds references ("5"), and
    // each has an attachment that does not exist, so every job would produce a result.
    StopTest()
    {
        fill(data, {entryWith(QStringLiteral("a"), {}, QStringLiteral("k"), QStringLiteral("5"), QStringLiteral("x.txt")),
                    entryWith(QStringLiteral("a"), {}, QStringLiteral("k"), {}, QStringLiteral("y.txt")),
                    entryWith(QStringLiteral("a"), {}, QStringLiteral("k"), {}, QStringLiteral("z.txt"))});
        before = data.GetEntries();
    }
    WDaten data;
    WArray<SDaten> before;
};

// With the flag set before the start, the jobs stop at once; otherwise the sink stops them at
// their first progress text. Either way the references build reports Stopped, the other two hand
// back no text, and the entries stay unchanged.
TEST_F(StopTest, AStoppedJobHandsBackNothingAndChangesNothing)
{
    for (const bool stopBeforeStart : {true, false}) {
        SCOPED_TRACE(stopBeforeStart);
        std::atomic<bool> stop = stopBeforeStart;
        StoppingSink sink(stop);
        EXPECT_EQ(CardIndexJobs::BuildReferences(data, &sink, stop), CardIndexJobs::ReferencesResult::Stopped);
        EXPECT_EQ(data.GetEntries(), before);
        // The sink set the flag during the previous job, so it is reset before the next one runs.
        stop = stopBeforeStart;
        EXPECT_FALSE(CardIndexJobs::FindDuplicates(data, 1, &sink, stop));
        stop = stopBeforeStart;
        EXPECT_FALSE(CardIndexJobs::CheckAttachments(data, QStringLiteral("/nonexistent"), QStringLiteral("/nonexistent"),
                                                     &sink, stop));
    }
}

// Through the runner: a stop requested while the body runs ends the job cancelled, with no
// result text and no change to the card index.
struct RunnerTest : StopTest {
    // Installs a body that can request the stop before running the real job body. The result text
    // starts as "alt" so that a cleared result is visible.
    JobReport run(int code, bool stopFirst)
    {
        runner.SetBodies(code, {[this, code, stopFirst](JobContext& context) {
                             if (stopFirst)
                                 runner.RequestStop();
                             return CardIndexJobs::Body(code, QStringLiteral("/nonexistent"))(context);
                         }});
        JobParameters parameters;
        parameters.cardIndex = &data;
        parameters.code = code;
        parameters.duplicateCriteria = 1;
        parameters.resultText = QStringLiteral("alt");
        parameters.ownerData = &settings;
        const JobReport report = runner.Run(parameters, nullptr);
        // The runner's result text is copied out for the test to compare.
        resultText = parameters.resultText;
        return report;
    }
    JobRunner runner;
    WSettings settings;
    WString resultText;
};

// A cancelled job has dialog result 0, no message and unchanged entries. Only the two jobs that
// produce text are checked for a cleared result text.
TEST_F(RunnerTest, CancelledJobsEndWithoutResult)
{
    for (const int code : {JobBuildReferences, JobFindDuplicates, JobCheckAttachments}) {
        SCOPED_TRACE(code);
        const JobReport report = run(code, true);
        EXPECT_EQ(report.outcome, JobOutcome::Cancelled);
        EXPECT_EQ(report.dialogResult, 0);
        EXPECT_TRUE(report.message.isEmpty());
        EXPECT_EQ(data.GetEntries(), before);
        if (code != JobBuildReferences) {
            EXPECT_EQ(resultText, QString());
        }
    }
}

// The three equal texts give "1,2,3,1". Entry 1's x.txt is missing, so it is reported first. All
// three entries share "k", so the build replaces "5" with "1 2".
TEST_F(RunnerTest, CompletedJobsHandBackTheirResults)
{
    EXPECT_EQ(run(JobFindDuplicates, false).dialogResult, 1);
    EXPECT_EQ(resultText, QStringLiteral("1,2,3,1"));
    settings.Nhnpfad = QStringLiteral("/nonexistent");
    EXPECT_EQ(run(JobCheckAttachments, false).dialogResult, 1);
    EXPECT_TRUE(resultText.startsWith(QStringLiteral("Fehlerhafte Verknüpfungen:\r\n\r\nFehler in Eintrag 1:\r\nx.txt\r\n")));
    EXPECT_EQ(run(JobBuildReferences, false).outcome, JobOutcome::Completed);
    EXPECT_EQ(referenceFields(data), (QStringList{"1 2", "0 2", "0 1"}));
}

// The third argument of Body sets a limit of 1000, which 50 entries sharing one keyword exceed, so
// the job fails with the build's caption and text, and no references are written.
TEST(BuildReferencesJob, TooManyReferencesAreRefusedWithAMessage)
{
    WDaten data;
    for (int i = 0; i < 50; ++i)
        data.AppendEntry(entryWith(QString::number(i), {}, QStringLiteral("überall")));
    JobRunner runner;
    runner.SetBodies(JobBuildReferences, {CardIndexJobs::Body(JobBuildReferences, QString(), 1000)});
    JobParameters parameters;
    parameters.cardIndex = &data;
    parameters.code = JobBuildReferences;
    const JobReport report = runner.Run(parameters, nullptr);
    EXPECT_EQ(report.outcome, JobOutcome::Failed);
    EXPECT_EQ(report.message.caption, QStringLiteral("Verweise erstellen"));
    EXPECT_EQ(report.message.text, CardIndexJobs::TooManyReferencesText(1000));
    EXPECT_EQ(data.GetEntry(0)[SDaten::References], QString());
    // The limit's text writes the number with dots between thousands.
    EXPECT_TRUE(CardIndexJobs::TooManyReferencesText(CardIndexJobs::kMaximumReferenceCharacters)
                    .contains(QStringLiteral("länger als 250.000.000 Zeichen")));
}

}  // namespace
