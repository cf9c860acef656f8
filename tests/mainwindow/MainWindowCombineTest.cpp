/*
 * Drives the main window's switch, combine, import, drop and file-correction commands end to end,
 * and checks what they leave in the card index, the settings, the window title and the asked
 * boxes. Modal windows are answered ahead of time: answerWindows and chooseInChooser register
 * handlers through whenModal, message boxes take the answers queued on the fixture's `boxes`, and
 * file dialogs take the paths queued in `answers`, with several files joined by "\n". Each test
 * therefore queues its answers before trigger runs the command, in the order the windows will come
 * up. Helpers write sample data files, read back entry texts and box titles, and send
 * drag-and-drop events to the window.
 */
#include "mainwindow/MainWindowFixture.h"

#include "data/ExchangeFileWriter.h"
#include "mainwindow/FormNotizChange.h"
#include "platform/AtomicFile.h"
#include "platform/widgets/OverwriteQuestion.h"
#include "search/FormShow.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

// Modal windows answered in the order they come up: each step clicks the named controls.
void answerWindows(QList<QStringList> steps)
{
    // An empty list registers nothing, which ends the recursion after the last window.
    if (steps.isEmpty())
        return;
    // takeFirst leaves `steps` holding only the later windows, and that remainder is what the
    // lambda captures by value.
    const QStringList step = steps.takeFirst();
    whenModal([step, steps](QDialog* dialog) {
        // The later steps are registered before any click here, because a click in this window can
        // bring up the next one, and that window needs its handler in place already.
        answerWindows(steps);
        // Example: for {"  Reise  ", "cb_ok"}, no button is named "  Reise  ", so those characters
        // are typed as they stand into the window's "textb_1" line edit, and then "cb_ok" is
        // clicked. A name that matches neither a button nor a window with that line edit does
        // nothing.
        for (const QString& name : step) {
            if (auto* button = dialog->findChild<QAbstractButton*>(name))
                button->click();
            else if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("textb_1")))
                QTest::keyClicks(box, name);
        }
    });
}

// The chooser's rows named `names` selected, then "Öffnen".
void chooseInChooser(const QStringList& names)
{
    whenModal([names](QDialog* dialog) {
        auto* list = dialog->findChild<WListViewEx*>(QStringLiteral("lv_1"));
        list->clearSelection();  // the first row, chosen as the window opens
        // Rows are matched on their column-0 text, the file's base name: "b" picks b.nhn, "kaputt"
        // picks kaputt.nhn.
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (names.contains(list->GetItemText(row, 0)))
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The button is clicked only after the loop, so every matched row is in the selection.
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_1"))->click();
    });
}

class MainWindowCombine : public MainWindowTest
{
protected:
    // A data file of the sample entries first..last.
    void dataFile(const QString& name, int first, int last)
    {
        // The entries run from first to last inclusive: dataFile("b.nhn", 2, 4) holds Text 2, Text
        // 3 and Text 4, which is how tests make files share or differ in entries.
        WDaten data;
        for (int n = first; n <= last; ++n)
            data.AppendEntry(sampleEntry(n));
        ASSERT_TRUE(data.SaveDataFile(file(name)));
    }
    // The reference question after combining and importing has a test of its own.
    void startWithoutReferenceQuestion(const QStringList& arguments)
    {
        start(arguments);
        // Changed after start, because start creates the window whose settings these are.
        window->Settings().Verweisabfrage = false;
    }

    QStringList texts() const
    {
        QStringList all;
        // One text per entry in card-index order, duplicates included, so a test can compare the
        // whole card index at once.
        for (const SDaten& entry : window->CardIndex().GetEntries())
            all << entry[SDaten::Text];
        return all;
    }
    QStringList titles() const
    {
        QStringList all;
        // Every box recorded by the fixture's hook since it was last cleared, in the order asked.
        for (const MessageBox::Request& request : boxes.asked())
            all << request.title;
        return all;
    }
    bool told(const QString& text) const
    {
        // Matches only a box whose whole text equals `text`.
        return std::any_of(boxes.asked().begin(), boxes.asked().end(),
                           [&](const MessageBox::Request& request) { return request.text == text; });
    }
    void drop(const QStringList& names)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(file(name));
        mime.setUrls(urls);
        // The enter event is checked first, since the window must accept it before a real drag
        // would deliver the drop; both events carry the same URLs, one local-file URL per name.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << "the window takes dropped files";
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
    }
};

TEST_F(MainWindowCombine, SwitchLoadsTheFileChosenInTheChooser)
{
    // a.nhn has two entries and b.nhn four, so the count after the switch tells which file was
    // loaded.
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 1, 4);
    start({file("a.nhn")});
    // Pointing the data folder at the test directory gives the chooser one row per data file
    // written there.
    window->Settings().Nhnpfad = dir.path();
    // With unsaved changes the switch first asks its "Notizenhorst wechseln" question.
    window->Settings().dataChanged = true;
    boxes.queue(Answer::No);  // do not save the changes
    chooseInChooser({"b"});
    trigger(MainCommand::SwitchFile);
    EXPECT_EQ(boxes.lastTitle(), "Notizenhorst wechseln");
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 4u);
    EXPECT_EQ(window->Settings().Datenpfad, file("b.nhn"));
    EXPECT_FALSE(window->Settings().dataChanged);
    // No file dialog came: the file chosen in the chooser was loaded directly.
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(MainWindowCombine, SwitchFallsBackToTheOpenDialogWhenTheChooserIsCancelled)
{
    dataFile("a.nhn", 1, 2);
    start({file("a.nhn")});
    window->Settings().Nhnpfad = dir.path();
    // "cb_2" leaves the chooser without a choice, which hands over to the open dialog.
    answerWindows({{"cb_2"}});
    trigger(MainCommand::SwitchFile);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Datei Öffnen");
    // The card index still holds a.nhn's two entries after the open dialog.
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
}

// A chooser that finds no data file leaves the choice to the open dialog, which then comes after the
// switch's own save question and extra backup without asking either again, and the user learns why
// no list came and where its folder is set.
TEST_F(MainWindowCombine, SwitchWithNothingToChooseAsksOnceAndSaysWhyTheOpenDialogComes)
{
    dataFile("a.nhn", 1, 2);
    // "leer" exists but holds no data file, for the third row below.
    ASSERT_TRUE(QDir().mkpath(file("leer")));
    struct Row {
        const char* name;
        QString dataFolder;
        QString reason;
    };
    const QString setting = "in den Einstellungen unter \"Pfadangaben\", \"Pfadangabe zu Notizenhorstdatei\"";
    const Row rows[] = {
        {"no data folder set", QString(),
         "Es ist noch kein Ordner für die Notizenhorst-Dateien angegeben. Er wird " + setting
             + " gewählt; die Notizenhorst-Dateien darin werden dann zur Auswahl angeboten."},
        {"a data folder that is not there", file("fehlt"),
         "Den Ordner \"" + file("fehlt") + "\", der " + setting + " angegeben ist, gibt es nicht."},
        {"a data folder without data files", file("leer"),
         "Im Ordner \"" + file("leer") + "\", der " + setting
             + " angegeben ist, und in seinen Unterordnern liegt keine Notizenhorst-Datei (*.nhn)."},
    };
    start({file("a.nhn")});
    window->Children().FileChooser().SetProgramFolder(file("leer"));
    // The extra backup is on with its question and has no backup folder, which brings the
    // "Extra-Backup: Fehler" box into the sequence.
    window->Settings().MajorBackup = true;
    window->Settings().Backupabfrage = true;
    window->Settings().Backuppfad.clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window->Settings().Nhnpfad = row.dataFolder;
        // Set again in each row, so the switch asks its save question every time.
        window->Settings().dataChanged = true;
        dialogs.clear();
        // "Nein" to every question, also to one asked twice: the changes not saved, no extra backup.
        MessageBoxHook rowBoxes;
        for (int answer = 0; answer < 4; ++answer)
            rowBoxes.queue(Answer::No);
        trigger(MainCommand::SwitchFile);
        QStringList asked;
        for (const MessageBox::Request& request : rowBoxes.asked())
            asked << request.title;
        // The save question, the failed extra backup, then the reason box under the switch's
        // title; the open dialog follows without a second save question or backup.
        EXPECT_EQ(asked, QStringList({"Notizenhorst wechseln", "Extra-Backup: Fehler", "Notizenhorst wechseln"}));
        // The reason is followed by a blank line and the pointer to the dialog, e.g. for the first
        // row "... zur Auswahl angeboten.\r\n\r\nBitte wählen Sie die Datei im folgenden Dialog."
        EXPECT_EQ(rowBoxes.lastText(), row.reason + "\r\n\r\nBitte wählen Sie die Datei im folgenden Dialog.");
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].title, "Datei Öffnen");
        EXPECT_TRUE(window->Settings().dataChanged) << "the open dialog was cancelled";
        EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2"}));
    }

    // With a file chosen there, the card index is replaced without a further question.
    window->Settings().dataChanged = true;
    // With the extra backup off, only the save question and the reason box remain, as titles()
    // checks below.
    window->Settings().MajorBackup = false;
    dataFile("b.nhn", 3, 3);
    boxes.clear();
    boxes.queue(Answer::No);
    // The open dialog's answer: b.nhn, whose one entry is Text 3.
    answers << file("b.nhn");
    trigger(MainCommand::SwitchFile);
    EXPECT_EQ(titles(), QStringList({"Notizenhorst wechseln", "Notizenhorst wechseln"}));
    EXPECT_EQ(texts(), QStringList({"Text 3"}));
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowCombine, CombineThroughTheChooserLeavesOutDuplicatesAndSavesUnderANewName)
{
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 2, 4);
    dataFile("alt.nhn", 7, 7);
    // The open file alt.nhn holds Text 7, which is not in the result: the combination replaces the
    // card index instead of adding to it.
    startWithoutReferenceQuestion({file("alt.nhn")});
    window->Settings().Nhnpfad = dir.path();
    answerWindows({{"optb_2", "cb_ok"}});  // duplicates filtered by all three fields
    // A zero timer fires in the first event loop that runs, which is the duplicate question's
    // modal loop, so the chooser handler is registered only while that question is showing.
    QTimer::singleShot(0, [] { chooseInChooser({"a", "b"}); });
    boxes.queue(Answer::Yes);  // save under a new name
    boxes.queue(Answer::No);   // "alt.nhn" exists: not overwritten
    // "alt" is completed to alt.nhn, which exists and whose overwrite is refused by the No above;
    // "neu" then becomes neu.nhn.
    answers << file("alt") << file("neu");
    trigger(MainCommand::CombineFiles);
    // Text 2 is in both a.nhn and b.nhn and appears once: 1 and 2 from a.nhn plus 3 and 4 from
    // b.nhn.
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2", "Text 3", "Text 4"}));
    EXPECT_EQ(window->CardIndex().GetMergeCheck(), 7u);
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].title, "Neuen Notizenhorst speichern");
    // "Hinweis" comes before the duplicate question, as the escape test below also shows for a
    // combine.
    EXPECT_EQ(titles(), QStringList({"Hinweis", "Neuen Notizenhorst speichern", "Datei speichern"}))
        << "no box per file through the chooser";
    EXPECT_EQ(window->Settings().Datenpfad, file("neu.nhn"));
    EXPECT_FALSE(window->Settings().dataChanged);
    WDaten saved;
    saved.SetFilePath(file("neu.nhn"));
    // LoadDataFile's result is read as a failure flag: false here means neu.nhn loaded.
    const bool savedFailed = saved.LoadDataFile();
    EXPECT_FALSE(savedFailed);
    EXPECT_EQ(saved.GetEntryCount(), 4u);
    WDaten old;
    old.SetFilePath(file("alt.nhn"));
    const bool oldFailed = old.LoadDataFile();
    EXPECT_FALSE(oldFailed);
    EXPECT_EQ(old.GetEntryCount(), 1u) << "the existing file was overwritten without consent";
}

TEST_F(MainWindowCombine, CombineThroughFileDialogsInTwoRoundsAndWithoutAName)
{
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 2, 3);
    dataFile("c.nhn", 5, 5);
    startWithoutReferenceQuestion({file("a.nhn")});
    // A data folder that does not exist gives the chooser nothing, so the command goes to file
    // dialogs and tells the user why.
    window->Settings().Nhnpfad = file("keine");
    answerWindows({{"cb_ok"}});  // duplicates let in
    // Round one takes a.nhn and b.nhn from one multi-select dialog, round two takes c.nhn, and the
    // empty answer cancels the save dialog.
    answers << file("a.nhn") + "\n" + file("b.nhn") << file("c.nhn") << QString();
    boxes.queue(Answer::Yes);  // one more round
    boxes.queue(Answer::No);   // no further round
    boxes.queue(Answer::Yes);  // save: then cancelled in the dialog
    trigger(MainCommand::CombineFiles);
    ASSERT_GE(dialogs.size(), 3);
    EXPECT_EQ(dialogs[0].title, "Dateien Öffnen");
    EXPECT_TRUE(dialogs[0].multiple);
    // The second round's dialog starts at the last file picked in the first round.
    EXPECT_EQ(dialogs[1].startPath, file("b.nhn"));
    // With duplicates let in, Text 2 from both a.nhn and b.nhn is kept: 2 + 2 + 1 = 5 entries.
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2", "Text 2", "Text 3", "Text 5"}));
    EXPECT_EQ(boxes.asked().count(), 8);
    EXPECT_TRUE(told(QStringLiteral("Den Ordner \"%1\", der in den Einstellungen unter \"Pfadangaben\", "
                                    "\"Pfadangabe zu Notizenhorstdatei\" angegeben ist, gibt es nicht.\r\n\r\n"
                                    "Bitte wählen Sie die Dateien im folgenden Dialog.")
                         .arg(file("keine"))))
        << "the chooser had nothing: the user learns why";
    // One success box for each of a.nhn, b.nhn and c.nhn, where the chooser path in the test above
    // gives none.
    EXPECT_EQ(std::count_if(boxes.asked().begin(), boxes.asked().end(),
                            [](const MessageBox::Request& request) {
                                return request.text == "Die Notizenhorste wurden erfolgreich zusammengefügt.";
                            }),
              3)
        << "one box per file";
    // The save dialog was cancelled, so the result has no file, counts as changed, and the title
    // no longer names a.nhn, which it showed as "[a]".
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_FALSE(window->windowTitle().contains("a]"));
}

TEST_F(MainWindowCombine, BetweenTheRoundsTheBoxesAndTheStatusBarShowTheSameCombinedCardIndex)
{
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 3, 3);
    dataFile("alt.nhn", 7, 9);
    // alt.nhn's three entries are not in the result: the final count of 3 is a.nhn's two plus
    // b.nhn's one.
    startWithoutReferenceQuestion({file("alt.nhn")});
    window->Settings().Nhnpfad = file("keine");
    answerWindows({{"cb_ok"}});  // duplicates let in
    boxes.queue(Answer::Yes);    // one more round
    boxes.queue(Answer::No);     // no further round
    boxes.queue(Answer::No);     // unnamed
    // What the window shows while the second round's files are being chosen.
    QString shownText;
    QString status;
    int asked = 0;
    // A handler of its own instead of `answers`, so the window can be read while the second file
    // dialog is open.
    window->SetFileDialogHandler([&](const Notizenhorst::FileDialogRequest&) {
        if (++asked == 2) {
            shownText = window->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->GetText();
            status = pane(0);
        }
        // The first call gives a.nhn and the second b.nhn; the ASSERT below shows no third call
        // comes, as the No to the save question leaves the result unnamed without a dialog.
        return asked == 1 ? file("a.nhn") : asked == 2 ? file("b.nhn") : QString();
    });
    trigger(MainCommand::CombineFiles);
    ASSERT_EQ(asked, 2);
    // After round one the card index is a.nhn's two entries, so the status pane counts two and
    // shows the second, whose text the main box holds.
    EXPECT_EQ(status, " aktiv: Eintrag 2 von 2");
    EXPECT_EQ(shownText, "Text 2") << "the boxes still show the card index before the combination";
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
}

TEST_F(MainWindowCombine, AnUnnamedCombinationReadsAsANewCardIndexAndTheOldResultsClose)
{
    dataFile("a.nhn", 1, 2);
    dataFile("alt.nhn", 7, 9);
    startWithoutReferenceQuestion({file("alt.nhn")});
    window->Settings().Nhnpfad = file("keine");
    // A keyword search opens the result window, whose entry numbers refer to alt.nhn.
    window->SearchKeyword(WString("gemeinsam"));
    ASSERT_TRUE(window->Children().ResultWindow().isOpen);
    answerWindows({{"cb_ok"}});  // duplicates let in
    answers << file("a.nhn");
    boxes.queue(Answer::No);  // no further round
    boxes.queue(Answer::No);  // not saved: unnamed
    trigger(MainCommand::CombineFiles);
    ASSERT_EQ(texts(), QStringList({"Text 1", "Text 2"}));
    // An unnamed result shows the bare program name with no bracketed file name.
    EXPECT_EQ(window->windowTitle(), "Notizenhorst");
    // Paging rebuilds the title, which must stay unnamed.
    trigger(MainCommand::NextEntry);
    EXPECT_EQ(window->windowTitle(), "Notizenhorst") << "also after paging";
    EXPECT_FALSE(window->Children().ResultWindow().isOpen) << "its numbers named the old file's entries";
    EXPECT_FALSE(window->Children().ResultWindow().isVisible());
}

TEST_F(MainWindowCombine, ImportAddsExchangeAndDataFilesWithTheTrimmedKeyword)
{
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 2, 3);
    WDaten exchange;
    for (int n = 8; n <= 9; ++n)
        exchange.AppendEntry(sampleEntry(n));
    // x.nhx holds entries 8 and 9 in the exchange format.
    ASSERT_TRUE(ExchangeFileWriter(exchange.GetEntries()).Write(file("x.nhx"), {1, 2}, true));
    startWithoutReferenceQuestion({file("a.nhn")});
    // First window: filter duplicates with "optb_2" and go on; second, the keyword window, where "
    // Reise  " is typed with its surrounding spaces.
    answerWindows({{"optb_2", "cb_ok"}, {"  Reise  ", "cb_ok"}});
    // Both files in one dialog answer, joined by a newline.
    answers << file("x.nhx") + "\n" + file("b.nhn");
    boxes.queue(Answer::Yes);  // a keyword
    boxes.queue(Answer::No);   // keep the name
    trigger(MainCommand::Import);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Import-Dateien Öffnen");
    // The keyword makes "Text 2" of b.nhn differ from the one there.
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2", "Text 8", "Text 9", "Text 2", "Text 3"}));
    // The keyword is appended trimmed, so "k8,gemeinsam" becomes "k8,gemeinsam,Reise".
    EXPECT_EQ(window->CardIndex().GetEntry(2)[SDaten::Keywords], "k8,gemeinsam,Reise");
    // Entries already in the card index keep their keywords.
    EXPECT_EQ(window->CardIndex().GetEntry(1)[SDaten::Keywords], "k2,gemeinsam");
    // One "Daten importieren" box per imported file.
    EXPECT_EQ(titles().count("Daten importieren"), 2);
    // An import adds to the open file's card index, so its path stays and the change is unsaved.
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
    EXPECT_TRUE(window->Settings().dataChanged);
}

// After a combine or an import the card index in memory is no longer the open file's: saved under
// that file's name, the question says that its entries are lost, with "Nein" as the default. Once
// saved there, the file holds the card index again and the plain question returns.
TEST_F(MainWindowCombine, SavedOverTheOpenFileAfterACombineOrAnImportTheQuestionWarnsOfItsEntries)
{
    dataFile("a.nhn", 1, 3);
    dataFile("b.nhn", 4, 4);
    dataFile("c.nhn", 5, 5);
    // Collects only the overwrite questions, the boxes titled "Datei speichern".
    const auto overwriteQuestions = [this] {
        QList<MessageBox::Request> asked;
        for (const MessageBox::Request& request : boxes.asked())
            if (request.title == "Datei speichern")
                asked << request;
        return asked;
    };
    const QString kWarning = QStringLiteral("existiert bereits und ist ein Notizenhorst");

    startWithoutReferenceQuestion({file("a.nhn")});
    window->Settings().Nhnpfad = file("keine");
    answerWindows({{"cb_ok"}});  // duplicates let in
    // Round one takes b.nhn and c.nhn, the save dialog then names a.nhn, the open file, and the
    // empty answer ends the save once the overwrite is declined.
    answers << file("b.nhn") + "\n" + file("c.nhn") << file("a.nhn") << QString();
    boxes.queue(Answer::No);   // no further round
    boxes.queue(Answer::Yes);  // save under a new name: the open file's chosen, "Nein", cancelled
    trigger(MainCommand::CombineFiles);
    ASSERT_EQ(overwriteQuestions().size(), 1) << titles().join(", ").toStdString();
    EXPECT_TRUE(overwriteQuestions()[0].text.contains(kWarning)) << overwriteQuestions()[0].text.toStdString();
    EXPECT_EQ(overwriteQuestions()[0].defaultAnswer, Answer::No);
    // Only b.nhn's and c.nhn's entries: the combination leaves out the open file's.
    EXPECT_EQ(texts(), QStringList({"Text 4", "Text 5"}));
    WDaten kept;
    kept.SetFilePath(file("a.nhn"));
    // a.nhn on disk still has its three entries.
    ASSERT_FALSE(kept.LoadDataFile());
    EXPECT_EQ(kept.GetEntryCount(), 3u);

    boxes.clear();
    // A fresh window on a.nhn for the import case, with the boxes cleared just before so the
    // checks below see only this run.
    start({file("a.nhn")});
    window->Settings().Verweisabfrage = false;
    answerWindows({{"cb_ok"}});
    // Import b.nhn, then a.nhn as the save name, then nothing.
    answers << file("b.nhn") << file("a.nhn") << QString();
    boxes.queue(Answer::No);   // no keyword
    boxes.queue(Answer::Yes);  // save under a new name: the open file's chosen, "Nein", cancelled
    trigger(MainCommand::Import);
    ASSERT_EQ(overwriteQuestions().size(), 1) << titles().join(", ").toStdString();
    EXPECT_TRUE(overwriteQuestions()[0].text.contains(kWarning)) << overwriteQuestions()[0].text.toStdString();
    EXPECT_EQ(overwriteQuestions()[0].defaultAnswer, Answer::No);
    // The declined save keeps a.nhn as the open path.
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));

    // Saved into its file, the card index is that file's again.
    ASSERT_TRUE(window->SaveCommand());
    boxes.clear();
    answers << file("a.nhn") << QString();
    // The queued names are a.nhn and then none, and the command returns false; what is checked is
    // the one overwrite question's text.
    EXPECT_FALSE(window->SaveAsCommand());
    ASSERT_EQ(overwriteQuestions().size(), 1);
    EXPECT_EQ(overwriteQuestions()[0].text, OverwriteQuestion::Text());
}

// The duplicate question has only "Ok": Escape and the close box are the user's way out of every
// command that asks it, and nothing comes after it: no chooser, no file dialog, no change.
TEST_F(MainWindowCombine, EscapeOrTheCloseBoxInTheDuplicateQuestionCancelsTheCommand)
{
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 5, 5);
    startWithoutReferenceQuestion({file("a.nhn")});
    // No data file below it: a chooser that opened would end at once in the file dialog.
    window->Settings().Nhnpfad = file("keine");
    using Answering = std::function<void(QDialog*)>;
    // Each way out is tried on every command below: 2 × 3 = 6 runs, each checked against the
    // unchanged a.nhn.
    const std::pair<const char*, Answering> ways[] = {
        {"Escape", [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
        {"the close box", [](QDialog* dialog) { dialog->close(); }},
    };
    struct Command {
        const char* name;
        std::function<void(const Answering&)> run;  // runs the command, the duplicate question answered so
        QStringList told;                           // the boxes' titles
    };
    // Only the combine shows a box, "Hinweis", before its duplicate question; the import and the
    // drop show none.
    const Command commands[] = {
        {"import",
         [this](const Answering& answer) {
             whenModal(answer);
             trigger(MainCommand::Import);
         },
         {}},
        {"combine",
         [this](const Answering& answer) {
             whenModal(answer);
             trigger(MainCommand::CombineFiles);
         },
         {"Hinweis"}},
        {"a dropped file added",
         [this](const Answering& answer) {
             // For a drop the first modal window is the drop question; the cancelling answer is
             // registered before its buttons are clicked, so it meets the duplicate question that
             // adding brings up.
             whenModal([answer](QDialog* dropQuestion) {
                 whenModal(answer);
                 // "optb_2" chooses to add the dropped file, which leads to the duplicate
                 // question.
                 dropQuestion->findChild<QAbstractButton*>(QStringLiteral("optb_2"))->click();
                 dropQuestion->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
             });
             drop({"b.nhn"});
         },
         {}},
    };
    for (const auto& [way, answer] : ways)
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(command.name) + ", " + way);
            boxes.clear();
            dialogs.clear();
            command.run(answer);
            EXPECT_TRUE(dialogs.isEmpty()) << "no file dialog after the question was cancelled";
            EXPECT_EQ(titles(), command.told);
            // State carries over between runs on the same window, so a change left by one run
            // would also fail every later run.
            EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2"}));
            EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
            EXPECT_FALSE(window->Settings().dataChanged);
        }
}

TEST_F(MainWindowCombine, WithTheReferenceQuestionOnAnImportOffersToRebuildTheReferences)
{
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 3, 3);
    start({file("a.nhn")});
    // The reference question is on, so after the import the user is asked whether to rebuild
    // references.
    window->Settings().Verweisabfrage = true;
    answerWindows({{"cb_ok"}});
    answers << file("b.nhn");
    boxes.queue(Answer::No);   // no keyword
    boxes.queue(Answer::No);   // keep the name
    boxes.queue(Answer::Yes);  // rebuild the references
    trigger(MainCommand::Import);
    EXPECT_TRUE(titles().contains("Verweise erstellen"));
    // Every sample entry has the keyword "gemeinsam", so each refers to the two others.
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::References].isEmpty(), false);
    EXPECT_TRUE(told("Die Verweise auf die Einträge wurden erstellt."));
}

TEST_F(MainWindowCombine, ADamagedImportKeepsWhatItReadButIsNoSuccess)
{
    dataFile("a.nhn", 1, 1);
    dataFile("kaputt.nhn", 4, 6);
    // The file is cut short so that only part of it reads: two of its three entries come through.
    ASSERT_TRUE(truncateFile(file("kaputt.nhn"), 3));
    startWithoutReferenceQuestion({file("a.nhn")});
    answerWindows({{"cb_ok"}});
    answers << file("kaputt.nhn");
    boxes.queue(Answer::No);  // no keyword
    boxes.queue(Answer::No);  // keep the name
    trigger(MainCommand::Import);
    // What was read before the damage stays in the card index.
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 4", "Text 5"}));
    EXPECT_FALSE(told("Die Daten wurden erfolgreich importiert."));
    // The error box takes the place of the success box.
    EXPECT_TRUE(titles().contains("Fehler beim Importieren!")) << titles().join(" | ").toStdString();
}

TEST_F(MainWindowCombine, ADamagedFileInACombinationIsToldAsOne)
{
    dataFile("a.nhn", 1, 1);
    dataFile("kaputt.nhn", 4, 6);
    ASSERT_TRUE(truncateFile(file("kaputt.nhn"), 3));
    startWithoutReferenceQuestion({file("a.nhn")});
    // The data folder is the test directory, so the chooser lists kaputt.nhn too.
    window->Settings().Nhnpfad = dir.path();
    answerWindows({{"cb_ok"}});  // duplicates let in
    // Deferred to the duplicate question's modal loop, as in the chooser combine test above.
    QTimer::singleShot(0, [] { chooseInChooser({"a", "kaputt"}); });
    boxes.queue(Answer::No);  // left unnamed
    trigger(MainCommand::CombineFiles);
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 4", "Text 5"}));
    // The damage is told under the combination's own error title.
    EXPECT_TRUE(titles().contains("Fehler beim Kombinieren!")) << titles().join(" | ").toStdString();
}

TEST_F(MainWindowCombine, CsvFilesInAnImportGoThroughTheWizardAndAMissingOneIsTold)
{
    dataFile("a.nhn", 1, 1);
    dataFile("b.nhn", 4, 4);
    // A CSV file with a header row and one data row; its "Anmerkung/Text" column gives the entry
    // text "B".
    ASSERT_TRUE(AtomicFile::write(file("liste.csv"), QByteArray("Anmerkung/Text;Autor/Quelle\r\nB;A\r\n")));
    startWithoutReferenceQuestion({file("a.nhn")});
    // The duplicate question, then the CSV wizard, stepped on with "cb_weiter" and finished with
    // "cb_import".
    answerWindows({{"cb_ok"}, {"cb_weiter", "cb_import"}});
    // The missing file's extension is upper case, ".CSV", and its warning below names it.
    answers << file("liste.csv") + "\n" + file("fehlt.CSV") + "\n" + file("b.nhn");
    boxes.queue(Answer::No);  // no keyword
    boxes.queue(Answer::No);  // keep the name
    trigger(MainCommand::Import);
    EXPECT_EQ(texts(), QStringList({"Text 1", "B", "Text 4"}));
    // In order: the keyword question, the CSV file's three boxes, the missing file's warning,
    // b.nhn's import box and the save question.
    EXPECT_EQ(titles(), QStringList({"Globales Stichwort", "Trennzeichen", "CSV-Import", "CSV-Daten importieren",
                                     "Fehler", "Daten importieren", "Neuen Notizenhorst speichern"}));
    EXPECT_EQ(boxes.asked()[4].kind, MessageBox::Kind::Warning);
    EXPECT_EQ(boxes.asked()[4].text, "Die Datei " + file("fehlt.CSV") + " konnte nicht geöffnet werden!");
    EXPECT_TRUE(told("Die Daten wurden erfolgreich importiert."));
}

TEST_F(MainWindowCombine, AnImportThatAddedNothingAsksNothingMore)
{
    dataFile("a.nhn", 1, 2);
    // b.nhn repeats a.nhn's entries, so filtering duplicates leaves nothing to add.
    dataFile("b.nhn", 1, 2);  // nothing but duplicates
    // This CSV has no text column, so no entry comes from it.
    ASSERT_TRUE(AtomicFile::write(file("ohne.csv"), QByteArray("Autor/Quelle;Titel\r\nA;B\r\n")));
    const struct {
        const char* name;
        QString chosen;
        QList<QStringList> windows;
    } cases[] = {
        {"a CSV file without a text column", file("ohne.csv"), {{"cb_ok"}}},
        {"only duplicates", file("b.nhn"), {{"optb_2", "cb_ok"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // start runs per case, giving a fresh window; the reference question stays on here, so its
        // absence below shows nothing followed the empty import.
        start({file("a.nhn")});  // the reference question is on
        boxes.clear();
        answerWindows(c.windows);
        answers << c.chosen;
        boxes.queue(Answer::No);  // no keyword
        trigger(MainCommand::Import);
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
        EXPECT_FALSE(titles().contains("Neuen Notizenhorst speichern"));
        EXPECT_FALSE(titles().contains("Verweise erstellen"));
        EXPECT_FALSE(window->Settings().dataChanged);
        // The one dialog is the import's file dialog; the list is cleared for the next case.
        EXPECT_EQ(dialogs.size(), 1);
        dialogs.clear();
    }
}

TEST_F(MainWindowCombine, AnImportIsNeverSavedUnderTheNameOfACsvOrExchangeFile)
{
    dataFile("a.nhn", 1, 1);
    dataFile("b.nhn", 4, 4);
    const QByteArray csv("Anmerkung/Text;Autor/Quelle\r\nB;A\r\n");
    ASSERT_TRUE(AtomicFile::write(file("liste.csv"), csv));
    ASSERT_TRUE(AtomicFile::write(file("austausch.NHX"), csv));
    for (const char* name : {"liste.csv", "austausch.NHX"}) {
        SCOPED_TRACE(name);
        startWithoutReferenceQuestion({file("a.nhn")});
        answerWindows({{"cb_ok"}});
        // b.nhn is imported, and the save dialog then names the CSV or exchange file.
        answers << file("b.nhn") << file(name);
        boxes.queue(Answer::No);   // no keyword
        boxes.queue(Answer::Yes);  // save under a new name
        trigger(MainCommand::Import);
        // The saved name keeps the base and gets ".nhn": "liste.csv" becomes liste.nhn, and
        // "austausch.NHX" becomes austausch.nhn.
        const QString saved = file(QFileInfo(name).completeBaseName() + ".nhn");
        EXPECT_EQ(window->Settings().Datenpfad, saved);
        EXPECT_TRUE(QFile::exists(saved));
        QFile original(file(name));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // The chosen file's bytes are unchanged.
        EXPECT_EQ(original.readAll(), csv);
        // Removed so the next case starts without it.
        QFile::remove(saved);
    }
}

TEST_F(MainWindowCombine, DroppedFilesAreOpenedImportedOrRefusedByKind)
{
    dataFile("a.nhn", 1, 2);
    dataFile("b.nhn", 1, 5);
    dataFile("c.nhn", 6, 6);
    WDaten exchange;
    exchange.AppendEntry(sampleEntry(9));
    ASSERT_TRUE(ExchangeFileWriter(exchange.GetEntries()).Write(file("x.nhx"), {1}, true));
    startWithoutReferenceQuestion({file("a.nhn")});

    // The drop question answered "optb_2" (add), then the duplicate question; both dropped files
    // share one drop question.
    answerWindows({{"optb_2", "cb_ok"}, {"cb_ok"}});  // add, duplicates let in
    boxes.queue(Answer::No);                          // keep the name
    // x.nhx is imported, and notiz.doc, which was never written, is refused with "Falsche Datei".
    drop({"x.nhx", "notiz.doc"});
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2", "Text 9"}));
    EXPECT_EQ(titles(), QStringList({"Daten importieren", "Falsche Datei", "Neuen Notizenhorst speichern"}));
    EXPECT_TRUE(window->Settings().dataChanged);

    boxes.clear();
    // Cleared so the open below asks no save question.
    window->Settings().dataChanged = false;
    // "optb_1" opens the dropped file instead of adding it.
    answerWindows({{"optb_1", "cb_ok"}});
    drop({"b.nhn", "c.nhn"});
    EXPECT_EQ(window->Settings().Datenpfad, file("b.nhn")) << "only the first is opened";
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 5u);

    answerWindows({{"cb_ok"}});
    // A drop holding only a refused file.
    drop({"notiz.doc"});
    EXPECT_EQ(boxes.lastTitle(), "Falsche Datei");
    EXPECT_EQ(boxes.lastText(),
              "Die Datei " + file("notiz.doc") + " scheint keine gültige Notizenhorst-Datei zu sein.");

    // "optb_3" ends the drop question with nothing done: no box, and the open file stays b.nhn.
    answerWindows({{"optb_3", "cb_ok"}});
    boxes.clear();
    drop({"a.nhn"});
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(window->Settings().Datenpfad, file("b.nhn"));
}

TEST_F(MainWindowCombine, AFileThatIsNoCardIndexIsRefusedOnEveryWayInAndNeverSavedOver)
{
    dataFile("a.nhn", 1, 2);
    dataFile("c.nhn", 5, 5);
    // A picture named as a card index, and one standing in as the newer backup copy of c.nhn.
    const QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(200, '\x7f');
    ASSERT_TRUE(AtomicFile::write(file("bild.nhn"), picture));
    ASSERT_TRUE(AtomicFile::write(file("c.nhb"), picture));
    QFile copy(file("c.nhb"));
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // The backup copy is made 120 seconds newer than c.nhn, so opening c.nhn offers it.
    ASSERT_TRUE(
        copy.setFileTime(QFileInfo(file("c.nhn")).lastModified().addSecs(120), QFileDevice::FileModificationTime));
    copy.close();
    startWithoutReferenceQuestion({file("a.nhn")});
    // The refusal text names the full path of the refused file.
    const auto refusal = [&](const QString& name) {
        return QString::fromUtf16(u"Die Datei \"%1\" ist keine Notizenhorst-Datei.").arg(file(name));
    };

    // Seven ways in, all run on the same window with a.nhn open; each must leave the card index,
    // path, title and change flag as they were.
    const struct {
        const char* way;
        std::function<void()> run;
        const char* title;
        const char* refused;
    } ways[] = {
        {"Laden",
         [&] {
             answers << file("bild.nhn");
             trigger(MainCommand::Open);
         },
         "Fehler beim Laden!", "bild.nhn"},
        {"a given path", [&] { window->OpenPath(file("bild.nhn")); }, "Fehler beim Laden!", "bild.nhn"},
        {"dropped to open",
         [&] {
             answerWindows({{"optb_1", "cb_ok"}});
             drop({"bild.nhn"});
         },
         "Fehler beim Laden!", "bild.nhn"},
        {"dropped to add",
         [&] {
             answerWindows({{"optb_2", "cb_ok"}, {"cb_ok"}});
             drop({"bild.nhn"});
         },
         "Fehler beim Importieren!", "bild.nhn"},
        {"imported",
         [&] {
             answerWindows({{"cb_ok"}});
             answers << file("bild.nhn");
             boxes.queue(Answer::No);  // no keyword
             trigger(MainCommand::Import);
         },
         "Fehler beim Importieren!", "bild.nhn"},
        {"chosen in the file chooser",
         [&] {
             window->Settings().Nhnpfad = dir.path();
             chooseInChooser({"bild"});
             trigger(MainCommand::SwitchFile);
         },
         "Fehler beim Laden!", "bild.nhn"},
        {"the newer backup copy",
         [&] {
             answers << file("c.nhn");
             boxes.queue(Answer::No);  // load the backup copy
             trigger(MainCommand::Open);
         },
         "Fehler beim Laden!", "c.nhb"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        boxes.clear();
        way.run();
        EXPECT_TRUE(titles().contains(way.title)) << titles().join(" | ").toStdString();
        EXPECT_TRUE(told(refusal(way.refused)));
        EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2"}));
        EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
        // The title still shows "[a]", so nothing else was opened.
        EXPECT_EQ(window->windowTitle(), "Notizenhorst - [a]");
        EXPECT_FALSE(window->Settings().dataChanged);
    }

    // A new entry saved goes to the open card index's own file; the picture stays as it was.
    window->CardIndex().AppendEntry(sampleEntry(3));
    window->Settings().dataChanged = true;
    boxes.clear();
    // The dialog count before saving, so that any new dialog would show.
    const qsizetype dialogsBefore = dialogs.size();
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(dialogs.size(), dialogsBefore);
    // Neither refused file was written.
    EXPECT_EQ(readFileBytes(file("bild.nhn")), picture);
    EXPECT_EQ(readFileBytes(file("c.nhb")), picture);
    WDaten saved;
    saved.SetFilePath(file("a.nhn"));
    const bool failed = saved.LoadDataFile();
    EXPECT_FALSE(failed);
    EXPECT_EQ(saved.GetEntryCount(), 3u);
}

TEST_F(MainWindowCombine, FileCorrectionTidiesKeywordsAndAttachmentPaths)
{
    WDaten data;
    SDaten entry = sampleEntry(1);
    // Keywords with spaces, an empty item, a quoted item holding a comma, and a trailing comma.
    entry[SDaten::Keywords] = WString(" Reise , Berlin,, \"a, b\" ,  ");
    // A Windows path, an HTTP URL and a mailto link with backslashes, a quoted path holding a
    // semicolon, and a Unix path.
    entry[SDaten::Attachments] =
        WString("C:\\Daten\\brief.txt;HTTP://x.de\\a\\b;mailto:a\\b;\"ordner\\x;y.txt\";/home/ich/plan.pdf");
    data.AppendEntry(entry);
    data.AppendEntry(sampleEntry(2));
    ASSERT_TRUE(data.SaveDataFile(file("a.nhn")));
    start({file("a.nhn")});

    // "cb_1" starts the correction with the window's first choice, the keywords.
    answerWindows({{"cb_1"}});
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);  // the references stay as they are
    trigger(MainCommand::CorrectFile);
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].text,
              "Es sollen Stichworte korrigiert werden. Soll diese Aktion jetzt durchgeführt werden?");
    EXPECT_EQ(boxes.lastTitle(), "Datei korrigieren beendet");
    EXPECT_EQ(boxes.lastText(), "Die Stichworte wurden korrigiert. Sollen jetzt die Verweise aktualisiert werden?");
    // Each item is trimmed and empty items are dropped, while the quoted item keeps its comma: "
    // Reise , Berlin,, \"a, b\" ,  " becomes "Reise,Berlin,\"a, b\"".
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Keywords], "Reise,Berlin,\"a, b\"");
    // An entry whose keywords are already tidy is left as it is.
    EXPECT_EQ(window->CardIndex().GetEntry(1)[SDaten::Keywords], "k2,gemeinsam");
    EXPECT_TRUE(window->Settings().dataChanged);

    // "optb_2" picks the attachment paths.
    answerWindows({{"optb_2", "cb_1"}});
    boxes.queue(Answer::Yes);
    trigger(MainCommand::CorrectFile);
    EXPECT_EQ(boxes.lastTitle(), "Fertig");
    // Backslashes become slashes in the Windows path, the mailto link and the quoted path; the
    // HTTP URL keeps its backslashes, and the quoted semicolon stays within one path.
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Attachments],
              "C:/Daten/brief.txt;HTTP://x.de\\a\\b;mailto:a/b;\"ordner/x;y.txt\";/home/ich/plan.pdf");

    // "cb_2" closes the window, and nothing is asked.
    answerWindows({{"cb_2"}});
    boxes.clear();
    trigger(MainCommand::CorrectFile);
    EXPECT_TRUE(boxes.asked().isEmpty());

    // Yes rebuilds the references of the corrected keywords.
    answerWindows({{"cb_1"}});
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::Yes);
    // The first Yes confirms the correction and the second rebuilds the references.
    trigger(MainCommand::CorrectFile);
    EXPECT_EQ(boxes.lastText(), "Die Verweise auf die Einträge wurden erstellt.");

    // With the reference question off, nothing is asked after the correction.
    window->Settings().Verweisabfrage = false;
    answerWindows({{"cb_1"}});
    boxes.clear();
    boxes.queue(Answer::Yes);
    trigger(MainCommand::CorrectFile);
    // Only the confirmation is asked.
    EXPECT_EQ(boxes.asked().size(), 1);
}

}  // namespace
