#include "mainwindow/ClosedDataFolder.h"
#include "mainwindow/MainWindowFixture.h"
#include "support/FolderWithoutNewFiles.h"
#include "support/RowName.h"

#include <cerrno>

namespace {

using namespace mainwindowtest;

// What the main window writes besides the data file itself.
enum class Writer {
    BookmarksAtQuit,
    CardIndexWithoutEntries,  // its save removes the data file
    ExtraBackup,
};

struct ClosedFolderCase {
    std::string name;
    Writer writer;
    QString refusal;  // what the box says of the folder
    bool saveAs;      // the way out is "Speichern unter"
};

const ClosedFolderCase kClosedFolderCases[] = {
    {"BookmarksAtQuit", Writer::BookmarksAtQuit, "erlaubt keine neuen Dateien.", true},
    {"CardIndexWithoutEntries", Writer::CardIndexWithoutEntries, "erlaubt es nicht, Dateien darin zu entfernen.", true},
    {"ExtraBackup", Writer::ExtraBackup, "erlaubt keine neuen Dateien.", false},
};

class MainWindowClosedFolder : public MainWindowTest
{
protected:
    // The bookmarks of the card index in `closed`, and the question at quit.
    void closeWithABookmark(const ClosedDataFolder& closed)
    {
        start({closed.path});
        window->Bookmarks().AddBookmark(2);
        EXPECT_FALSE(closeWindow()) << "the default answer keeps the program";
    }
};

class MainWindowClosedFolderWriters : public MainWindowClosedFolder,
                                      public ::testing::WithParamInterface<ClosedFolderCase>
{};

// A writer whose folder takes no new file (or lets none go) names the folder and why, as the save
// of the data file does, instead of the system's bare "access denied".
TEST_P(MainWindowClosedFolderWriters, NamesTheFolder)
{
    const ClosedFolderCase& row = GetParam();
    const ClosedDataFolder closed(file("geschlossen"));
    ASSERT_TRUE(closed.holds());
    switch (row.writer) {
    case Writer::BookmarksAtQuit: closeWithABookmark(closed); break;
    case Writer::CardIndexWithoutEntries:
        start({closed.path});
        while (window->CardIndex().GetEntryCount() > 0)
            window->CardIndex().DeleteEntry(0);
        window->Settings().dataChanged = true;
        EXPECT_FALSE(window->SaveCommand());
        break;
    case Writer::ExtraBackup:
        ASSERT_TRUE(writeDataFile(file("b.nhn"), 2));
        start({file("b.nhn")});
        window->Settings().MajorBackup = true;
        window->Settings().Backuppfad = closed.folder;
        EXPECT_TRUE(window->MakeExtraBackup());
        break;
    }
    ASSERT_EQ(boxes.asked().size(), 1);
    const QString text = boxes.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("Der Ordner \"%1\" %2").arg(closed.folder, row.refusal)))
        << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("mit \"Speichern unter\" in einem anderen Ordner")), row.saveAs)
        << text.toStdString();
    EXPECT_FALSE(text.contains(qt_error_string(EACCES))) << text.toStdString();
    EXPECT_EQ(closed.fileBytes(), closed.bytes);
    EXPECT_EQ(closed.files(), QStringList{"a.nhn"});
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MainWindowClosedFolderWriters, ::testing::ValuesIn(kClosedFolderCases), RowName());

// Bookmarks that cannot be written at quit would be gone for good: the quit asks, and its default,
// as Cancel in the extra backup's question, keeps the program, so the card index can be saved
// elsewhere with them. "Ja" quits without them.
TEST_F(MainWindowClosedFolder, BookmarksNotWrittenAtQuitAreAskedAboutAndReturnKeepsTheProgram)
{
    const ClosedDataFolder closed(file("geschlossen"));
    ASSERT_TRUE(closed.holds());
    closeWithABookmark(closed);
    ASSERT_EQ(boxes.asked().size(), 1);
    const MessageBox::Request& question = boxes.asked().last();
    EXPECT_EQ(question.title, "Beenden");
    EXPECT_EQ(question.kind, MessageBox::Kind::YesNo);
    EXPECT_EQ(question.defaultAnswer, MessageBox::Answer::No);
    EXPECT_TRUE(question.text.startsWith(
        QStringLiteral("Die Lesezeichen zur Datei \"%1\" konnten nicht gespeichert werden.").arg(closed.path)))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith("Soll das Programm trotzdem beendet werden? Die Lesezeichen gehen dann "
                                       "verloren."))
        << question.text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Bookmarks().GetBookmarkCount(), 1);

    answers << file("offen.nhn");
    EXPECT_TRUE(window->SaveAsCommand());
    WLesezeichen saved;
    saved.LoadBookmarks(file("offen.nhn"));
    EXPECT_EQ(saved.GetBookmark(0), 2u) << "saved elsewhere with the card index";

    boxes.clear();
    EXPECT_TRUE(closeWindow());
    EXPECT_TRUE(boxes.asked().isEmpty()) << "the bookmarks went with the card index";
}

}  // namespace
