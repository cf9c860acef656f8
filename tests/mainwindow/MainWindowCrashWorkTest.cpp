// Crash work (a backup copy newer than its data file's save) and the data file it is offered to at the
// opening: sets of files as users leave them, with names and times that other programs changed.
#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/FileQuestions.h"
#include "platform/AtomicFile.h"
#include "services/CardIndexWriter.h"
#include "services/CopyRecord.h"
#include "support/FatImage.h"
#include "support/FileBytes.h"
#include "support/FileTimes.h"
#include "support/RowName.h"
#include "support/StampedCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

class MainWindowCrashWork;

struct CrashWorkCase {
    std::string name;
    // Leaves the set in the folder as the user finds it.
    std::function<void(MainWindowCrashWork& test)> make;
    QString opened;
    // The copy's work is offered; loaded, it goes back to the file opened and its save writes
    // `workEntries` entries there.
    bool offered;
    unsigned workEntries = 0;
    bool onAFatStick = false;
};

class MainWindowCrashWork : public MainWindowTest, public ::testing::WithParamInterface<CrashWorkCase>
{
public:
    // The folder the set lies in.
    QString at(const QString& name) const { return QDir(folder_).filePath(name); }

    // `dataFile` of `entries` entries opened, its first entry deleted and the program killed: the copy
    // holds one entry less, written by the program after the data file.
    void crashAfterAChange(const QString& dataFile, int entries)
    {
        ASSERT_TRUE(writeDataFile(at(dataFile), entries));
        start({at(dataFile)});
        ASSERT_TRUE(boxes.asked().isEmpty()) << boxes.lastText().toStdString();
        window->Settings().Autobackup = true;
        deleteTheShownEntry();
        ASSERT_TRUE(window->Backups().WaitForWrites());
        ASSERT_TRUE(QFileInfo::exists(CardIndexWriter::CopyPath(at(dataFile))));
        window.reset();
    }
    // The same, with the change saved under the name `variant` before another change and the kill.
    void crashAfterSavingAVariant(const QString& dataFile, int entries, const QString& variant)
    {
        ASSERT_TRUE(writeDataFile(at(dataFile), entries));
        start({at(dataFile)});
        window->Settings().Autobackup = true;
        deleteTheShownEntry();
        ASSERT_TRUE(window->Backups().WaitForWrites());
        answers << at(variant);
        ASSERT_TRUE(window->SaveAsCommand());
        deleteTheShownEntry();
        ASSERT_TRUE(window->Backups().WaitForWrites());
        window.reset();
        ASSERT_EQ(entriesIn(at(variant)), unsigned(entries - 1));
        ASSERT_EQ(entriesIn(at(dataFile)), unsigned(entries));
    }
    // A card index of `entries` entries put beside the set, older than its copy.
    void olderBeside(const QString& dataFile, const QString& copy, int entries)
    {
        ASSERT_TRUE(writeDataFile(at(dataFile), entries));
        writtenAt(at(dataFile), QFileInfo(at(copy)).lastModified().addSecs(-60));
    }
    // Makes `path` look written `seconds` after `reference` was.
    void timeAfter(const QString& path, const QString& reference, int seconds)
    {
        writtenAt(at(path), QFileInfo(at(reference)).lastModified().addSecs(seconds));
    }

protected:
    void SetUp() override
    {
        folder_ = dir.path();
        if (!GetParam().onAFatStick)
            return;
        stick_ = std::make_unique<FatImage>(dir.path(), FatImage::Kind::Fat);
        if (!stick_->unavailable().isEmpty())
            GTEST_SKIP() << stick_->unavailable().toStdString();
        ASSERT_TRUE(stick_->failure().isEmpty()) << stick_->failure().toStdString();
        folder_ = stick_->folder();
    }
    void TearDown() override
    {
        window.reset();  // before the stick goes
    }

private:
    QString folder_;
    std::unique_ptr<FatImage> stick_;
};

void crashWithinTheSavesTime(MainWindowCrashWork& test)
{
    test.crashAfterAChange("Kartei.nhn", 4);
    test.timeAfter("Kartei.nhb", "Kartei.nhn", 0);
}

const CrashWorkCase kCrashWork[] = {
    // "Kartei" without an ending has crash work; "Kartei.nhn" beside it gives its side files the same
    // names. "Kartei" alone deleted or renamed, its crash work is no work of the other's.
    {"ANeighbourLeftAloneWhenTheCardIndexWithoutEndingIsDeleted",
     [](MainWindowCrashWork& test) {
         test.crashAfterAChange("Kartei", 4);
         test.olderBeside("Kartei.nhn", "Kartei.nhb", 20);
         ASSERT_TRUE(QFile::remove(test.at("Kartei")));
     },
     "Kartei.nhn", false},
    {"ANeighbourLeftAloneWhenTheCardIndexWithoutEndingIsRenamed",
     [](MainWindowCrashWork& test) {
         test.crashAfterAChange("Kartei", 4);
         test.olderBeside("Kartei.nhn", "Kartei.nhb", 20);
         ASSERT_TRUE(QFile::rename(test.at("Kartei"), test.at("Kartei-alt")));
     },
     "Kartei.nhn", false},
    {"ANeighbourLeftAloneWhenACardIndexOfAnotherEndingIsDeleted",
     [](MainWindowCrashWork& test) {
         test.crashAfterAChange("Rezepte.bak", 4);
         test.olderBeside("Rezepte.bak.nhn", "Rezepte.bak.nhb", 20);
         ASSERT_TRUE(QFile::remove(test.at("Rezepte.bak")));
     },
     "Rezepte.bak.nhn", false},
    // The copy and the data file carry the same time: a change made in the moment of the save.
    {"EqualTimes", crashWithinTheSavesTime, "Kartei.nhn", true, 3},
    // FAT keeps times to 2 s: a change within them after the save gives the copy the data file's time.
    {"EqualTimesOnAFatStick", crashWithinTheSavesTime, "Kartei.nhn", true, 3, true},
    // A folder copied file by file in name order ("cp Notizen/* Kopie/"): the data file comes last.
    {"ACopyInNameOrder",
     [](MainWindowCrashWork& test) {
         ASSERT_TRUE(QDir().mkpath(test.at("Notizen")));
         ASSERT_TRUE(QDir().mkpath(test.at("Kopie")));
         test.crashAfterAChange("Notizen/Kartei.nhn", 4);
         const QStringList names = QDir(test.at("Notizen")).entryList(QDir::Files, QDir::Name);
         ASSERT_EQ(names.last(), "Kartei.nhn");
         for (const QString& name : names)
             ASSERT_TRUE(QFile::copy(test.at("Notizen/" + name), test.at("Kopie/" + name))) << name.toStdString();
         test.timeAfter("Kopie/Kartei.nhn", "Kopie/Kartei.nhb", 60);
     },
     "Kopie/Kartei.nhn", true, 3},
    // The changes saved under another name are the variant's, not the original's work.
    {"AVariantSavedUnderAnotherName",
     [](MainWindowCrashWork& test) { test.crashAfterSavingAVariant("Kartei.nhn", 4, "Variante.nhn"); }, "Kartei.nhn",
     false},
    // An older version's copy, its record without the data file's bytes, of a set renamed with it
    // ("Kartei-2025" without an ending): offered as the times say, and back to the file opened.
    {"AnOlderVersionsCopyWithoutABaseStamp",
     [](MainWindowCrashWork& test) {
         ASSERT_TRUE(writeDataFile(test.at("Kartei-2025"), 4));
         ASSERT_TRUE(writeDataFile(test.at("drei"), 3));
         const std::optional<ContentStamp> stamp =
             writeStamped(test.at("Kartei-2025.nhb"), readFileBytes(test.at("drei")));
         ASSERT_TRUE(stamp);
         ASSERT_TRUE(AtomicFile::write(test.at("Kartei-2025.nhbl"),
                                       "Sicherheitskopie=" + stamp->Line()
                                           + "\r\nOriginaldatei=Kartei\r\nLesezeichen=1\r\n"));
         test.timeAfter("Kartei-2025", "Kartei-2025.nhb", -60);
     },
     "Kartei-2025", true, 3},
};

TEST_P(MainWindowCrashWork, IsOfferedToTheDataFileThatHoldsTheBytesItBeganFrom)
{
    const CrashWorkCase& row = GetParam();
    row.make(*this);
    if (HasFatalFailure())
        return;
    const QString opened = at(row.opened);
    const QByteArray before = readFileBytes(opened);
    boxes.clear();
    if (row.offered) {
        boxes.queue(Answer::No);  // load the copy
        boxes.queue(Answer::No);  // no other name: it goes back to its data file
    }
    start({opened});
    if (!row.offered) {
        EXPECT_TRUE(boxes.asked().isEmpty()) << "offered: " << boxes.lastText().toStdString();
        EXPECT_EQ(window->Settings().Datenpfad, opened);
        EXPECT_EQ(window->CardIndex().GetEntryCount(), entriesIn(opened));
        return;
    }
    ASSERT_EQ(boxes.asked().size(), 2) << "not offered";
    EXPECT_EQ(boxes.asked()[0].text, FileQuestions::kNewerBackupText);
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("\"%1\"").arg(opened))) << boxes.lastText().toStdString();
    EXPECT_EQ(window->Settings().Datenpfad, opened);
    ASSERT_TRUE(window->SaveCommand());
    EXPECT_EQ(entriesIn(opened), row.workEntries);
    EXPECT_NE(readFileBytes(opened), before);
}

INSTANTIATE_TEST_SUITE_P(MainWindowCrashWork, MainWindowCrashWork, ::testing::ValuesIn(kCrashWork), RowName());

}  // namespace
