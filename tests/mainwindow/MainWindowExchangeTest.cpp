/*
 * Tests the main window's print, printer setup, CSV import, bookmark export and file properties
 * commands through the shared fixture. Each test opens a data file of a chosen size, sets answers
 * in `common` or `answers`, and queues a handler for the next modal dialog. It then triggers a
 * command and checks the card index, the settings, the recorded message boxes or the files
 * written.
 */
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "exchange/DialogAnswers.h"
#include "exchange/FormDrucken.h"
#include "platform/AtomicFile.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace mainwindowtest {
namespace {

using Answer = MessageBox::Answer;

// Clicks the named buttons of the modal window that comes up.
void clickInModal(const QStringList& names)
{
    // The buttons are clicked in the given order, so one handler can step through a wizard, as
    // "cb_weiter" then "cb_import" does.
    whenModal([names](QDialog* dialog) {
        for (const QString& name : names)
            dialog->findChild<QAbstractButton*>(name)->click();
    });
}

class MainWindowExchange : public MainWindowTest
{
protected:
    // Clearing `boxes` after the start means later checks of `lastTitle` see only the boxes of the
    // command under test.
    void startWith(int entries)
    {
        ASSERT_TRUE(writeDataFile(file("kartei.nhn"), entries));
        start({file("kartei.nhn")});
        boxes.clear();
    }
    // Tests set its `pdf`, `files` and `folders` before a command and read `printTitles`
    // afterwards.
    DialogAnswers common;
};

TEST_F(MainWindowExchange, TheCommandsAreOnByEntriesAndBookmarks)
{
    startWith(3);
    // With 3 entries and no bookmark, the entry commands are on and the four bookmark exports are
    // off.
    for (MainCommand command : {MainCommand::Print, MainCommand::PrinterSetup, MainCommand::Export,
                                MainCommand::ExportText, MainCommand::FileProperties})
        EXPECT_TRUE(enabled(command)) << MainCommands::Id(command);
    EXPECT_TRUE(button(ToolButton::Print)->isEnabled());
    for (MainCommand command : {MainCommand::ExportBookmarked, MainCommand::ExportBookmarkedText,
                                MainCommand::BookmarksExport, MainCommand::BookmarksExportText})
        EXPECT_FALSE(enabled(command)) << MainCommands::Id(command);
    // A single bookmark on the shown entry is enough to turn all four bookmark exports on.
    window->ToggleBookmark();
    for (MainCommand command : {MainCommand::ExportBookmarked, MainCommand::ExportBookmarkedText,
                                MainCommand::BookmarksExport, MainCommand::BookmarksExportText})
        EXPECT_TRUE(enabled(command)) << MainCommands::Id(command);
}

TEST_F(MainWindowExchange, PrinterSetUpPresetsThePrintDialogsPrinter)
{
    startWith(3);
    common.pdf = file("druck.pdf");
    trigger(MainCommand::PrinterSetup);
    EXPECT_EQ(common.printTitles, QStringList{"Drucker einrichten"});
    EXPECT_EQ(window->Children().Printer().outputFileName(), file("druck.pdf"));
    // This handler is queued before Print, so it answers the print dialog and not the printer
    // setup already shown.
    clickInModal({"cb_1"});
    button(ToolButton::Print)->trigger();
    // The second title proves the print dialog came up after the setup, and it printed into the
    // preset PDF.
    EXPECT_EQ(common.printTitles, (QStringList{"Drucker einrichten", "Einträge drucken."}));
    EXPECT_EQ(window->Children().PrintDialog().LastOutcome(), JobOutcome::Completed);
    EXPECT_TRUE(QFile::exists(file("druck.pdf")));
    EXPECT_EQ(boxes.lastTitle(), "Fertig.");
}

TEST_F(MainWindowExchange, OpeningACsvFileReplacesTheCardIndexThroughTheWizard)
{
    startWith(3);
    // One header row and two data rows, separated by ";" with CRLF endings, so the import gives 2
    // entries and entry 1 is "Zweiter".
    ASSERT_TRUE(AtomicFile::write(file("liste.csv"), QByteArray("\"Anmerkung/Text\";\"\xC3\x9C" "berschrift\"\r\n"
                                                                "eins;Erster\r\nzwei;Zweiter\r\n")));
    answers << file("liste.csv");
    clickInModal({"cb_weiter", "cb_import"});
    trigger(MainCommand::Open);
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->CardIndex().GetEntry(1)[SDaten::Title], "Zweiter");
    // The imported index is not tied to a file, and the import itself does not count as a change.
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
    EXPECT_FALSE(window->Settings().dataChanged);
    EXPECT_EQ(boxes.lastTitle(), "CSV-Daten einlesen");
    EXPECT_EQ(boxes.lastText(), "Die Daten wurden erfolgreich eingelesen.");
}

TEST_F(MainWindowExchange, BookmarkedEntriesAreExportedSortedOrInTheirOrder)
{
    startWith(5);
    // Bookmarks are set on entry 4 before entry 2, so the CSV's order 2 then 4 shows that it was
    // sorted.
    for (unsigned entry : {4u, 2u}) {
        window->CardIndex().SetCurrentEntry(entry);
        window->ShowCurrentEntry();
        window->ToggleBookmark();
    }
    common.files = {file("marken.csv")};
    whenModal([](QDialog* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("combo_1");
        combo->setCurrentIndex(1);
        // `setCurrentIndex` does not emit `activated`, so it is emitted by hand for the dialog to
        // react as it would to a user's choice.
        emit combo->activated(1);
        dialog->findChild<QCheckBox*>("checkbox_7")->setChecked(true);
        dialog->findChild<QAbstractButton*>("cb_1")->click();
    });
    trigger(MainCommand::BookmarksExport);
    QByteArray csv;
    ASSERT_TRUE(AtomicFile::read(file("marken.csv"), csv));
    const QList<QByteArray> rows = csv.split('\n');
    // The header plus the two bookmarked rows give 3 pieces, with no empty piece after the last
    // row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].startsWith("2;")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("4;")) << rows[2].toStdString();

    common.folders = {dir.path() + "/"};
    whenModal([](QDialog* dialog) { dialog->findChild<QAbstractButton*>("cb_1")->click(); });
    trigger(MainCommand::BookmarksExportText);
    EXPECT_TRUE(QFile::exists(file("kartei - Eintrag 4_ Titel 4.txt")));
    EXPECT_TRUE(QFile::exists(file("kartei - Eintrag 2_ Titel 2.txt")));
    EXPECT_EQ(boxes.lastTitle(), "Fertig.");
}

TEST_F(MainWindowExchange, PropertiesNeedASavedFileAndAnAppliedDescriptionMarksItModified)
{
    start();
    window->FilePropertiesCommand();  // the menu item waits for entries
    EXPECT_EQ(boxes.lastTitle(), "Dateieigenschaften");
    EXPECT_EQ(boxes.lastText(),
              "Die Datei wurde noch nicht gespeichert und/oder existiert noch nicht auf einem Datenträger.");
    // Destroying the window lets `startWith` open a new one in the same test.
    window.reset();

    startWith(2);
    whenModal([](QDialog* dialog) {
        dialog->findChild<ExtendedRTB*>("rtb_1")->SetText("Beschreibung");
        // The description is applied before OK, and the card index counts it as a change.
        dialog->findChild<QAbstractButton*>("cb_apply")->click();
        dialog->findChild<QAbstractButton*>("cb_ok")->click();
    });
    trigger(MainCommand::FileProperties);
    EXPECT_EQ(window->CardIndex().GetDescription(), "Beschreibung");
    EXPECT_TRUE(window->Settings().dataChanged);
}

}  // namespace
}  // namespace mainwindowtest
