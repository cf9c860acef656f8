#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/FileQuestions.h"
#include "platform/AtomicFile.h"
#include "platform/widgets/OverwriteQuestion.h"
#include "services/CardIndexWriter.h"
#include "services/CopyRecord.h"
#include "services/WLesezeichen.h"
#include "support/FileBytes.h"
#include "support/RowName.h"
#include "support/StampedCopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    bool writtenForGone = false;  // that file renamed or removed since
};

const CopyOwnerCase kCopyOwners[] = {
    {"ItsOwnCopy", "Kartei.nhn", "Kartei.nhn", true},
    {"TheCopyOfAnExportOfItsName", "Kartei.nhn", "Kartei.nhx", false},
    {"TheCopyOfACardIndexWhoseNameDiffersInCase", "k.nhn", "k.NHN", false},
    // Renamed with its files, or restored under a new name: a copy like one without a record.
    {"ACopyWhoseRecordNamesADataFileThatIsNotThere", "Kartei.nhn", "Alt.nhn", true, true},
};

class MainWindowCopyOwner : public MainWindowTest, public ::testing::WithParamInterface<CopyOwnerCase>
{};

// The copy of 3 entries beside the opened file, newer than it, was written for `writtenFor`: the
// question comes only when that is the file opened.
TEST_P(MainWindowCopyOwner, OnlyItsOwnNewerCopyIsOffered)
{
    const CopyOwnerCase& row = GetParam();
    ASSERT_TRUE(writeDataFile(file(row.writtenFor), 4));
    ASSERT_TRUE(writeDataFile(file("drei.nhn"), 3));
    const QString copy = CardIndexWriter::CopyPath(file(row.opened));
    const std::optional<ContentStamp> stamp = writeStamped(copy, readFileBytes(file("drei.nhn")));
    ASSERT_TRUE(stamp);
    // Written before the opened file is there: the program writes no record where another card
    // index owns the name (an older version did).
    ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(file(row.writtenFor), copy, *stamp, {1}));
    ASSERT_TRUE(writeDataFile(file(row.opened), 2));
    writtenAfter(file(row.opened), copy, -2);
    if (row.writtenForGone) {
        ASSERT_TRUE(QFile::remove(file(row.writtenFor)));
    }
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

// ---- no two card indexes share a side file ---------------------------------------------------------

// Two names whose side files the replacing rule names alike, each way round, and whether the first
// card index's files (a crash's copy newer than the data file, its record and bookmarks) are there
// with the second when the program first starts, put there as the program writes them, or the
// program wrote them before the second was there.
struct SharedNamesCase {
    std::string name;
    QString first;   // 20 entries; its files are the ones that must stay
    QString second;  // 3 entries, opened, changed and saved
    bool secondThere;
};

std::vector<SharedNamesCase> sharedNamesCases()
{
    const std::pair<const char*, const char*> pairs[] = {
        {"Kartei", "Kartei.nhn"}, {".Kartei", ".Kartei.nhn"}, {"k.Nhn", "k.nhn"}, {"Rezepte.bak", "Rezepte.bak.nhn"}};
    std::vector<SharedNamesCase> cases;
    for (const auto& [one, other] : pairs)
        for (const bool turned : {false, true})
            for (const bool secondThere : {false, true}) {
                const QString first = turned ? other : one;
                const QString second = turned ? one : other;
                cases.push_back({(first + "_beside_" + second + (secondThere ? "_there" : "_later")).toStdString(),
                                 first, second, secondThere});
            }
    return cases;
}

class MainWindowSharedNames : public MainWindowTest, public ::testing::WithParamInterface<SharedNamesCase>
{
protected:
    // The first card index's copy of 21 entries newer than it, with its record and bookmarks, as a
    // crash leaves them.
    void leaveFilesByHand(const QString& dataFile)
    {
        ASSERT_TRUE(writeDataFile(dataFile, 20));
        ASSERT_TRUE(writeDataFile(file("einundzwanzig.nhn"), 21));
        const QString copy = CardIndexWriter::CopyPath(dataFile);
        const std::optional<ContentStamp> stamp = writeStamped(copy, readFileBytes(file("einundzwanzig.nhn")));
        ASSERT_TRUE(stamp);
        ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(dataFile, copy, *stamp, {1, 2}));
        ASSERT_TRUE(AtomicFile::write(WLesezeichen::SidePath(dataFile), QByteArray("1,2\0", 4)));
        writtenAfter(dataFile, copy, -2);
    }
    // The same left by the program: bookmarks saved, then an entry deleted, and the program killed.
    void leaveFilesByTheProgram(const QString& dataFile)
    {
        ASSERT_TRUE(writeDataFile(dataFile, 20));
        start({dataFile});
        window->Settings().Autobackup = true;
        window->Bookmarks().AddBookmark(1);
        window->Bookmarks().AddBookmark(2);
        ASSERT_TRUE(window->SaveCommand());
        deleteTheShownEntry();
        ASSERT_TRUE(window->Backups().WaitForWrites());
        window.reset();
        boxes.clear();
        writtenAfter(dataFile, CardIndexWriter::CopyPath(dataFile), -2);
    }
};

// The second card index, opened, changed and saved, neither reads nor replaces the first one's copy,
// the copy's bookmarks or the bookmarks, and says in the status bar that it goes without a copy;
// the first one's newer copy is still offered to it at its next opening.
TEST_P(MainWindowSharedNames, TheOthersFilesStayAndItsCopyIsStillOffered)
{
    const SharedNamesCase& row = GetParam();
    const QString first = file(row.first);
    const QString second = file(row.second);
    if (row.secondThere) {
        leaveFilesByHand(first);
        ASSERT_TRUE(writeDataFile(second, 3));
    } else {
        leaveFilesByTheProgram(first);
        ASSERT_TRUE(writeDataFile(second, 3));
    }
    const QString copy = CardIndexWriter::CopyPath(first);
    const QStringList firstsFiles{first, copy, CopyRecord::PathOf(copy), WLesezeichen::SidePath(first)};
    ASSERT_EQ(CardIndexWriter::CopyPath(second), copy) << "the names do not meet";
    std::vector<QByteArray> before;
    for (const QString& name : firstsFiles) {
        ASSERT_TRUE(QFileInfo::exists(name)) << name.toStdString();
        before.push_back(readFileBytes(name));
    }

    start({second});
    EXPECT_TRUE(boxes.asked().isEmpty()) << "the other card index's copy was offered";
    ASSERT_EQ(window->Settings().Datenpfad, second);
    EXPECT_EQ(window->Bookmarks().GetBookmarkCount(), 0) << "the other card index's bookmarks were read";
    window->Settings().Autobackup = true;
    deleteTheShownEntry();
    EXPECT_FALSE(window->Backups().WaitForWrites());
    EXPECT_TRUE(backupWarning().contains(QStringLiteral("gehört zum Notizenhorst \"%1\"").arg(first)))
        << backupWarning().toStdString();
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_EQ(entriesIn(second), 2u);
    // The save holds every change, but the card index still goes without a copy; its bookmarks are
    // refused as its copy is, in the pane, with no box. The owner's name stays in sight.
    const qsizetype boxesBefore = boxes.asked().size();
    trigger(MainCommand::ToggleBookmark);
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_EQ(boxes.asked().size(), boxesBefore) << boxes.lastText().toStdString();
    QCoreApplication::processEvents();
    const QString warning = backupWarning();
    EXPECT_TRUE(warning.contains(u"Backup konnte nicht erstellt werden")) << warning.toStdString();
    EXPECT_TRUE(warning.contains(u"Die Lesezeichen ebenso.")) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("gehört zum Notizenhorst \"%1\"").arg(first))) << warning.toStdString();
    EXPECT_TRUE(backupWarningPane()->shownText().contains(QFileInfo(first).fileName() + "\"."))
        << backupWarningPane()->shownText().toStdString();
    for (qsizetype i = 0; i < firstsFiles.size(); ++i)
        EXPECT_EQ(readFileBytes(firstsFiles[i]), before[size_t(i)]) << firstsFiles[i].toStdString();
    window.reset();

    boxes.clear();
    boxes.queue(Answer::Yes);  // open the older file
    start({first});
    ASSERT_FALSE(boxes.asked().isEmpty()) << "its newer copy was not offered";
    EXPECT_EQ(boxes.asked()[0].title, "Backup-Daten");
    EXPECT_EQ(boxes.asked()[0].text, FileQuestions::kNewerBackupText);
}

INSTANTIATE_TEST_SUITE_P(MainWindowFileKinds, MainWindowSharedNames, ::testing::ValuesIn(sharedNamesCases()),
                         RowName());

// Bookmarks set in a card index whose bookmarks file is another's ("Kartei.nhl" of "Kartei" beside
// "Kartei.nhn") are not written; at the close, where the pane goes with the window, they are said
// lost as a refused copy is.
TEST_F(MainWindowFileKinds, BookmarksThatMayNotBeWrittenAreSaidAtTheClose)
{
    ASSERT_TRUE(writeDataFile(file("Kartei"), 3));
    WLesezeichen others;
    others.AddBookmark(2);
    ASSERT_TRUE(others.SaveBookmarks(file("Kartei")));
    ASSERT_TRUE(writeDataFile(file("Kartei.nhn"), 4));
    const QByteArray before = readFileBytes(file("Kartei.nhl"));
    start({file("Kartei.nhn")});
    ASSERT_TRUE(boxes.asked().isEmpty()) << boxes.lastText().toStdString();
    trigger(MainCommand::ToggleBookmark);
    ASSERT_EQ(window->Bookmarks().GetBookmarkCount(), 1);
    ASSERT_TRUE(closeWindow());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Beenden");
    EXPECT_TRUE(boxes.lastText().startsWith(u"Warnung! Lesezeichen werden nicht gespeichert: "))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("gehört zum Notizenhorst \"%1\"").arg(file("Kartei"))))
        << boxes.lastText().toStdString();
    EXPECT_EQ(readFileBytes(file("Kartei.nhl")), before);
}

// A copy goes back to the data file its record names, not to the card index its name gives: after
// "Nein", the save writes that file, and the question names it.
TEST_F(MainWindowFileKinds, ALoadedCopyGoesBackToTheDataFileItWasWrittenFor)
{
    const struct {
        const char* what;
        bool atStart;
    } ways[] = {{"opened with Laden", false}, {"named at the start", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // "Kartei" changed and the program killed; then "Kartei.nhn" put beside it.
        ASSERT_TRUE(QFile::remove(file("Kartei.nhn")) || !QFileInfo::exists(file("Kartei.nhn")));
        ASSERT_TRUE(writeDataFile(file("Kartei"), 4));
        ASSERT_TRUE(writeDataFile(file("fuenf.nhn"), 5));
        const QString copy = file("Kartei.nhb");
        const std::optional<ContentStamp> stamp = writeStamped(copy, readFileBytes(file("fuenf.nhn")));
        ASSERT_TRUE(stamp);
        ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(file("Kartei"), copy, *stamp, {1}));
        ASSERT_TRUE(writeDataFile(file("Kartei.nhn"), 20));
        const QByteArray other = readFileBytes(file("Kartei.nhn"));

        boxes.queue(Answer::No);  // no other name: the copy goes into its data file
        if (way.atStart) {
            start({copy});
        } else {
            start({file("Kartei.nhn")});
            answers << copy;
            trigger(MainCommand::Open);
        }
        ASSERT_FALSE(boxes.asked().isEmpty());
        EXPECT_EQ(boxes.lastTitle(), "Backup-Daten");
        EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("\"%1\"").arg(file("Kartei"))))
            << boxes.lastText().toStdString();
        EXPECT_EQ(window->Settings().Datenpfad, file("Kartei"));
        EXPECT_TRUE(window->windowTitle().contains(u"[Kartei]"));
        ASSERT_TRUE(window->SaveCommand());
        EXPECT_EQ(entriesIn(file("Kartei")), 5u);
        EXPECT_EQ(readFileBytes(file("Kartei.nhn")), other);
        window.reset();
        boxes.clear();
    }
}

// The set of a card index changed and killed ("Kartei.nhn", its newer copy, the copy's record and the
// bookmarks), renamed for the archive or copied by a file manager, a new "Kartei.nhn" made beside
// it: the renamed or copied card index offers its copy, loads it with its bookmarks and saves it
// into its own file, and the card index of the old name keeps its entries.
TEST_F(MainWindowFileKinds, ASetRenamedOrCopiedKeepsItsCopy)
{
    const struct {
        const char* what;
        QString name;
        bool (*act)(const QString&, const QString&);
    } ways[] = {{"renamed for the archive", "Kartei-2025", &QFile::rename},
                {"copied by a file manager", "Kartei (Kopie)", &QFile::copy}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        QTemporaryDir folder;
        const auto in = [&folder](const QString& name) { return folder.filePath(name); };
        ASSERT_TRUE(writeDataFile(in("Kartei.nhn"), 3));
        start({in("Kartei.nhn")});
        window->Settings().Autobackup = true;
        window->Bookmarks().AddBookmark(2);
        window->Bookmarks().AddBookmark(3);
        ASSERT_TRUE(window->SaveCommand());
        deleteTheShownEntry();  // the first: the bookmarks now mark the copy's first and second
        ASSERT_TRUE(window->Backups().WaitForWrites());
        window.reset();
        writtenAfter(in("Kartei.nhn"), in("Kartei.nhb"), -2);
        for (const char* ending : {".nhn", ".nhb", ".nhbl", ".nhl"})
            ASSERT_TRUE(way.act(in(QStringLiteral("Kartei") + ending), in(way.name + ending))) << ending;
        ASSERT_TRUE(QFile::remove(in("Kartei.nhn")) || !QFileInfo::exists(in("Kartei.nhn")));
        ASSERT_TRUE(writeDataFile(in("Kartei.nhn"), 20));
        const QByteArray others = readFileBytes(in("Kartei.nhn"));

        const QString own = in(way.name + ".nhn");
        boxes.clear();
        boxes.queue(Answer::No);  // load the copy
        boxes.queue(Answer::No);  // and keep the data file's name
        start({own});
        ASSERT_EQ(boxes.asked().size(), 2) << "its copy was not offered";
        EXPECT_EQ(boxes.asked()[0].text, FileQuestions::kNewerBackupText);
        EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("\"%1\"").arg(own))) << boxes.lastText().toStdString();
        EXPECT_EQ(window->Settings().Datenpfad, own);
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
        EXPECT_EQ(window->Bookmarks().GetBookmarks(), (WArray<unsigned>{1, 2}));
        ASSERT_TRUE(window->SaveCommand());
        EXPECT_TRUE(window->Backups().WaitForWrites());
        EXPECT_EQ(backupWarning(), QString());
        EXPECT_EQ(entriesIn(own), 2u);
        EXPECT_EQ(readFileBytes(in("Kartei.nhn")), others);
        window.reset();
    }
}

// The question after a copy was loaded names the data file the copy goes back to, whose name the
// card index takes, also one without the ending ".nhn": nothing of an ending changed.
struct LoadedCopyQuestionCase {
    std::string name;
    QString dataFile;
};

const LoadedCopyQuestionCase kLoadedCopyQuestions[] = {
    {"ADataFileWithoutAnEnding", "Kartei"},
    {"ADataFileOfTheCardIndexEnding", "Kartei.nhn"},
};

class MainWindowLoadedCopyQuestion : public MainWindowTest, public ::testing::WithParamInterface<LoadedCopyQuestionCase>
{};

TEST_P(MainWindowLoadedCopyQuestion, NamesTheDataFileTheCopyGoesBackTo)
{
    const QString dataFile = file(GetParam().dataFile);
    const QString copy = file("Kartei.nhb");
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "named at the start" : "opened with Laden");
        ASSERT_TRUE(writeDataFile(dataFile, 4));
        const std::optional<ContentStamp> stamp = writeStamped(copy, readFileBytes(dataFile));
        ASSERT_TRUE(stamp);
        ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(dataFile, copy, *stamp, {1}));
        boxes.queue(Answer::No);  // no other name: the copy goes into its data file
        if (atStart) {
            start({copy});
        } else {
            start();
            answers << copy;
            trigger(MainCommand::Open);
        }
        ASSERT_EQ(boxes.asked().size(), 1);
        const QString text = boxes.lastText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Es wurde eine Backupdatei geladen. Sie erhält den Namen ihrer "
                                                   "Originaldatei \"%1\".")
                                        .arg(dataFile)))
            << text.toStdString();
        EXPECT_FALSE(text.contains(u"Dateiendung")) << text.toStdString();
        EXPECT_EQ(window->Settings().Datenpfad, dataFile);
        window.reset();
        boxes.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindowFileKinds, MainWindowLoadedCopyQuestion, ::testing::ValuesIn(kLoadedCopyQuestions),
                         RowName());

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
    deleteTheShownEntry();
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
