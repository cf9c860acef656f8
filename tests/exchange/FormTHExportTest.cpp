/*
 * Tests for the entry text export dialog, run modally through the fixture: each test gives the
 * form its data with SetData, queues answers for the file, folder and font dialogs and for the
 * message boxes, then clicks controls by object name while the dialog is up. Afterwards it checks
 * Create's result (1 exported, 0 cancelled), the bytes written, the message box titles shown in
 * order, and what the settings file kept. SetSettingsFile and SetData must come before Create,
 * which run takes care of.
 */
#include "exchange/FormTHExport.h"

#include "exchange/ExchangeFixture.h"
#include "exchange/ReadOnlyFolder.h"
#include "support/FileBytes.h"
#include "support/HeldWork.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// The exact bytes expected when entry 12 is written as plain text: the title line, then the text
// and the author each under its label, with CRLF line ends and no line break after the last line.
const QByteArray kEntry12("Eintrag 12: Test\r\n\r\nAnmerkung/Text:\r\nHallo\r\n\r\nAutor/Quelle:\r\nMeier");

class FormTHExportTest : public ExchangeFixture
{
protected:
    // The settings file is set again before each Create, so a second run on the same form reads
    // what the first one kept. Create's return value is passed back, and drive acts on the open
    // dialog.
    int run(const std::function<void()>& drive)
    {
        form.SetSettingsFile(settingsFile());
        return driveModal([this] { return form.Create(&owner); }, [drive](QDialog*) { drive(); });
    }
    // One form per test, reused by every run call within it, so data given by SetData carries over
    // between runs.
    FormTHExport form;
};

TEST_F(FormTHExportTest, TheActiveEntryGoesIntoOneChosenFile)
{
    // The default choice, optb_1, exports the active entry. Here that is entry 12, so the file
    // must match kEntry12.
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    // The typed name "eins" gets ".txt" appended, and the file is checked as eins.txt below.
    answers.files = {file("eins")};
    const int result = run([&] {
        EXPECT_EQ(form.windowTitle(), "Einträge exportieren");
        EXPECT_TRUE(child<QRadioButton>(&form, "optb_1")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&form, "checkbox_5")->isEnabled());
        click(&form, "cb_1");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(readFileBytes(file("eins.txt")), kEntry12);
    ASSERT_EQ(answers.saveRequests.size(), 1);
    EXPECT_EQ(answers.saveRequests[0].title, "Einträge exportieren.");
    EXPECT_EQ(answers.saveRequests[0].startFolder, dir.path());
    EXPECT_EQ(titles(), (QStringList{"Zielverzeichnis", "Fertig."}));
    EXPECT_EQ(boxes.lastText(), "Es wurden alle gewünschten Einträge exportiert.");
}

// The entries are written on a worker: the window's events run meanwhile, before "Fertig.".
TEST_F(FormTHExportTest, TheWindowAnswersWhileTheEntriesAreWritten)
{
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    answers.files = {file("eins")};
    // The sentinel stays in place if the queued lambda never runs, so the test fails instead of
    // passing on an empty list.
    QStringList boxesWhenEventsRan{"the events never ran"};
    EXPECT_EQ(run([&] {
                  // A zero timer only fires once the event loop turns. Seeing just
                  // "Zielverzeichnis" proves the loop ran after the target was chosen but before
                  // "Fertig." appeared.
                  QTimer::singleShot(0, &form, [&] { boxesWhenEventsRan = titles(); });
                  click(&form, "cb_1");
              }),
              1);
    EXPECT_EQ(boxesWhenEventsRan, QStringList{"Zielverzeichnis"});
    EXPECT_EQ(readFileBytes(file("eins.txt")), kEntry12);
}

// While the entries are written only "Abbrechen" takes input: the choices kept for the next
// export are those the entries were written with.
TEST_F(FormTHExportTest, TheChoicesAreHeldWhileTheEntriesAreWritten)
{
    makeSettingsFile();
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    answers.files = {file("eins")};
    HeldWork held;
    QStringList usableWhileWriting;
    held.whileHeld<FormTHExport>([&](FormTHExport* window) {
        usableWhileWriting = usableControls(window);
        // The click hits checkbox_2 while the writing is held. The kept "Checkboxes=" line below
        // must still be the one the writing started with.
        QTest::mouseClick(child<QCheckBox>(window, "checkbox_2"), Qt::LeftButton);
    });
    EXPECT_EQ(run([&] { click(&form, "cb_1"); }), 1);
    EXPECT_EQ(usableWhileWriting, QStringList{"cb_2"});
    EXPECT_EQ(readFileBytes(file("eins.txt")), kEntry12);
    EXPECT_TRUE(settingsText().contains("Checkboxes=1 1 0 0 0 0 0 0")) << settingsText().toStdString();
}

// "Abbrechen" while the entries are written stops the writing: the file that was there stays as
// it was, nothing of the new one is left, and the choices are not kept.
TEST_F(FormTHExportTest, AbbrechenStopsTheWritingAndKeepsTheOldFile)
{
    makeSettingsFile();
    // Both ways of writing are checked: one file per entry and one continuous file.
    for (const bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "one file per entry");
        // Cleared each round so that titles() only sees this round's boxes.
        boxes.clear();
        // Output left by the first round is removed, so the listing below only finds this round's
        // target.
        for (const QString& name : QDir(dir.path()).entryList({"kartei - *"}))
            ASSERT_TRUE(QFile::remove(file(name)));
        form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
        // Per-entry names join the card index stem with the entry title, ":" becoming "_":
        // "Eintrag 1: Titel 1" gives "kartei - Eintrag 1_ Titel 1.txt".
        const QString target = file(continuous ? "kartei - NotizenhorstExport.txt" : "kartei - Eintrag 1_ Titel 1.txt");
        writeFileBytes(target, "alt");
        answers.folders = {dir.path() + "/"};
        HeldWork held;
        held.whileHeld<FormTHExport>(
            [&](FormTHExport* window) { QTest::mouseClick(child<QPushButton>(window, "cb_2"), Qt::LeftButton); });
        EXPECT_EQ(run([&] {
                      click(&form, "optb_2");
                      child<QCheckBox>(&form, "checkbox_5")->setChecked(continuous);
                      click(&form, "cb_1");
                  }),
                  0);
        EXPECT_EQ(readFileBytes(target), "alt");
        EXPECT_EQ(QDir(dir.path()).entryList({"kartei - *"}), QStringList{QFileInfo(target).fileName()});
        // No partly written or temporary file may remain next to the old one.
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_EQ(titles(), (QStringList{"Zielverzeichnis", "Abbruch."}));
        EXPECT_FALSE(settingsText().contains("EinstellungenTextExport"));
    }
}

TEST_F(FormTHExportTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    writeFileBytes(file("alt.txt"), "alt");
    // Only one file answer is queued, so the save dialog shown again after "No" finds none and is
    // cancelled.
    answers.files = {file("alt.txt")};  // then cancelled
    boxes.queue(MessageBox::Answer::No);
    const int result = run([&] {
        click(&form, "cb_1");
        EXPECT_TRUE(form.isVisible());
        click(&form, "cb_2");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFileBytes(file("alt.txt")), "alt");
    EXPECT_EQ(answers.saveRequests.size(), 2) << "No shows the save dialog again";
    EXPECT_EQ(titles(), (QStringList{"Zielverzeichnis", "Datei exportieren.", "Abbruch."}));
    ASSERT_EQ(boxes.asked().size(), 3);
    // Box 0 is "Zielverzeichnis", box 1 is the overwrite question, and box 2 is "Abbruch.". Return
    // must answer No.
    EXPECT_EQ(boxes.asked()[1].defaultAnswer, MessageBox::Answer::No) << "Return keeps the file";
}

TEST_F(FormTHExportTest, ABookmarkListGoesIntoTheChosenFolderAndTheChoicesAreKept)
{
    makeSettingsFile();
    // With a list given and true as the second argument, none of the four range options applies,
    // so all are disabled and unchecked.
    form.SetEntryList({12});
    form.SetData(&data, true, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    answers.folders = {dir.path() + "/"};
    const int result = run([&] {
        for (const char* option : {"optb_1", "optb_2", "optb_3", "optb_4"}) {
            EXPECT_FALSE(child<QRadioButton>(&form, option)->isEnabled()) << option;
            EXPECT_FALSE(child<QRadioButton>(&form, option)->isChecked()) << option;
        }
        EXPECT_TRUE(child<QCheckBox>(&form, "checkbox_5")->isEnabled());
        click(&form, "cb_1");
    });
    EXPECT_EQ(result, 1);
    // Each listed entry gets its own file in the chosen folder, named by card index stem and
    // title.
    EXPECT_EQ(readFileBytes(file("kartei - Eintrag 12_ Test.txt")), kEntry12);
    EXPECT_EQ(answers.folderTitles, QStringList{"Bitte ein Verzeichnis wählen:"});
    // The whole section is compared as a block, key order and CRLF included.
    EXPECT_TRUE(
        settingsText().contains("[EinstellungenTextExport]\r\nExportschrift=10.Arial\r\nFormatierung=2 1 2 3\r\n"
                                "Checkboxes=1 1 0 0 0 0 0 0"))
        << settingsText().toStdString();
}

TEST_F(FormTHExportTest, ARefusedListOrACancelledFolderKeepsTheDialogOpen)
{
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    answers.folders = {dir.path() + "/"};
    const int result = run([&] {
        click(&form, "optb_4");
        setText(&form, "textb_1", "1,15");
        click(&form, "cb_1");
        EXPECT_EQ(boxes.lastTitle(), "Fehler");
        EXPECT_EQ(boxes.lastText(),
                  "Die Eingabe der Einträge enthält wahrscheinlich unzulässige Angaben. Bitte korrigieren Sie diese.");
        // The first click used up the only queued folder answer before the list was refused, so
        // this one finds no folder.
        click(&form, "cb_1");  // no folder left: cancelled
        EXPECT_EQ(boxes.lastTitle(), "Abbruch.");
        EXPECT_TRUE(form.isVisible());
        click(&form, "cb_2");
    });
    EXPECT_EQ(result, 0);
    // Neither attempt may leave any file in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FormTHExportTest, AnUnwritableFolderIsReportedWithoutFertig)
{
    ReadOnlyFolder locked(file("gesperrt"));
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    answers.folders = {locked.folder()};
    const int result = run([&] {
        click(&form, "optb_2");
        click(&form, "cb_1");
        EXPECT_TRUE(form.isVisible());
        click(&form, "cb_2");
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(titles().contains("Fertig."));
    ASSERT_FALSE(boxes.asked().isEmpty());
    EXPECT_EQ(boxes.asked().last().kind, MessageBox::Kind::Error);
    // The error names the full path of the first file the per-entry export tried to create inside
    // the locked folder.
    EXPECT_TRUE(boxes.lastText().contains(locked.file("kartei - Eintrag 1_ Titel 1.txt")));
}

TEST_F(FormTHExportTest, TheChosenFontAndLayoutAreKeptForTheNextExport)
{
    makeSettingsFile();
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    answers.files = {file("eins")};
    answers.font = QFont("Courier New", 9);
    EXPECT_EQ(run([&] {
                  // Before the layout is changed, the dialog shows "3" between entries; after the
                  // change, the next run must show "4".
                  EXPECT_EQ(shownBetweenEntries(&form), "3");
                  // checkbox_6 switches the output to RTF, which is why the file below is
                  // eins.rtf.
                  click(&form, "checkbox_6");
                  chooseFontAndLayout(&form);
                  click(&form, "cb_1");
              }),
              1);
    EXPECT_TRUE(readFileBytes(file("eins.rtf")).contains("Courier New;"));
    expectKeptFontAndLayout("Exportschrift");
    // A second run on the same form only checks what was kept, then cancels.
    run([&] {
        EXPECT_EQ(shownBetweenEntries(&form), "4");
        click(&form, "cb_2");
    });
}

TEST_F(FormTHExportTest, RtfFilesWithTheChosenFontContinuously)
{
    form.SetData(&data, false, file("kartei.nhn"), WFont::fromDescription("10.Arial"));
    answers.folders = {dir.path() + "/"};
    answers.font = QFont("Courier New", 9);
    const int result = run([&] {
        // The font button stays disabled until checkbox_6 chooses RTF.
        EXPECT_FALSE(child<QPushButton>(&form, "cb_font")->isEnabled());
        click(&form, "checkbox_6");
        click(&form, "cb_font");
        // optb_3 exports the range textb_von to textb_bis, here entries 11 and 12. checkbox_5 then
        // puts both into one continuous file.
        click(&form, "optb_3");
        setText(&form, "textb_von", "11");
        setText(&form, "textb_bis", "12");
        click(&form, "checkbox_5");
        click(&form, "cb_1");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answers.fontTitles, QStringList{"Schriftart für das RichTextFormat wählen."});
    const QByteArray rtf = readFileBytes(file("kartei - NotizenhorstExport.rtf"));
    EXPECT_TRUE(rtf.contains("Courier New;"));
    EXPECT_TRUE(rtf.contains("Eintrag 11: Titel 11"));
    EXPECT_TRUE(rtf.contains("Eintrag 12: Test"));
}

}  // namespace
