#include "mainwindow/MainWindowFixture.h"

#include "platform/widgets/OverwriteQuestion.h"
#include "services/CardIndexWriter.h"
#include "services/WLesezeichen.h"
#include "support/FileBytes.h"
#include "support/RowName.h"
#include "support/StampedCopy.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

// Makes `path` look written `minutes` after `reference` was.
void writtenAfter(const QString& path, const QString& reference, int minutes)
{
    const QDateTime time = QFileInfo(reference).lastModified().addSecs(60 * minutes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

unsigned entriesIn(const QString& path)
{
    WDaten data;
    data.SetFilePath(path);
    (void)data.LoadDataFile();  // a file that cannot be read holds no entries here
    return data.GetEntryCount();
}

// ---- a backup copy whose ending is written in capitals ------------------------------------------

struct LoadedCopyCase {
    std::string name;
    QStringList beside;  // data files already there, of 2 entries
    QString copy;        // the backup copy opened, of 3 entries
    QString dataFile;    // the name its save writes
};

const LoadedCopyCase kLoadedCopies[] = {
    {"ACopyInCapitals", {}, "U.NHB", "U.NHN"},
    {"ACopyInCapitalsBesideItsDataFile", {"U.NHN"}, "U.NHB", "U.NHN"},
    {"ACopyInCapitalsBesideItsDataFileInLowerCase", {"U.nhn"}, "U.NHB", "U.nhn"},
    {"ACopyInMixedCase", {}, "U.Nhb", "U.nhn"},
    {"ACopyInLowerCase", {}, "u.nhb", "u.nhn"},
};

class MainWindowLoadedCopy : public MainWindowTest, public ::testing::WithParamInterface<LoadedCopyCase>
{};

// As vfat sticks and Windows machines name it, a backup copy is still a backup copy: opened, it is
// a change, the question comes, and a save writes its data file, never the copy.
TEST_P(MainWindowLoadedCopy, AsksAndIsSavedIntoItsDataFile)
{
    const LoadedCopyCase& row = GetParam();
    for (const QString& name : row.beside)
        ASSERT_TRUE(writeDataFile(file(name), 2));
    ASSERT_TRUE(writeDataFile(file(row.copy), 3));
    start();
    boxes.queue(Answer::No);  // no other name: the copy goes into its data file
    answers << file(row.copy);
    trigger(MainCommand::Open);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Backup-Daten");
    EXPECT_EQ(window->Settings().Datenpfad, file(row.dataFile));
    EXPECT_TRUE(window->Settings().dataChanged);

    ASSERT_TRUE(window->SaveCommand());
    EXPECT_EQ(entriesIn(file(row.dataFile)), 3u);
    EXPECT_EQ(window->Settings().Datenpfad, file(row.dataFile));
    EXPECT_FALSE(window->Settings().dataChanged);
}

INSTANTIATE_TEST_SUITE_P(MainWindowFileKinds, MainWindowLoadedCopy, ::testing::ValuesIn(kLoadedCopies), RowName());

struct NewerCopyCase {
    std::string name;
    QString dataFile;  // 2 entries
    QString copy;      // 3 entries, written after the data file
    QString stale;     // 4 entries, written before it; none when empty
};

const NewerCopyCase kNewerCopies[] = {
    {"ACopyInCapitals", "U.NHN", "U.NHB", ""},
    {"ACopyInCapitalsBesideAStaleOneInLowerCase", "U.NHN", "U.NHB", "U.nhb"},
    {"ACopyInLowerCaseOfADataFileInCapitals", "U.NHN", "U.nhb", ""},
    {"ACopyInCapitalsOfADataFileInLowerCase", "u.nhn", "u.NHB", ""},
};

class MainWindowNewerCopy : public MainWindowTest, public ::testing::WithParamInterface<NewerCopyCase>
{};

// The data file's newer copy is offered whatever the case of its ending; a stale copy in another
// case is not the one.
TEST_P(MainWindowNewerCopy, IsOfferedAndLoaded)
{
    const NewerCopyCase& row = GetParam();
    ASSERT_TRUE(writeDataFile(file(row.dataFile), 2));
    ASSERT_TRUE(writeDataFile(file(row.copy), 3));
    writtenAfter(file(row.copy), file(row.dataFile), 2);
    if (!row.stale.isEmpty()) {
        ASSERT_TRUE(writeDataFile(file(row.stale), 4));
        writtenAfter(file(row.stale), file(row.dataFile), -5);
    }
    boxes.queue(Answer::No);  // load the copy
    boxes.queue(Answer::No);  // and keep the data file's name
    start({file(row.dataFile)});
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, "Backup-Daten");
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(window->Settings().Datenpfad, file(row.dataFile));
}

INSTANTIATE_TEST_SUITE_P(MainWindowFileKinds, MainWindowNewerCopy, ::testing::ValuesIn(kNewerCopies), RowName());

using MainWindowFileKinds = MainWindowTest;

// ---- a newer copy is offered only to the data file it was written for ----------------------------

struct CopyOwnerCase {
    std::string name;
    QString opened;      // 2 entries
    QString writtenFor;  // the data file the copy's side file names, 4 entries
    bool offered;
};

const CopyOwnerCase kCopyOwners[] = {
    {"ItsOwnCopy", "Kartei.nhn", "Kartei.nhn", true},
    {"TheCopyOfAnExportOfItsName", "Kartei.nhn", "Kartei.nhx", false},
    {"TheCopyOfACardIndexWhoseNameDiffersInCase", "k.nhn", "k.NHN", false},
};

class MainWindowCopyOwner : public MainWindowTest, public ::testing::WithParamInterface<CopyOwnerCase>
{};

// The copy of 3 entries beside the opened file, newer than it, was written for `writtenFor`: the
// question comes only when that is the file opened.
TEST_P(MainWindowCopyOwner, OnlyItsOwnNewerCopyIsOffered)
{
    const CopyOwnerCase& row = GetParam();
    ASSERT_TRUE(writeDataFile(file(row.writtenFor), 4));
    ASSERT_TRUE(writeDataFile(file(row.opened), 2));
    ASSERT_TRUE(writeDataFile(file("drei.nhn"), 3));
    const QString copy = CardIndexWriter::CopyPath(file(row.opened));
    const std::optional<ContentStamp> stamp = writeStamped(copy, readFileBytes(file("drei.nhn")));
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(WLesezeichen::SaveCopyBookmarks(file(row.writtenFor), copy, *stamp, {1}));
    writtenAfter(file(row.opened), copy, -2);
    if (row.offered) {
        boxes.queue(Answer::No);  // load the copy
        boxes.queue(Answer::No);  // and keep the data file's name
    }
    start({file(row.opened)});
    ASSERT_EQ(boxes.asked().size(), row.offered ? 2 : 0) << boxes.lastTitle().toStdString();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), row.offered ? 3u : 2u);
    EXPECT_EQ(window->Settings().Datenpfad, file(row.opened));
}

INSTANTIATE_TEST_SUITE_P(MainWindowFileKinds, MainWindowCopyOwner, ::testing::ValuesIn(kCopyOwners), RowName());

// An export of the card index's name, opened and changed, does not hand its copy to the card index
// as the card index's newer work.
TEST_F(MainWindowFileKinds, AnExportsChangesAreNotOfferedToTheCardIndexOfItsName)
{
    ASSERT_TRUE(writeDataFile(file("Kartei.nhn"), 4));
    ASSERT_TRUE(writeDataFile(file("Kartei.nhx"), 3));
    writtenAfter(file("Kartei.nhn"), file("Kartei.nhx"), -10);
    start();
    window->Settings().Autobackup = true;
    answers << file("Kartei.nhx");
    trigger(MainCommand::Open);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);  // no rebuild of the references
    trigger(MainCommand::DeleteEntry);
    ASSERT_TRUE(window->Backups().WaitForWrites());
    window.reset();

    boxes.clear();
    start({file("Kartei.nhn")});
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.lastTitle().toStdString();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 4u);
}

// ---- the same file, and what the overwrite question says ------------------------------------------

// "A.nhn" beside the open "a.nhn" on a disk that keeps case apart is another card index: saved
// over, the question says its entries are lost, and "Nein" is the default. The open file's own
// name asks the plain question.
TEST_F(MainWindowFileKinds, SaveAsOverANameDifferingOnlyInCaseWarnsOfThatCardIndex)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("A.nhn"), 5));
    start({file("a.nhn")});
    answers << file("A.nhn") << QString();  // "Nein" by default, then the dialog is cancelled
    EXPECT_FALSE(window->SaveAsCommand());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_TRUE(boxes.asked()[0].text.contains("ist ein Notizenhorst")) << boxes.asked()[0].text.toStdString();
    EXPECT_EQ(boxes.asked()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(entriesIn(file("A.nhn")), 5u);

    boxes.clear();
    answers << file("a.nhn") << QString();
    EXPECT_FALSE(window->SaveAsCommand());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].text, OverwriteQuestion::Text());
}

}  // namespace
