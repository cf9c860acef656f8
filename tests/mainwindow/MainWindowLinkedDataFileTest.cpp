// A card index reached through a symbolic link (a file manager's link on the desktop) keeps its side
// files beside the file the link leads to, whichever door it came through.
#include "MainWindowFixture.h"

#include "mainwindow/FileQuestions.h"
#include "services/CopyRecord.h"
#include "services/WLesezeichen.h"
#include "support/RowName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

// Makes `path` look written an hour ago: a copy written after it holds newer work.
void writtenAnHourAgo(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// The doors a card index comes through under a name of the user's choosing.
enum class Door {
    NamedAtTheStart,
    ChosenInTheOpenDialog,
    OpenedByItsPath,  // a dropped file's and a second start's
    SavedAsThroughTheLink,
};

struct LinkDoorCase {
    std::string name;
    Door door;
};

const LinkDoorCase kDoors[] = {
    {"NamedAtTheStart", Door::NamedAtTheStart},
    {"ChosenInTheOpenDialog", Door::ChosenInTheOpenDialog},
    {"OpenedByItsPath", Door::OpenedByItsPath},
    {"SavedAsThroughTheLink", Door::SavedAsThroughTheLink},
};

class MainWindowLinkedDataFile : public MainWindowTest, public ::testing::WithParamInterface<LinkDoorCase>
{
protected:
    // "Notizen/Kartei.nhn", and "Desktop/Kartei.nhn" a link to it as a file manager makes one.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Notizen")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Desktop")));
        ASSERT_TRUE(writeDataFile(dataFile(), 3));
        ASSERT_TRUE(QFile::link(QStringLiteral("../Notizen/Kartei.nhn"), link()));
    }
    ~MainWindowLinkedDataFile() override
    {
        if (window)
            (void)window->Backups().WaitForWrites();
    }

    QString dataFile() const { return file(QStringLiteral("Notizen/Kartei.nhn")); }
    QString link() const { return file(QStringLiteral("Desktop/Kartei.nhn")); }

    // Gives the window the card index under the link's name.
    void openThrough(Door door)
    {
        switch (door) {
        case Door::NamedAtTheStart: start({link()}); return;
        case Door::ChosenInTheOpenDialog:
            start();
            answers << link();
            trigger(MainCommand::Open);
            return;
        case Door::OpenedByItsPath:
            start();
            window->OpenPath(link());
            return;
        case Door::SavedAsThroughTheLink:
            ASSERT_TRUE(writeDataFile(file(QStringLiteral("Notizen/Andere.nhn")), 3));
            start({file(QStringLiteral("Notizen/Andere.nhn"))});
            answers << link();
            boxes.queue(Answer::Yes);  // the card index there is replaced
            ASSERT_TRUE(window->SaveAsCommand());
            return;
        }
    }
};

// Opened, changed and killed: the copy and its record lie beside the file itself, and opening the
// file itself then offers the copy.
TEST_P(MainWindowLinkedDataFile, KeepsItsSideFilesBesideTheFileItself)
{
    openThrough(GetParam().door);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Settings().Datenpfad, dataFile());
    window->Settings().Autobackup = true;
    deleteTheShownEntry();
    QString reason;
    ASSERT_TRUE(window->Backups().WaitForWrites(&reason)) << reason.toStdString();
    EXPECT_EQ(entriesIn(file(QStringLiteral("Notizen/Kartei.nhb"))), 2u);
    EXPECT_TRUE(QFileInfo::exists(CopyRecord::PathOf(file(QStringLiteral("Notizen/Kartei.nhb")))));
    EXPECT_EQ(QDir(file(QStringLiteral("Desktop"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Kartei.nhn")});
    EXPECT_TRUE(QFileInfo(link()).isSymLink());

    window.reset();  // killed: the change is in the copy alone
    writtenAnHourAgo(dataFile());
    boxes.clear();
    boxes.queue(Answer::No);  // the copy is loaded
    boxes.queue(Answer::No);  // and goes back into the file itself
    start({dataFile()});
    ASSERT_FALSE(boxes.asked().isEmpty()) << "the copy was not offered";
    EXPECT_EQ(boxes.asked()[0].title, "Backup-Daten");
    EXPECT_EQ(boxes.asked()[0].text, FileQuestions::kNewerBackupText);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->Settings().Datenpfad, dataFile());
}

INSTANTIATE_TEST_SUITE_P(MainWindowLinkedDataFile, MainWindowLinkedDataFile, ::testing::ValuesIn(kDoors),
                         fixtures::RowName());

}  // namespace
