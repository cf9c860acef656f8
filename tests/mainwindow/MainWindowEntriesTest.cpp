/*
 * Tests the main window's commands that change entries: duplicating, deleting, moving, adding and
 * removing keywords, titles, attachments, change stamps and the full view. Each test starts the
 * window on a newly written card index, with a manual clock fixed at one instant and the stamp
 * setting on, so every change stamp equals kStamp. Message boxes are answered from a queue filled
 * before the command runs. Modal dialogs are answered by whenModal handlers registered before the
 * trigger, since the dialogs block inside it. Afterwards the tests read the card index, the
 * bookmarks, the result window and the backup file to see that the numbers followed the change.
 */
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "editor/FormBigView.h"
#include "editor/FormLink.h"
#include "mainwindow/FormLesezeichen.h"
#include "platform/ManualClock.h"
#include "search/FormShow.h"
#include "support/ModalDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace mainwindowtest {
namespace {

using Answer = MessageBox::Answer;
using MainCommands::KeywordMenu;
using MainCommands::TextMenu;

// The text the fixture's manual clock yields; a stamped field carries it behind its creation part
// and a ";".
const QString kStamp = QStringLiteral("Zuletzt geändert am: Freitag, den 01. März 2024, um 09:30 Uhr;");
const QString kRebuildQuestionAfterInsert =
    QStringLiteral("Es wurde ein Eintrag eingefügt. Dadurch sind die Verweise wahrscheinlich nicht mehr aktuell. "
                   "Soll die Verweisliste jetzt aktualisiert werden?");

class MainWindowEntries : public MainWindowTest
{
protected:
    // A data file of `count` sample entries, entry `shown` current, the change stamp on.
    void startWith(int count, unsigned shown = 1)
    {
        // Rewrites a.nhn on each call, so table rows that call startWith again begin from the same
        // sample data.
        ASSERT_TRUE(writeNewCardIndex(file("a.nhn"), count));
        start({file("a.nhn"), QString::number(shown)});
        // With the manual clock every change stamp reads the same instant, so stamps can be
        // compared with kStamp.
        window->CardIndex().SetClock(clock);
        window->Settings().Zeitstempel = true;
    }
    // In the bookmark list's own order, not sorted: bookmarks added as 2, 4, 5, 3 come back in
    // that order.
    QList<unsigned> bookmarks() const
    {
        QList<unsigned> numbers;
        for (qsizetype i = 0; i < window->Bookmarks().GetBookmarkCount(); ++i)
            numbers.append(window->Bookmarks().GetBookmark(i));
        return numbers;
    }
    void setBookmarks(const QList<unsigned>& numbers)
    {
        for (unsigned number : numbers)
            window->Bookmarks().AddBookmark(number);
    }
    QStringList texts() const { return textsOf(window->CardIndex()); }
    // The texts of the entries in a data file, as the next start reads them.
    static QStringList textsIn(const QString& path)
    {
        WDaten read;
        read.SetFilePath(path);
        // A failed load yields a one-item marker list, so the comparison fails with a readable
        // value.
        const bool failed = read.LoadDataFile();
        return failed ? QStringList({"(unreadable)"}) : textsOf(read);
    }
    static QStringList textsOf(const WDaten& data)
    {
        QStringList list;
        for (const SDaten& entry : data.GetEntries())
            list.append(entry[SDaten::Text]);
        return list;
    }
    SDaten entry(unsigned number) const { return window->CardIndex().GetEntry(long(number) - 1); }
    void setEntryField(unsigned number, int field, const QString& text)
    {
        SDaten changed = entry(number);
        changed[field] = text;
        window->CardIndex().SetEntry(changed, long(number) - 1);
    }
    ExtendedRTB* textBox() const { return window->findChild<ExtendedRTB*>("rtb_main"); }
    QListWidget* keywordList() const { return window->findChild<QListWidget*>("lb_stichwort"); }
    // Shows the current entry with `text` as its text and selects all of it.
    void showAndSelect(const QString& text)
    {
        setEntryField(current(), SDaten::Text, text);
        window->ShowCurrentEntry();
        textBox()->selectAll();
    }
    // Every menu of the menu bar refreshes its items, so the commands' enabled states follow the
    // current selection before they are checked or triggered.
    void openMenus()
    {
        for (QAction* menu : window->menuBar()->actions())
            emit menu->menu()->aboutToShow();
    }
    // Runs the move command, typing `target` into the number dialog.
    void moveTo(const QString& target)
    {
        whenModal([target](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("textb_1")->setText(target);
            dialog->findChild<QPushButton*>("cb_1")->click();
        });
        trigger(MainCommand::MoveEntry);
    }

    // Set to the instant that kStamp spells out.
    ManualClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 30))};
};

TEST_F(MainWindowEntries, EntryCommandsAndTheirMenuItemsAreEnabled)
{
    startWith(3);
    for (MainCommand command :
         {MainCommand::DuplicateEntry, MainCommand::DeleteEntry, MainCommand::MoveEntry, MainCommand::AutomaticTitles})
        EXPECT_TRUE(enabled(command)) << Id(command);
    EXPECT_TRUE(button(ToolButton::DeleteEntry)->isEnabled());

    openMenus();
    // Before anything is selected, the commands that act on the selection stay off.
    for (MainCommand command : {MainCommand::AddKeyword, MainCommand::RemoveKeyword, MainCommand::TitleFromSelection})
        EXPECT_FALSE(enabled(command)) << "nothing selected: " << Id(command);
    textBox()->selectAll();
    openMenus();
    for (MainCommand command : {MainCommand::AddKeyword, MainCommand::RemoveKeyword, MainCommand::TitleFromSelection})
        EXPECT_TRUE(enabled(command)) << Id(command);
    emit window->PopupMenu(Popup::Text)->aboutToShow();
    for (TextMenu item : {TextMenu::AddKeyword, TextMenu::RemoveKeyword, TextMenu::TitleFromSelection})
        EXPECT_TRUE(popupItem(Popup::Text, item)->isEnabled()) << Id(item);

    emit window->PopupMenu(Popup::Keyword)->aboutToShow();
    // Removing from the keyword menu needs a selected keyword, so it is off until row 0 is
    // selected.
    EXPECT_FALSE(popupItem(Popup::Keyword, KeywordMenu::Remove)->isEnabled());
    keywordList()->item(0)->setSelected(true);
    emit window->PopupMenu(Popup::Keyword)->aboutToShow();
    EXPECT_TRUE(popupItem(Popup::Keyword, KeywordMenu::Remove)->isEnabled());
}

TEST_F(MainWindowEntries, StampModifiedKeepsTheCreationPartAndDropsFurtherParts)
{
    startWith(1);
    // The part before the first ";" is kept as the creation part, and everything after it gives
    // way to one new change part, so "A;B;C;" becomes "A;" plus the stamp. An empty field, or one
    // starting with ";", has an empty creation part and gives ";" plus the stamp.
    const struct {
        const char* name;
        QString field;
        QString stamped;
    } cases[] = {
        {"empty", "", ";" + kStamp},
        {"no creation stamp", ";Zuletzt geändert am: B Uhr;", ";" + kStamp},
        {"both parts", "Erstellt am: A Uhr;Zuletzt geändert am: B Uhr;", "Erstellt am: A Uhr;" + kStamp},
        {"three parts", "A;B;C;", "A;" + kStamp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window->StampModified(c.field), c.stamped) << c.name;
}

TEST_F(MainWindowEntries, DuplicateInsertsOrAppendsAStampedCopyAndRenumbersTheBookmarks)
{
    // Each row starts afresh with five entries and bookmarks 2, 4, 5, 3. With Yes the copy goes
    // behind entry 3 and becomes current at 4, so bookmarks 4 and 5 become 5 and 6, and the
    // rebuild question comes last. With No the copy is appended as entry 6 and nothing is
    // renumbered. With entry 5 current no question is asked, and only a note precedes the append.
    const struct {
        const char* name;
        unsigned current;
        QList<Answer> answers;
        QStringList texts;
        unsigned currentAfter;
        QList<unsigned> bookmarks;
        QString lastTitle;
    } cases[] = {
        {"Yes inserts behind the current entry",
         3,
         {Answer::Yes, Answer::No},
         {"Text 1", "Text 2", "Text 3", "Text 3", "Text 4", "Text 5"},
         4,
         {2, 5, 6, 3},
         "Verweise aktualisieren"},
        {"No appends",
         3,
         {Answer::No},
         {"Text 1", "Text 2", "Text 3", "Text 4", "Text 5", "Text 3"},
         6,
         {2, 4, 5, 3},
         "Eintrag duplizieren"},
        {"Cancel changes nothing",
         3,
         {Answer::Cancel},
         {"Text 1", "Text 2", "Text 3", "Text 4", "Text 5"},
         3,
         {2, 4, 5, 3},
         "Eintrag duplizieren"},
        {"the last entry is appended after a note",
         5,
         {},
         {"Text 1", "Text 2", "Text 3", "Text 4", "Text 5", "Text 5"},
         6,
         {2, 4, 5, 3},
         "Eintrag duplizieren"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(5, c.current);
        setBookmarks({2, 4, 5, 3});
        window->ShowBookmarkWindow();
        boxes.clear();
        for (Answer answer : c.answers)
            boxes.queue(answer);
        trigger(MainCommand::DuplicateEntry);

        EXPECT_EQ(texts(), c.texts);
        EXPECT_EQ(current(), c.currentAfter);
        EXPECT_EQ(bookmarks(), c.bookmarks);
        EXPECT_EQ(window->Children().BookmarkWindow().Numbers().size(), c.bookmarks.size());
        EXPECT_EQ(boxes.lastTitle(), c.lastTitle);
        // Only the rows that added an entry expect six texts, so the count tells whether the data
        // changed.
        const bool changed = c.texts.size() == 6;
        EXPECT_EQ(window->Settings().dataChanged, changed);
        if (changed) {
            EXPECT_EQ(entry(c.currentAfter)[SDaten::TimeStamps], ";" + kStamp) << "the copy is stamped";
            // The copy keeps the original's title.
            EXPECT_EQ(entry(c.currentAfter)[SDaten::Title], entry(c.current)[SDaten::Title]);
            EXPECT_EQ(entry(c.current)[SDaten::TimeStamps], "") << "the original is not";
        }
        // Destroying the window ends the row, so the next startWith builds a new one.
        window.reset();
    }
}

TEST_F(MainWindowEntries, DuplicateTellsTheExactTexts)
{
    startWith(2, 1);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    trigger(MainCommand::DuplicateEntry);
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::YesNoCancel);
    EXPECT_EQ(boxes.asked()[0].text,
              "Soll der duplizierte Eintrag nach dem aktuell angezeigten Eintrag eingefügt (dann wählen Sie \"JA\") "
              "oder ans Ende des Notizenhorsts gesetzt werden (dann wählen Sie \"NEIN\")?");
    EXPECT_EQ(boxes.asked()[1].text, kRebuildQuestionAfterInsert);

    // With the last entry current the copy can only be appended, so no Yes/No question comes and
    // only this note is shown.
    trigger(MainCommand::LastEntry);
    trigger(MainCommand::DuplicateEntry);
    EXPECT_EQ(boxes.lastText(), "Der zu duplizierende Eintrag befindet sich bereits am Ende des Notizenhorsts. Das "
                                "Duplikat wird hinter diesem Eintrag eingefügt, also ans Ende des Notizenhorsts "
                                "gesetzt.");
}

TEST_F(MainWindowEntries, DuplicateCopiesTheEntryShownTemporarily)
{
    startWith(4, 1);
    // Entry 3 is shown while entry 1 stays current. The command copies the shown entry, and
    // afterwards both current and shown name the copy at 4.
    window->ShowEntryTemporarily(3);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    trigger(MainCommand::DuplicateEntry);
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2", "Text 3", "Text 3", "Text 4"}));
    EXPECT_EQ(current(), 4u);
    EXPECT_EQ(window->ShownEntry(), 4u);
}

TEST_F(MainWindowEntries, DeleteRemovesTheShownEntryAndRenumbersTheBookmarks)
{
    startWith(4, 1);
    // Deleting the shown entry 3 drops bookmark 3 and moves 4 down to 3, so bookmarks 1, 3, 4, 2
    // become 1, 3, 2.
    setBookmarks({1, 3, 4, 2});
    window->ShowEntryTemporarily(3);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    button(ToolButton::DeleteEntry)->trigger();

    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2", "Text 4"}));
    EXPECT_EQ(bookmarks(), QList<unsigned>({1, 3, 2}));
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, "Eintrag löschen");
    EXPECT_EQ(boxes.asked()[0].text, "Soll der Eintrag wirklich gelöscht werden?");
    EXPECT_EQ(boxes.asked()[1].title, "Verweise aktualisieren");
    EXPECT_EQ(boxes.asked()[1].text, "Ein Eintrag wurde gelöscht. Soll die Verweisliste jetzt aktualisiert werden?");
    EXPECT_TRUE(window->Settings().dataChanged);
    // After the deletion, shown and current name the same entry.
    EXPECT_EQ(window->ShownEntry(), current());
}

TEST_F(MainWindowEntries, DeleteAnsweredNoChangesNothing)
{
    startWith(2, 1);
    boxes.queue(Answer::No);
    trigger(MainCommand::DeleteEntry);
    EXPECT_EQ(texts().size(), 2);
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowEntries, DeleteWithRebuildWritesTheBackupCopyAndTellsOnlyAfterTheRebuild)
{
    startWith(3, 1);
    // With Autobackup on, the command writes the copy a.nhb, and WaitForWrites is awaited before
    // the file is checked.
    window->Settings().Autobackup = true;
    const QString backup = file("a.nhb");
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::Yes);
    trigger(MainCommand::DeleteEntry);
    // Three boxes come: the delete question, the rebuild question, and the closing note, which
    // appears only after the rebuild.
    ASSERT_EQ(boxes.asked().size(), 3);
    EXPECT_EQ(boxes.lastTitle(), "Fertig");
    EXPECT_EQ(boxes.lastText(), "Die Einträge wurden aktualisiert.");
    EXPECT_EQ(entry(1)[SDaten::References], "1");
    ASSERT_TRUE(window->Backups().WaitForWrites());
    EXPECT_TRUE(QFile::exists(backup));

    // Declining the rebuild keeps the deletion in the copy all the same.
    ASSERT_TRUE(QFile::remove(backup));
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    trigger(MainCommand::DeleteEntry);
    ASSERT_TRUE(window->Backups().WaitForWrites());
    // Two deletions of entry 1 from three entries leave only "Text 3", and the backup file read
    // back holds the same.
    EXPECT_EQ(texts(), QStringList({"Text 3"}));
    EXPECT_EQ(textsIn(backup), QStringList({"Text 3"}));
}

TEST_F(MainWindowEntries, DeletingTheLastBookmarkedEntryClosesTheBookmarkWindow)
{
    // Entry 2 is current and is the only bookmark. Deleting it leaves no bookmarks, so the
    // bookmark window closes and its command turns off.
    startWith(2, 2);
    setBookmarks({2});
    window->ShowBookmarkWindow();
    ASSERT_TRUE(window->Children().BookmarkWindow().IsOpen());
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    trigger(MainCommand::DeleteEntry);
    EXPECT_TRUE(bookmarks().isEmpty());
    EXPECT_FALSE(window->Children().BookmarkWindow().IsOpen());
    EXPECT_FALSE(enabled(MainCommand::ShowBookmarks));
}

// The open result window's rows as "number: title", in the window's order.
QStringList resultRows(const FormShow& results)
{
    // Column 0 holds the entry number and column 1 its title.
    const auto* list = results.findChild<WListViewEx*>("lv_eintrag");
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows << list->GetItemText(row, 0) + ": " + list->GetItemText(row, 1);
    return rows;
}

// Chooses row `row` of the result list with Enter, as the user does.
void chooseRow(const FormShow& results, int row)
{
    auto* list = results.findChild<WListViewEx*>("lv_eintrag");
    (void)list->SelectItem(row);
    // Return on the list chooses the selected row. processEvents lets the resulting reactions run
    // before the caller checks the current entry.
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(MainWindowEntries, AfterADeletionTheResultsNameTheEntriesNowThere)
{
    // All five entries share the keyword "gemeinsam". Deleting the current entry 3 moves 4 and 5
    // down to 3 and 4, so row 2 now names entry 3, titled "Titel 4".
    startWith(5, 3);
    window->SearchKeyword(WString("gemeinsam"));
    const FormShow& results = window->Children().ResultWindow();
    ASSERT_EQ(results.ListedEntries(), (WArray<long>{1, 2, 3, 4, 5}));
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);  // no rebuild
    trigger(MainCommand::DeleteEntry);
    EXPECT_EQ(resultRows(results), QStringList({"1: Titel 1", "2: Titel 2", "3: Titel 4", "4: Titel 5"}));

    // A row chosen shows the entry it names.
    chooseRow(results, 2);
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(title(), "Titel 4");
}

TEST_F(MainWindowEntries, AfterAnInsertionTheResultsNameTheEntriesNowThere)
{
    // With entry 2 current the new entry becomes 3, so the old 3 to 5 become 4 to 6, and row 2
    // names entry 4, titled "Titel 3".
    startWith(5, 2);
    window->SearchKeyword(WString("gemeinsam"));
    const FormShow& results = window->Children().ResultWindow();
    ASSERT_EQ(results.ListedEntries(), (WArray<long>{1, 2, 3, 4, 5}));
    boxes.queue(Answer::No);  // no rebuild
    whenModal([](QDialog* editor) {
        editor->findChild<ExtendedRTB*>("rtb_main")->SetText("Eingefügt");
        editor->findChild<QPushButton*>("cb_ok")->click();
    });
    trigger(MainCommand::InsertEntry);
    ASSERT_EQ(entry(3)[SDaten::Text], "Eingefügt");
    EXPECT_EQ(resultRows(results), QStringList({"1: Titel 1", "2: Titel 2", "4: Titel 3", "5: Titel 4", "6: Titel 5"}));

    // A row chosen shows the entry it names.
    chooseRow(results, 2);
    EXPECT_EQ(current(), 4u);
    EXPECT_EQ(title(), "Titel 3");
}

TEST_F(MainWindowEntries, AfterAMoveTheResultsKeepTheWindowsOrder)
{
    startWith(5, 1);
    window->SearchKeyword(WString("gemeinsam"));
    const FormShow& results = window->Children().ResultWindow();
    boxes.queue(Answer::No);  // no rebuild
    // Moving entry 1 to place 3 makes the old 2 and 3 the new 1 and 2, and the old 1 the new 3.
    // The rows therefore stay in number order while their titles change.
    moveTo("3");
    EXPECT_EQ(resultRows(results), QStringList({"1: Titel 2", "2: Titel 3", "3: Titel 1", "4: Titel 4", "5: Titel 5"}));
    // Printing and the other commands over the list take it in this order.
    EXPECT_EQ(results.ListedEntries(), (WArray<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(results.Tabs().records.at(results.SelectedTab()).numbers, (WArray<long>{1, 2, 3, 4, 5}));
}

TEST_F(MainWindowEntries, DeletingTheOnlyEntryLeavesAnEmptyCardIndex)
{
    startWith(1, 1);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    trigger(MainCommand::DeleteEntry);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    // With no entries left, the delete command is off.
    EXPECT_FALSE(enabled(MainCommand::DeleteEntry));
}

TEST_F(MainWindowEntries, MoveTakesTheCurrentEntryToTheChosenPlaceAndIntoTheBackupCopy)
{
    // Moving entry 2 to place 4 shifts 3 and 4 down to 2 and 3. Bookmarks 2, 3, 5 become 4, 2, 5
    // in list order, while the bookmark window lists them sorted.
    startWith(5, 2);
    window->Settings().Autobackup = true;
    setBookmarks({2, 3, 5});
    window->ShowBookmarkWindow();
    boxes.queue(Answer::No);
    moveTo("4");

    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 3", "Text 4", "Text 2", "Text 5"}));
    EXPECT_EQ(current(), 4u);
    EXPECT_EQ(bookmarks(), QList<unsigned>({4, 2, 5}));
    EXPECT_EQ(window->Children().BookmarkWindow().Numbers(), WArray<unsigned>({2, 4, 5}));
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Verweise aktualisieren");
    EXPECT_EQ(boxes.lastText(), "Ein Eintrag wurde eingefügt. Dadurch sind die Verweise wahrscheinlich nicht mehr "
                                "aktuell. Soll die Verweisliste jetzt aktualisiert werden?");
    EXPECT_TRUE(window->Settings().dataChanged);
    ASSERT_TRUE(window->Backups().WaitForWrites());
    // The backup copy holds the entries in their moved order.
    EXPECT_EQ(textsIn(file("a.nhb")), texts());
}

TEST_F(MainWindowEntries, MovingToTheOwnPlaceOrCancellingDoesNothing)
{
    startWith(3, 2);
    // Moving to its own place 2 changes nothing and asks nothing; the rejected dialog below does
    // the same.
    moveTo("2");
    whenModal([](QDialog* dialog) { dialog->reject(); });
    trigger(MainCommand::MoveEntry);
    EXPECT_EQ(texts(), QStringList({"Text 1", "Text 2", "Text 3"}));
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowEntries, AddingTheSelectionStoresTheExactKeywordField)
{
    // The selection is trimmed, and a keyword holding a comma is stored in quotes. Duplicates
    // compare exactly, case included, so "Gemeinsam" is added beside "gemeinsam". A quoted item
    // compares by its text without quotes, so "x,y" counts as present.
    const struct {
        const char* name;
        QString keywords;
        QString selection;
        QString stored;  // empty: refused
    } cases[] = {
        {"appended", "k1,gemeinsam", "  alpha ", "k1,gemeinsam,alpha"},
        {"to an empty field", "", "alpha", "alpha"},
        {"differing in case", "k1,gemeinsam", "Gemeinsam", "k1,gemeinsam,Gemeinsam"},
        {"holding a comma, quoted", "k1", "beta, gamma", "k1,\"beta, gamma\""},
        {"beside a quoted item", "\"x,y\",b", "c", "\"x,y\",b,c"},
        {"already there", "k1,gemeinsam", "gemeinsam", ""},
        {"already there quoted", "\"x,y\",b", "x,y", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(1);
        setEntryField(1, SDaten::Keywords, c.keywords);
        showAndSelect(c.selection);
        openMenus();
        boxes.clear();
        trigger(MainCommand::AddKeyword);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(entry(1)[SDaten::Keywords], c.keywords);
            EXPECT_EQ(boxes.lastTitle(), "Doppelter Eintrag");
            EXPECT_EQ(boxes.lastText(), "Dieses Stichwort existiert bereits. Das Hinzufügen wurde nicht durchgeführt.");
            EXPECT_FALSE(window->Settings().dataChanged);
        } else {
            EXPECT_EQ(entry(1)[SDaten::Keywords], c.stored);
            EXPECT_EQ(entry(1)[SDaten::TimeStamps], ";" + kStamp);
            EXPECT_TRUE(boxes.asked().isEmpty());
            EXPECT_TRUE(window->Settings().dataChanged);
            // The list shows one row per item of the stored field, split the same way.
            EXPECT_EQ(keywordList()->count(), EntryDisplay::Keywords(c.stored).size());
        }
        window.reset();
    }
}

TEST_F(MainWindowEntries, RemovingTheSelectionTakesAwayOnlyTheWholeItem)
{
    // Only a whole item matches, after trimming and folding A-Z, so "a" never takes "ab" and
    // "Äpfel" does not match "äpfel". Of two equal items, only the first goes.
    const struct {
        const char* name;
        QString keywords;
        QString selection;
        QString stored;  // empty: not found
    } cases[] = {
        {"never part of another keyword", "ab,a,ba", " a ", "ab,ba"},
        {"folding A-Z", "Alpha,beta", "ALPHA", "beta"},
        {"one of two equal items", "a,b,a", "a", "b,a"},
        {"a quoted item", "\"x,y\",b", "X,Y", "b"},
        {"beside a quoted item", "\"x,y\",b", "b", "\"x,y\""},
        {"umlauts match exactly", "Äpfel", "äpfel", ""},
        {"not there", "ab,ba", "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(1);
        window->Settings().ListSort = 2;
        setEntryField(1, SDaten::Keywords, c.keywords);
        showAndSelect(c.selection);
        boxes.clear();
        choose(Popup::Text, TextMenu::RemoveKeyword);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(entry(1)[SDaten::Keywords], c.keywords);
            EXPECT_EQ(boxes.lastTitle(), "Fehler");
            EXPECT_EQ(boxes.lastText(),
                      "Das Stichwort wurde nicht gefunden. Bitte überprüfe die korrekte Schreibweise!");
        } else {
            EXPECT_EQ(entry(1)[SDaten::Keywords], c.stored);
            EXPECT_EQ(entry(1)[SDaten::TimeStamps], ";" + kStamp);
            EXPECT_TRUE(window->Settings().dataChanged);
        }
        window.reset();
    }
}

TEST_F(MainWindowEntries, RemovingSelectedKeywordsKeepsTheOthersInFieldOrder)
{
    startWith(1);
    window->Settings().ListSort = 1;  // the list sorted, the field keeps its own order
    setEntryField(1, SDaten::Keywords, "zeta,\"x,y\",alpha,mu");
    window->ShowCurrentEntry();
    // Selects "x,y" and "alpha". The field keeps "zeta" and "mu" in its own order, although the
    // list shows them sorted.
    for (int row = 0; row < keywordList()->count(); ++row)
        keywordList()->item(row)->setSelected(keywordList()->item(row)->text() != "mu"
                                              && keywordList()->item(row)->text() != "zeta");
    choose(Popup::Keyword, KeywordMenu::Remove);
    EXPECT_EQ(entry(1)[SDaten::Keywords], "zeta,mu");
    EXPECT_EQ(keywordList()->count(), 2);
}

TEST_F(MainWindowEntries, SelectionBecomesTheTitleOfTheShownEntry)
{
    // The selection " Neu " is stored trimmed as "Neu". An existing title is replaced only on Yes,
    // while No and Cancel keep it; with no title, nothing is asked.
    const struct {
        const char* name;
        QString title;
        QList<Answer> answers;
        QString stored;
    } cases[] = {
        {"no title yet", "", {}, "Neu"},
        {"replaced on Yes", "Alt", {Answer::Yes}, "Neu"},
        {"kept on No", "Alt", {Answer::No}, "Alt"},
        {"kept on Cancel", "Alt", {Answer::Cancel}, "Alt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(2);
        setEntryField(2, SDaten::Title, c.title);
        setEntryField(2, SDaten::Text, " Neu ");
        // Entry 2 is only shown, yet the title goes to it, while current entry 1 keeps "Titel 1".
        window->ShowEntryTemporarily(2);
        textBox()->selectAll();
        boxes.clear();
        for (Answer answer : c.answers)
            boxes.queue(answer);
        choose(Popup::Text, TextMenu::TitleFromSelection);
        EXPECT_EQ(entry(2)[SDaten::Title], c.stored);
        EXPECT_EQ(window->ShownEntry(), 2u) << "the temporary view stays";
        if (!c.title.isEmpty()) {
            ASSERT_EQ(boxes.asked().size(), 1);
            EXPECT_EQ(boxes.lastTitle(), "Neue Überschrift");
            EXPECT_EQ(boxes.lastText(), "Dieser Eintrag enthält bereits eine Überschrift. Soll diese mit dem "
                                        "markierten Text als neue Überschrift ersetzt werden?");
        }
        EXPECT_EQ(entry(1)[SDaten::Title], "Titel 1");
        window.reset();
    }
}

TEST_F(MainWindowEntries, AutomaticTitlesFillOnlyMissingTitlesWithoutStamps)
{
    startWith(3);
    setEntryField(2, SDaten::Title, "");
    // The tags are dropped and only the first line becomes the title, "Erste Zeile".
    setEntryField(2, SDaten::Text, "<f>Erste</f> Zeile\r\nzweite Zeile");
    boxes.queue(Answer::Yes);
    trigger(MainCommand::AutomaticTitles);
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, "Überschriften automatisch setzen");
    EXPECT_TRUE(boxes.asked()[0].text.endsWith("\r\n\r\nSoll dieser Vorgang fortgesetzt werden?"));
    EXPECT_EQ(boxes.lastTitle(), "Fertig");
    EXPECT_EQ(boxes.lastText(), "Es wurde allen Einträgen ohne Überschrift eine neue Überschrift zugewiesen.");
    EXPECT_EQ(entry(1)[SDaten::Title], "Titel 1");
    EXPECT_EQ(entry(2)[SDaten::Title], "Erste Zeile");
    // Titles set automatically leave the stamp field empty.
    EXPECT_EQ(entry(2)[SDaten::TimeStamps], "");
    EXPECT_TRUE(window->Settings().dataChanged);

    // Answering No to the opening question leaves entry 3 without a title.
    boxes.queue(Answer::No);
    setEntryField(3, SDaten::Title, "");
    trigger(MainCommand::AutomaticTitles);
    EXPECT_EQ(entry(3)[SDaten::Title], "");
}

TEST_F(MainWindowEntries, AChildsChangedEntryIsStampedAndMarksTheFileModified)
{
    startWith(2);
    // The number counts from zero, so 1 stamps entry 2, and 5 lies outside the two entries.
    window->EntryChangedByChild(1);
    EXPECT_EQ(entry(2)[SDaten::TimeStamps], ";" + kStamp);
    EXPECT_TRUE(window->Settings().dataChanged);
    window->EntryChangedByChild(5);  // no such entry: nothing
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
}

TEST_F(MainWindowEntries, AChangedAttachmentListIsStoredStampedForTheShownEntry)
{
    startWith(3, 1);
    // The field is split at ";" outside quotes, so the list shows "b.txt" and "x;y.txt" without
    // quotes. Deleting row 0 leaves the quoted name stored with its quotes.
    setEntryField(2, SDaten::Attachments, "b.txt;\"x;y.txt\"");
    window->ShowEntryTemporarily(2);
    ASSERT_TRUE(enabled(MainCommand::EditAttachments));
    QStringList listed;
    whenModal([&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>("lb_1");
        for (int row = 0; row < list->count(); ++row)
            listed.append(list->item(row)->text());
        list->item(0)->setSelected(true);
        window->Children().AttachmentsWindow().ToolButton(FormLink::kDeleteButton)->trigger();
        dialog->findChild<QPushButton*>("cb_1")->click();
    });
    trigger(MainCommand::EditAttachments);
    EXPECT_EQ(listed, QStringList({"b.txt", "x;y.txt"}));
    EXPECT_EQ(entry(2)[SDaten::Attachments], "\"x;y.txt\"");
    EXPECT_EQ(entry(2)[SDaten::TimeStamps], ";" + kStamp);
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(window->ShownEntry(), 2u);
}

TEST_F(MainWindowEntries, TheAttachmentLabelOpensTheDialogOnlyForAnEntryWithAttachments)
{
    startWith(2, 1);
    auto* label = window->findChild<QLabel*>("label_link");
    int opened = 0;
    whenModal([&](QDialog* dialog) {
        ++opened;
        dialog->findChild<QPushButton*>("cb_1")->click();  // unchanged: nothing stored
    });
    QTest::mouseClick(label, Qt::LeftButton);
    // Entry 1 has no attachments yet, so the click opens no dialog.
    EXPECT_EQ(opened, 0);

    setEntryField(1, SDaten::Attachments, "a.txt");
    window->ShowCurrentEntry();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // The list was closed unchanged, so nothing was stored and the data stays unmodified.
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowEntries, TheFullViewShowsTheShownEntrysTextAndFollowsIt)
{
    startWith(3, 1);
    window->ShowEntryTemporarily(2);
    ASSERT_TRUE(enabled(MainCommand::FullView));
    trigger(MainCommand::FullView);
    FormBigView& view = window->Children().FullViewWindow();
    ASSERT_TRUE(view.IsOpen());
    auto* text = view.findChild<ExtendedRTB*>("rtb_main");
    // The full view shows the entry's text followed by two newlines.
    EXPECT_EQ(text->GetText(), "Text 2\n\n");

    trigger(MainCommand::LastEntry);
    // Choosing the full view again while it is open reloads the same text box with the now current
    // entry 3.
    choose(Popup::Text, TextMenu::FullView);
    EXPECT_EQ(view.findChild<ExtendedRTB*>("rtb_main"), text) << "the open window takes the new text";
    EXPECT_EQ(text->GetText(), "Text 3\n\n");
    view.close();
    EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace mainwindowtest
