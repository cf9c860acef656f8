/*
 * Runs one set of file-format tests on both word lists, WKorrekt and WFremd, through ListTraits,
 * which map each list's two texts onto first and second. The file holds a decimal count, then each
 * pair as two NUL-ended texts in Windows-1252. Each test gets a fresh temporary folder set on its
 * list. The tests cover round trips, a NUL inside a text, empty lists, missing, unreadable and
 * damaged files, and how each list treats a repeated pair.
 */
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"

#include "platform/AtomicFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The bytes of a literal, NULs included, without the terminating one.
template <size_t N>
QByteArray bytesOf(const char (&literal)[N])
{
    // N − 1 leaves out the literal's own terminator, while the length-taking constructor keeps
    // every embedded NUL.
    return QByteArray(literal, N - 1);
}

// Both word lists share one file layout; each test runs for both.
template <typename List>
struct ListTraits;

// The cast lets both specializations return qsizetype, although WKorrekt's count compares as
// unsigned (2u below).
template <>
struct ListTraits<WKorrekt> {
    static void add(WKorrekt& list, const WString& a, const WString& b) { list.AddPair({a, b}); }
    static qsizetype count(const WKorrekt& list) { return qsizetype(list.GetCount()); }
    static WString first(const WKorrekt& list, qsizetype i) { return list.GetPair(i).falsch; }
    static WString second(const WKorrekt& list, qsizetype i) { return list.GetPair(i).richtig; }
};

template <>
struct ListTraits<WFremd> {
    static void add(WFremd& list, const WString& a, const WString& b) { list.AddPair({a, b}); }
    static qsizetype count(const WFremd& list) { return list.GetCount(); }
    static WString first(const WFremd& list, qsizetype i) { return list.GetPair(i).fremdwort; }
    static WString second(const WFremd& list, qsizetype i) { return list.GetPair(i).bedeutung; }
};

// SetUp stops the test if the temporary folder could not be made, then points the list at it.
// path() always follows the list's own file path.
template <typename List>
class WordListFile : public ::testing::Test
{
protected:
    using Traits = ListTraits<List>;

    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        list_.SetFolder(folder_.path());
    }

    QString path() const { return list_.GetFilePath(); }
    void writeFile(const QByteArray& bytes) { writeFileBytes(path(), bytes); }
    QByteArray fileBytes() const { return readFileBytes(path()); }

    QTemporaryDir folder_;
    List list_;
};

using ListTypes = ::testing::Types<WKorrekt, WFremd>;
// Instantiates every TYPED_TEST once for WKorrekt and once for WFremd.
TYPED_TEST_SUITE(WordListFile, ListTypes);

// Umlauts, the euro sign, the five bytes the code page leaves undefined, 0xFF, CR LF inside a
// text and an empty text.
const QByteArray kSample = bytesOf("4\0teh\0the\0seperat*\0separat\0Gr\xFC\xDF"
                                   "e\x80\x81\x8D\x8F\x90\x9D\xFF\0a\r\nb\0leer\0\0");

// The file name comes from the type's kFileName and is joined to the folder.
TYPED_TEST(WordListFile, LivesInItsFolderUnderItsOwnName)
{
    EXPECT_EQ(this->path(), QDir(this->folder_.path()).filePath(QString::fromUtf16(TypeParam::kFileName)));
}

// kSample holds 4 pairs, indexed from 0 here. The third pair's first text shows the five undefined
// bytes coming back as U+0081 to U+009D and 0xFF as ÿ. The last pair has an empty second text.
// Removing the file before saving proves the bytes are written from the list, not left over.
TYPED_TEST(WordListFile, RoundTripsByteForByte)
{
    this->writeFile(kSample);
    ASSERT_TRUE(this->list_.LoadPairs());
    ASSERT_EQ(TestFixture::Traits::count(this->list_), 4);
    EXPECT_EQ(TestFixture::Traits::first(this->list_, 1), QString("seperat*"));
    EXPECT_EQ(TestFixture::Traits::first(this->list_, 2), QString::fromUtf16(u"Grüße€\u0081\u008D\u008F\u0090\u009Dÿ"));
    EXPECT_EQ(TestFixture::Traits::second(this->list_, 2), QString("a\r\nb"));
    EXPECT_EQ(TestFixture::Traits::second(this->list_, 3), QString());

    QFile::remove(this->path());
    ASSERT_TRUE(this->list_.SavePairs());
    EXPECT_EQ(this->fileBytes(), kSample);
}

// The count is written as decimal text, then each text ends in a NUL.
TYPED_TEST(WordListFile, WritesTheCountThenThePairs)
{
    TestFixture::Traits::add(this->list_, u"teh", u"the");
    TestFixture::Traits::add(this->list_, u"seperat*", u"separat");
    ASSERT_TRUE(this->list_.SavePairs());
    EXPECT_EQ(this->fileBytes(), bytesOf("2\0teh\0the\0seperat*\0separat\0"));
}

// A NUL inside a text is saved as "?", so the separators still split the file into the same two
// pairs. Reading it back gives "a?b".
TYPED_TEST(WordListFile, ANulCharacterInATextKeepsEveryPairInPlace)
{
    TestFixture::Traits::add(this->list_, QStringView(u"a\0b", 3).toString(), u"c");
    TestFixture::Traits::add(this->list_, u"teh", u"the");
    ASSERT_TRUE(this->list_.SavePairs());
    EXPECT_EQ(this->fileBytes(), bytesOf("2\0a?b\0c\0teh\0the\0"));
    TypeParam back;
    back.SetFolder(this->folder_.path());
    ASSERT_TRUE(back.LoadPairs());
    ASSERT_EQ(TestFixture::Traits::count(back), 2);
    EXPECT_EQ(TestFixture::Traits::first(back, 0), QString("a?b"));
    EXPECT_EQ(TestFixture::Traits::second(back, 1), QString("the"));
}

// The list never loaded, so it is empty and saving deletes the file written before. A second save
// with no file still reports success.
TYPED_TEST(WordListFile, SavingAnEmptyListRemovesTheFile)
{
    this->writeFile(kSample);
    ASSERT_TRUE(this->list_.SavePairs());
    EXPECT_FALSE(QFile::exists(this->path()));
    EXPECT_TRUE(this->list_.SavePairs());  // nothing to remove is no failure
}

// An empty list removes only a file: a pipe of the list's name stays what it is.
TYPED_TEST(WordListFile, SavingAnEmptyListLeavesAPipeOfItsName)
{
    // With a pipe in the file's place, an empty list reports failure and lstat shows the pipe
    // unchanged.
    ASSERT_EQ(::mkfifo(QFile::encodeName(this->path()).constData(), 0600), 0);
    EXPECT_FALSE(this->list_.SavePairs());
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(this->path()).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// With no file, LoadPairs succeeds and keeps the pairs already added.
TYPED_TEST(WordListFile, WithoutAFileTheListKeepsItsPairs)
{
    TestFixture::Traits::add(this->list_, u"teh", u"the");
    EXPECT_TRUE(this->list_.LoadPairs());
    EXPECT_EQ(TestFixture::Traits::count(this->list_), 1);
}

// A folder that does not exist makes saving fail and fills the error text when a pointer is given.
// A list whose folder was never set also fails to save.
TYPED_TEST(WordListFile, AFailedWriteIsReported)
{
    this->list_.SetFolder(QDir(this->folder_.path()).filePath("missing"));
    TestFixture::Traits::add(this->list_, u"teh", u"the");
    QString error;
    EXPECT_FALSE(this->list_.SavePairs(&error));
    EXPECT_FALSE(error.isEmpty());

    TypeParam unplaced;
    TestFixture::Traits::add(unplaced, u"teh", u"the");
    EXPECT_FALSE(unplaced.SavePairs());
}

// The failed load keeps the pair, and the later save reports success while the directory stays in
// place.
TYPED_TEST(WordListFile, AnUnreadableFileKeepsTheListAndIsNotOverwritten)
{
    // A folder in the file's place exists but cannot be read as a file.
    ASSERT_TRUE(QDir(this->folder_.path()).mkdir(QString::fromUtf16(TypeParam::kFileName)));
    TestFixture::Traits::add(this->list_, u"teh", u"the");
    EXPECT_FALSE(this->list_.LoadPairs());
    EXPECT_EQ(TestFixture::Traits::count(this->list_), 1);
    EXPECT_TRUE(this->list_.SavePairs());
    EXPECT_TRUE(QFileInfo(this->path()).isDir());
}

// A damaged file and how many complete pairs a load still takes from it.
struct DamagedFile {
    const char* what;
    QByteArray bytes;
    int pairsRead;
};

// Count 3 with two pairs present gives 2. A pair cut before its last NUL is dropped, giving 1. A
// negative or non-numeric count gives 0. " 1" still reads as 1. Pairs beyond the count are
// ignored. Every case makes LoadPairs report failure.
const DamagedFile kDamagedFiles[] = {
    {"count larger than the pairs", bytesOf("3\0a\0b\0c\0d\0"), 2},
    {"cut inside the last pair", bytesOf("2\0a\0b\0c\0d"), 1},
    {"negative count", bytesOf("-1\0a\0b\0"), 0},
    {"count that is no number", bytesOf("zwei\0a\0b\0"), 0},
    {"count with a leading blank", bytesOf(" 1\0a\0b\0"), 1},
    {"pairs behind the counted ones", bytesOf("1\0a\0b\0c\0d\0"), 1},
    {"empty file", QByteArray(), 0},
};

// After a damaged load, saving reports success but leaves the bytes as they were. Once a pair is
// added, the next save rewrites the whole file, and a reread loads cleanly with one pair more.
TYPED_TEST(WordListFile, ADamagedFileLoadsItsCompletePairsAndIsKeptUntilTheListChanges)
{
    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.what);
        TypeParam list;
        list.SetFolder(this->folder_.path());
        this->writeFile(damaged.bytes);
        EXPECT_FALSE(list.LoadPairs());
        EXPECT_EQ(TestFixture::Traits::count(list), damaged.pairsRead);
        if (damaged.pairsRead > 0) {
            EXPECT_EQ(TestFixture::Traits::first(list, 0), QString("a"));
        }

        EXPECT_TRUE(list.SavePairs());
        EXPECT_EQ(this->fileBytes(), damaged.bytes);

        TestFixture::Traits::add(list, u"neu", u"new");
        ASSERT_TRUE(list.SavePairs());
        TypeParam reread;
        reread.SetFolder(this->folder_.path());
        EXPECT_TRUE(reread.LoadPairs());
        EXPECT_EQ(TestFixture::Traits::count(reread), damaged.pairsRead + 1);
    }
}

// A later successful load clears the damaged state, so the next save writes kSample in full again.
TYPED_TEST(WordListFile, ASoundLoadAfterADamagedOneWritesAgain)
{
    this->writeFile(bytesOf("5\0a\0b\0"));
    EXPECT_FALSE(this->list_.LoadPairs());
    this->writeFile(kSample);
    EXPECT_TRUE(this->list_.LoadPairs());
    QFile::remove(this->path());
    EXPECT_TRUE(this->list_.SavePairs());
    EXPECT_EQ(this->fileBytes(), kSample);
}

// The file lists "teh" twice and "Teh" once. WKorrekt keeps 2 pairs, with "Teh" as a separate pair
// at index 1, so repeats are matched case-sensitively. WFremd keeps all 3 and saves them back byte
// for byte.
TEST(WordListFileRepeats, AutocorrectDropsARepeatedRuleForeignWordsKeepIt)
{
    QTemporaryDir folder;
    const QByteArray twice = bytesOf("3\0teh\0the\0Teh\0the\0teh\0the\0");
    ASSERT_TRUE(AtomicFile::write(QDir(folder.path()).filePath("autokorrektur.nhl"), twice));
    ASSERT_TRUE(AtomicFile::write(QDir(folder.path()).filePath("fremdworte.nhl"), twice));

    WKorrekt rules;
    rules.SetFolder(folder.path());
    EXPECT_TRUE(rules.LoadPairs());
    ASSERT_EQ(rules.GetCount(), 2u);
    EXPECT_EQ(rules.GetPair(1).falsch, QString("Teh"));

    WFremd words;
    words.SetFolder(folder.path());
    EXPECT_TRUE(words.LoadPairs());
    EXPECT_EQ(words.GetCount(), 3);
    ASSERT_TRUE(words.SavePairs());
    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(words.GetFilePath(), bytes));
    EXPECT_EQ(bytes, twice);
}

}  // namespace
