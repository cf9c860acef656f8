// The entry editor tied to the windows around it: the lists' choosers, its own search and result
// window, the main window's lists of entry numbers kept in step, edit requests of child windows,
// and the translation and synonyms of the main window's context menus.
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormNeueingabe.h"
#include "editor/FormSynonyme.h"
#include "editor/WFremd.h"
#include "lists/FormAddLinks.h"
#include "lists/FormStichwahl.h"
#include "lists/ListTestSupport.h"
#include "lists/SortedListBox.h"
#include "mainwindow/FormDubletten.h"
#include "platform/widgets/PrivateMessage.h"
#include "search/FormShow.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "search/FormSuchen.h"
#include "search/FormVerweisAnalyse.h"
#include "support/ModalDriver.h"
#include "support/RowName.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <ostream>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;
using liststest::whenReady;
using liststest::whenUp;
using MainCommands::KeywordMenu;
using MainCommands::RemarkMenu;
using MainCommands::TextMenu;

// Records, for every window, whether the modality last told it that it is blocked.
class BlockedWindows : public QObject
{
public:
    // Installing the filter on the application object lets it see events sent to any object, so it
    // catches WindowBlocked and WindowUnblocked for each window. The destructor removes it again,
    // so no filter outlives the recorder.
    BlockedWindows() { qApp->installEventFilter(this); }
    ~BlockedWindows() override { qApp->removeEventFilter(this); }
    // A window that never received either event counts as not blocked, because false is the
    // default passed to value.
    bool IsBlocked(QObject* window) const { return blocked_.value(window, false); }

protected:
    // Only the latest state per receiver is kept: a later WindowUnblocked overwrites an earlier
    // WindowBlocked for the same object.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
            blocked_.insert(receiver, event->type() == QEvent::WindowBlocked);
        // Returning false lets every event go on to its receiver, so the filter only watches.
        return false;
    }

private:
    // Keyed by the receiving object's address, and entries stay until the recorder itself goes
    // away.
    QHash<QObject*, bool> blocked_;
};

// Helpers shared by the tests below. They start the main window on sample data, reach entries by
// their one-based numbers, and drive the modal editor and the context menus.
class MainWindowEditorWiring : public MainWindowTest
{
protected:
    // Six sample entries (entry n: text "Text n", keywords "kn,gemeinsam", author "Autor n").
    void startWithSamples(const QString& shown = "1")
    {
        // The second argument of start names the entry shown first as a one-based number in text,
        // so "3" makes entry 3 current.
        ASSERT_TRUE(writeDataFile(file("a.nhn"), 6));
        start({file("a.nhn"), shown});
    }
    // Entry numbers are one-based for the user while the card index counts from zero, so number 1
    // maps to index 0.
    SDaten entry(unsigned number) const { return window->CardIndex().GetEntry(long(number) - 1); }
    void setText(unsigned number, const QString& text)
    {
        // entry returns a copy, so the changed text reaches the card index only through the
        // SetEntry that follows.
        SDaten changed = entry(number);
        changed[SDaten::Text] = WString(text);
        window->CardIndex().SetEntry(changed, long(number) - 1);
    }
    // Runs the change command; `drive` acts in the open editor, which then saves with OK.
    void changeEntry(const std::function<void(FormNeueingabe&)>& drive)
    {
        // The handler is registered before the command runs because the editor blocks inside
        // trigger. It acts through the main window's editor child while the dialog is open, then
        // presses OK so trigger returns with the change saved.
        whenModal([this, drive](QDialog* dialog) {
            drive(window->Children().EntryEditor());
            dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
        });
        trigger(MainCommand::EditEntry);
    }
    // The search dialog: `terms` in the text (field 1), linked by OR.
    static void answerSearch(const QString& terms)
    {
        // Queued before the search command runs, the handler fills the dialog once it comes up,
        // and the mouse click on OK starts the search.
        whenUp<FormSuchen>([terms](FormSuchen* dialog) {
            dialog->findChild<QLineEdit*>("textb_1")->setText(terms);
            dialog->findChild<QRadioButton*>("optb_oder")->setChecked(true);
            dialog->findChild<QComboBox*>("combo_1")->setCurrentIndex(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>("cb_ok"), Qt::LeftButton);
        });
    }
    // The main window's result window with entries 2 and 5.
    void showResultsTwoAndFive()
    {
        SearchParameters search;
        // Two comma-separated terms linked by OR match the entries whose text holds either one,
        // here entries 2 and 5 of the six samples.
        search.searchTerm1 = WString(u"Text 2,Text 5");
        search.searchField1 = 1;
        search.andLinked1 = false;
        window->ShowSearch(search);
        // Pins the starting list, so the tests that renumber entries compare against a known pair.
        ASSERT_EQ(window->Children().ResultWindow().ListedEntries(), (WArray<long>{2, 5}));
    }
    ExtendedRTB* box(const char* name) const { return window->findChild<ExtendedRTB*>(name); }
    // Positions count characters in the box's document, and the selection runs from the anchor to
    // the cursor. For example, 4 to 14 in "Die Ambiguität bleibt" covers "Ambiguität", since "Die
    // " has 4 characters and the word has 10.
    static void select(ExtendedRTB* box, int from, int to)
    {
        QTextCursor cursor(box->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
    // Opens the context menu and chooses the item; false when it is disabled.
    template <typename Item>
    bool choose(Popup popup, Item item)
    {
        // Emitting aboutToShow lets the window refresh the items' enabled state from the current
        // selection, as it does before a real popup. Without it the item's state would not follow
        // the selection made by the test.
        emit window->PopupMenu(popup)->aboutToShow();
        QAction* action = popupItem(popup, item);
        // A disabled item is never triggered, so the caller can check that the menu refuses the
        // current selection.
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
};

// ---- the lists' choosers in the editor -----------------------------------------------------------

TEST_F(MainWindowEditorWiring, TheEditorsHyperlinkHarvestOffersTheAddressesInTheHyperlinkChooser)
{
    startWithSamples();
    // The text holds a web address and a mail address. The chooser offers both in the order they
    // appear.
    setText(1, "Siehe http://b.de/x und mailto:a@b.de");
    QStringList offered;
    changeEntry([&offered](FormNeueingabe& editor) {
        whenUp<FormAddLinks>([&offered](FormAddLinks* links) {
            auto* list = links->findChild<QListWidget*>("lb_1");
            for (int row = 0; row < list->count(); ++row)
                offered.append(list->item(row)->text());
            // Row 1 is the mail address and cb_2 takes the selection, so only that address ends up
            // in the attachments.
            list->item(1)->setSelected(true);
            links->findChild<QPushButton*>("cb_2")->click();
        });
        // The chooser comes up during this call, which is why its handler is queued just before.
        editor.HarvestHyperlinks();
    });
    EXPECT_EQ(offered, QStringList({"http://b.de/x", "mailto:a@b.de"}));
    // Only the chosen address is stored, so the attachments field holds the mail address alone.
    EXPECT_EQ(entry(1)[SDaten::Attachments], "mailto:a@b.de");
    // The chooser went back to the main window: closing both later deletes it once.
    EXPECT_EQ(window->findChild<FormAddLinks*>()->parentWidget(), window.get());
}

TEST_F(MainWindowEditorWiring, TheEditorsKeywordChooserAddsTheChosenKeywords)
{
    startWithSamples();
    QStringList offered;
    changeEntry([&offered](FormNeueingabe& editor) {
        auto* keywords = editor.findChild<ExtendedRTB*>("rtb_stichwort");
        // The keyword box gets the focus and events are processed, so the chooser can be built.
        // whenReady then waits for IsBuilt before acting on it.
        keywords->setFocus();
        QApplication::processEvents();
        whenReady<FormStichwahl>([](FormStichwahl* chooser) { return chooser->IsBuilt(); },
                                 [&offered](FormStichwahl* chooser) {
                                     // Items holds each keyword of the card index once, sorted:
                                     // the shared "gemeinsam" plus k1 to k6.
                                     offered = chooser->Items();
                                     auto* list = chooser->findChild<SortedListBox*>("lb_1");
                                     list->SetSelected(list->List().FindExact(QStringLiteral("k3")), true);
                                     chooser->findChild<QPushButton*>("cb_ok")->click();
                                 });
        // The chooser comes up during this call, and the handler queued above answers it.
        editor.QuickAuthorInput();
    });
    EXPECT_EQ(offered, QStringList({"gemeinsam", "k1", "k2", "k3", "k4", "k5", "k6"}));
    // The chosen k3 is appended behind the entry's own "k1,gemeinsam", joined by a comma.
    EXPECT_EQ(entry(1)[SDaten::Keywords], "k1,gemeinsam,k3");
}

// The keywords the chooser adds go to the end of the keyword box, and the caret stands behind them:
// what the user types next follows the added keywords.
struct AddedKeywordsCase {
    // Printed as the row's name by PrintTo and by the suite's name generator.
    const char* name;
    // The keyword box before the chooser runs; "\n" separates lines.
    const char* before;
    QStringList chosen;
    const char* after;  // the box once "xy" was typed
};

// Lets gtest print a row by its name in failure messages instead of dumping its bytes.
void PrintTo(const AddedKeywordsCase& row, std::ostream* out)
{
    *out << row.name;
}

// A box holding one line gets the keyword after a comma, and a box of several lines gets each
// keyword on a line of its own. A keyword the box already holds is not added again.
const AddedKeywordsCase kAddedKeywordsCases[] = {
    {"into an empty box", "", {"k3"}, "k3xy"},
    {"behind one line", "k1,gemeinsam", {"k3"}, "k1,gemeinsam,k3xy"},
    {"two behind several lines", "k1\ngemeinsam", {"k3", "k4"}, "k1\ngemeinsam\nk3\nk4xy"},
    {"one the box holds already", "k1\nk3", {"k3"}, "k1\nk3xy"},
};

class KeywordsAddedByTheChooser : public MainWindowEditorWiring, public ::testing::WithParamInterface<AddedKeywordsCase>
{};

TEST_P(KeywordsAddedByTheChooser, LeaveTheCaretBehindThem)
{
    const AddedKeywordsCase& row = GetParam();
    startWithSamples();
    QString typedOn;
    changeEntry([&](FormNeueingabe& editor) {
        auto* keywords = editor.findChild<ExtendedRTB*>("rtb_stichwort");
        // The row's starting keywords are put in place before the focus brings up the chooser.
        keywords->SetText(QString::fromUtf8(row.before));
        keywords->setFocus();
        QApplication::processEvents();
        whenReady<FormStichwahl>([](FormStichwahl* chooser) { return chooser->IsBuilt(); },
                                 [&row](FormStichwahl* chooser) {
                                     auto* list = chooser->findChild<SortedListBox*>("lb_1");
                                     // Several selected keywords are added in one go, as in the
                                     // row choosing k3 and k4.
                                     for (const QString& keyword : row.chosen)
                                         list->SetSelected(list->List().FindExact(keyword), true);
                                     chooser->findChild<QPushButton*>("cb_ok")->click();
                                 });
        editor.QuickAuthorInput();
        // Typing after the chooser has closed shows where the caret stands. "xy" lands right
        // behind the last added keyword, so "k1,gemeinsam" plus k3 gives "k1,gemeinsam,k3xy".
        QTest::keyClicks(keywords, QStringLiteral("xy"));
        typedOn = keywords->GetText();
    });
    EXPECT_EQ(typedOn.toStdString(), row.after);
}

// ValuesIn makes one test instance per row of the table.
INSTANTIATE_TEST_SUITE_P(Editor, KeywordsAddedByTheChooser, ::testing::ValuesIn(kAddedKeywordsCases),
                         fixtures::RowName());

TEST_F(MainWindowEditorWiring, TheAutocorrectListLentToTheEditorGoesBackToTheMainWindow)
{
    startWithSamples();
    changeEntry([](FormNeueingabe& editor) {
        // The autocorrect list comes up modal and is rejected at once, since only its parent
        // afterwards matters here.
        whenModal([](QDialog* list) { list->reject(); });
        editor.AddSelectionToAutocorrect(editor.findChild<ExtendedRTB*>("rtb_main"));
    });
    // Exactly one list must exist, so lending it to the editor made no second copy.
    const QList<FormAutoKorrekt*> lists = window->findChildren<FormAutoKorrekt*>();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.first()->parentWidget(), window.get());
}

// ---- the editor's search -----------------------------------------------------------------------

TEST_F(MainWindowEditorWiring, TheEditorSearchesIntoItsOwnResultWindowWhichClosesWithIt)
{
    startWithSamples();
    // Made before the editor opens, so it records the blocked state that modality later sets on
    // the result window.
    BlockedWindows modality;
    bool openBeside = false;
    bool usable = false;
    WArray<long> listed;
    qsizetype tabs = 0;
    changeEntry([&](FormNeueingabe& editor) {
        auto* text = editor.findChild<ExtendedRTB*>("rtb_main");
        // Selects the first four characters, so the search item of the editor's main menu is
        // enabled.
        select(text, 0, 4);
        emit editor.PopupMenu(FormNeueingabe::Popup::Main)->aboutToShow();
        QAction* search = editor.PopupAction(FormNeueingabe::Popup::Main, FormNeueingabe::kMainSearch);
        ASSERT_TRUE(search->isEnabled());
        // Each trigger opens the search dialog, so a handler is queued before each. The second
        // search for "Text 3" lists only entry 3 but leaves two tabs.
        answerSearch("Text 2,Text 5");
        search->trigger();
        answerSearch("Text 3");
        search->trigger();
        // Null until the editor's search has made the window, so the check proves the search
        // reached it.
        FormShow* results = window->Children().EditorResultWindowIfMade();
        ASSERT_NE(results, nullptr);
        // The window must be open and owned by the editor, not by the main window.
        openBeside = results->isOpen && results->parentWidget() == &editor;
        // The modal editor lets its own result window take input.
        usable = !modality.IsBlocked(results->windowHandle());
        listed = results->ListedEntries();
        tabs = results->Tabs().records.size();
    });
    EXPECT_TRUE(openBeside);
    EXPECT_TRUE(usable);
    EXPECT_EQ(listed, WArray<long>{3});
    EXPECT_EQ(tabs, 2);
    // The main window's results are not touched; the editor's closed with the editor.
    EXPECT_FALSE(window->Children().ResultWindow().isOpen);
    EXPECT_FALSE(window->Children().EditorResultWindow().isOpen);
    EXPECT_FALSE(window->Children().EditorResultWindow().isVisible());
}

TEST_F(MainWindowEditorWiring, AnEntryInsertedByTheEditorRenumbersBothResultWindows)
{
    startWithSamples("1");
    showResultsTwoAndFive();
    // Inserting asks whether to rebuild the references, and the queued No answers it.
    boxes.queue(Answer::No);  // no reference rebuild
    // Inside the insert's editor the editor's own search runs before the new text is saved with
    // OK.
    whenModal([&](QDialog* dialog) {
        answerSearch("Text 2,Text 5");
        // Runs the search with the editor dialog as owner, and the queued handler answers the
        // search dialog.
        window->SearchFromEditor(dialog, WString());
        dialog->findChild<ExtendedRTB*>("rtb_main")->SetText("Neu");
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    trigger(MainCommand::InsertEntry);
    // The new entry goes behind the shown entry 1 and becomes number 2. So the old 2 and 5 in the
    // main window's results move up to 3 and 6.
    ASSERT_EQ(entry(2)[SDaten::Text], "Neu");
    EXPECT_EQ(window->Children().ResultWindow().ListedEntries(), (WArray<long>{3, 6}));
}

// ---- other windows kept in step ------------------------------------------------------------------

struct RenumberCase {
    const char* name;
    // Performs the change, given the fixture, the main window and the message-box queue.
    std::function<void(MainWindowEditorWiring&, Notizenhorst&, MessageBoxHook&)> run;
    // The main window's result list afterwards, starting from entries 2 and 5.
    WArray<long> results;
    // The bookmarks afterwards, starting from 2 and 5.
    WArray<unsigned> bookmarks;
};

class KeepingWindowsInStep : public MainWindowEditorWiring, public ::testing::WithParamInterface<RenumberCase>
{};

TEST_P(KeepingWindowsInStep, ResultsBookmarksAndTitleListFollowTheChange)
{
    // Entry 3 is shown, so every change acting on the current entry touches entry 3, between the
    // listed 2 and 5.
    startWithSamples("3");
    showResultsTwoAndFive();
    for (unsigned mark : {2u, 5u})
        window->Bookmarks().AddBookmark(mark);
    window->TitleListCommand();
    ASSERT_TRUE(window->Children().TitleListWindow().isOpen);
    // Cleared after the title list has opened, so the final check sees only what the row's change
    // reported.
    window->Children().TitleListWindow().entriesChanged = false;
    GetParam().run(*this, *window, boxes);
    EXPECT_EQ(window->Children().ResultWindow().ListedEntries(), GetParam().results);
    EXPECT_EQ(window->Bookmarks().EntriesWithin(window->CardIndex().GetEntryCount()), GetParam().bookmarks);
    EXPECT_TRUE(window->Children().TitleListWindow().entriesChanged);
}

// Worked numbers, starting from 2 and 5 with entry 3 current. Removing entry 3 moves 5 down to 4.
// A copy behind 3 moves 5 up to 6. Moving 3 to place 6 shifts 4 to 6 down by one, so 5 becomes 4
// again.
const RenumberCase kRenumberCases[] = {
    {"Delete",
     [](MainWindowEditorWiring&, Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // delete
         boxes.queue(Answer::No);   // no rebuild
         window.DeleteEntryCommand();
     },
     {2, 4},
     {2, 4}},
    {"DuplicateBehindTheShownEntry",
     [](MainWindowEditorWiring&, Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // behind the shown entry
         boxes.queue(Answer::No);   // no rebuild
         window.DuplicateEntryCommand();
     },
     {2, 6},
     {2, 6}},
    {"Move",
     [](MainWindowEditorWiring&, Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::No);  // no rebuild
         whenModal([](QDialog* dialog) {
             dialog->findChild<QLineEdit*>("textb_1")->setText("6");
             dialog->findChild<QPushButton*>("cb_1")->click();
         });
         window.MoveEntryCommand();
     },
     {2, 4},
     {2, 4}},
    {"AuthorDeleted",
     [](MainWindowEditorWiring&, Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::No);  // no rebuild
         // Entry 3 has "Autor 3". The expected numbers show it leaving the card index, so 5
         // becomes 4.
         window.RemoveAuthorFromEntries(WString(u"Autor 3"), 2);
     },
     {2, 4},
     {2, 4}},
    {"DuplicatePairDeleted",
     [](MainWindowEditorWiring&, Notizenhorst& window, MessageBoxHook& boxes) {
         // Index 2 is entry 3; giving it the text of entry 2 makes the two alike for the duplicate
         // search.
         SDaten third = window.CardIndex().GetEntry(2);
         third[SDaten::Text] = WString(u"Text 2");
         window.CardIndex().SetEntry(third, 2);
         boxes.queue(Answer::No);  // no rebuild
         whenUp<FormDubletten>([](FormDubletten* criteria) {
             // Entries alike in their text.
             criteria->findChild<QCheckBox*>("checkbox_1")->setChecked(true);
             criteria->findChild<QCheckBox*>("checkbox_2")->setChecked(false);
             criteria->findChild<QCheckBox*>("checkbox_3")->setChecked(false);
             QTest::mouseClick(criteria->findChild<QPushButton*>("cb_ok"), Qt::LeftButton);
         });
         whenUp<FormShowDubletten>([](FormShowDubletten* pairs) {
             // The expected numbers show that this click removes entry 3, so 5 becomes 4.
             pairs->findChild<QListWidget*>("lb_2")->setCurrentRow(0);
             QTest::mouseClick(pairs->findChild<QPushButton*>("cb_del2"), Qt::LeftButton);
             pairs->close();
         });
         window.FindDuplicatesCommand();
     },
     {2, 4},
     {2, 4}},
    {"EntryChangedInTheEditor",
     [](MainWindowEditorWiring&, Notizenhorst& window, MessageBoxHook&) {
         // Saving unchanged keeps every number, yet the title list must still be told that entries
         // changed.
         whenModal([](QDialog* dialog) { dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click(); });
         window.EditEntryCommand();
     },
     {2, 5},
     {2, 5}},
};

INSTANTIATE_TEST_SUITE_P(EntryChanges, KeepingWindowsInStep, ::testing::ValuesIn(kRenumberCases),
                         [](const ::testing::TestParamInfo<RenumberCase>& info) { return info.param.name; });

TEST_F(MainWindowEditorWiring, AnAttachmentChangeInTheResultWindowIsStampedThroughTheChildRequest)
{
    startWithSamples();
    showResultsTwoAndFive();
    window->Settings().Zeitstempel = true;
    window->Settings().dataChanged = false;
    FormShow& results = window->Children().ResultWindow();
    // changedEntry counts from zero, so 4 names entry 5, which is the one that gets the stamp.
    results.entryChanged = true;
    results.requestPending = true;
    results.changedEntry = 4;
    // sendEvent delivers synchronously, so the main window has served the request when it returns.
    PrivateMessage request(0, &results);
    QApplication::sendEvent(window.get(), &request);
    // The stamp starts with ";" because entry 5 had no creation part.
    EXPECT_TRUE(entry(5)[SDaten::TimeStamps].startsWith(";Zuletzt geändert am: "));
    EXPECT_TRUE(window->Settings().dataChanged);
    // Both flags are cleared once the request is served, so it is not handled twice.
    EXPECT_FALSE(results.entryChanged);
    EXPECT_FALSE(results.requestPending);
}

// ---- edit requests of child windows ------------------------------------------------------------

struct EditRequestCase {
    const char* name;
    // The child window the request comes from.
    std::function<QObject*(Notizenhorst&)> sender;
    // A reference to that window's editRequest flag, so the test can set it before the request and
    // check it afterwards.
    std::function<bool&(Notizenhorst&)> flag;
};

class EditRequests : public MainWindowEditorWiring, public ::testing::WithParamInterface<EditRequestCase>
{};

TEST_P(EditRequests, OpenTheEditorOnTheRequestedEntry)
{
    startWithSamples();
    QString shown;
    // Set before the message, as the child does when it asks for an edit.
    GetParam().flag(*window) = true;
    whenModal([&shown](QDialog* dialog) {
        auto* text = dialog->findChild<ExtendedRTB*>("rtb_main");
        shown = text->GetText();
        text->SetText("Geändert");
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    // The number in the message is one-based: 4 opens the editor on entry 4, whose text is "Text
    // 4", and makes it current.
    PrivateMessage request(4, GetParam().sender(*window));
    QApplication::sendEvent(window.get(), &request);
    EXPECT_EQ(shown, "Text 4");
    EXPECT_EQ(current(), 4u);
    EXPECT_EQ(entry(4)[SDaten::Text], "Geändert");
    // Served once.
    EXPECT_FALSE(GetParam().flag(*window));
}

TEST_P(EditRequests, ANumberOutsideTheCardIndexOpensNothing)
{
    startWithSamples();
    GetParam().flag(*window) = true;
    // Seven lies beyond the six samples, so no editor opens and entry 1 stays current; no modal
    // handler is queued.
    PrivateMessage request(7, GetParam().sender(*window));
    QApplication::sendEvent(window.get(), &request);
    EXPECT_EQ(current(), 1u);
    // The editor never ran, so the request is still unserved.
    EXPECT_TRUE(GetParam().flag(*window));
}

// One row per child window whose edit requests the main window serves.
const EditRequestCase kEditRequestCases[] = {
    {"ResultWindow", [](Notizenhorst& window) -> QObject* { return &window.Children().ResultWindow(); },
     [](Notizenhorst& window) -> bool& { return window.Children().ResultWindow().editRequest; }},
    {"ReferenceAnalysis", [](Notizenhorst& window) -> QObject* { return &window.Children().ReferenceAnalysisWindow(); },
     [](Notizenhorst& window) -> bool& { return window.Children().ReferenceAnalysisWindow().editRequest; }},
};

INSTANTIATE_TEST_SUITE_P(ChildWindows, EditRequests, ::testing::ValuesIn(kEditRequestCases),
                         [](const ::testing::TestParamInfo<EditRequestCase>& info) { return info.param.name; });

// ---- translation and synonyms in the main window's context menus -----------------------------------

TEST_F(MainWindowEditorWiring, TheTextMenuShowsTheNumberedMeaningsOfTheSelectedWord)
{
    startWithSamples();
    // The meanings are split at semicolons, trimmed and numbered in order, each followed by a
    // blank line, as the expected text shows.
    window->ForeignWords().AddPair({WString(u"Ambiguität"), WString(u"Mehrdeutigkeit; Doppelsinn ;Zweifel")});
    setText(1, "Die Ambiguität bleibt");
    window->ShowCurrentEntry();
    select(box("rtb_main"), 0, 3);
    // Characters 0 to 3 select "Die", which has no pair, so the translation item stays disabled.
    EXPECT_FALSE(choose(Popup::Text, TextMenu::Translation));
    select(box("rtb_main"), 4, 14);
    ASSERT_TRUE(choose(Popup::Text, TextMenu::Translation));
    // The box is titled with the selected word.
    EXPECT_EQ(boxes.lastTitle(), "Ambiguität");
    EXPECT_EQ(boxes.lastText(), "1.) Mehrdeutigkeit\r\n\r\n2.) Doppelsinn\r\n\r\n3.) Zweifel\r\n\r\n");
}

TEST_F(MainWindowEditorWiring, TheKeywordAndRemarkMenusTranslateTheirSelection)
{
    startWithSamples();
    window->ForeignWords().AddPair({WString(u"gemeinsam"), WString(u"zusammen")});
    SDaten first = entry(1);
    first[SDaten::Remark] = WString(u"ganz gemeinsam");
    window->CardIndex().SetEntry(first, 0);
    window->ShowCurrentEntry();

    auto* keywords = window->findChild<QListWidget*>("lb_stichwort");
    keywords->clearSelection();
    // With nothing selected in the keyword list, its translation item is disabled.
    EXPECT_FALSE(choose(Popup::Keyword, KeywordMenu::Translation));
    keywords->findItems("gemeinsam", Qt::MatchExactly).first()->setSelected(true);
    ASSERT_TRUE(choose(Popup::Keyword, KeywordMenu::Translation));
    EXPECT_EQ(boxes.lastTitle(), "gemeinsam");
    EXPECT_EQ(boxes.lastText(), "zusammen");

    boxes.clear();
    // Characters 5 to 14 of "ganz gemeinsam" select "gemeinsam".
    select(box("rtb_vermerk"), 5, 14);
    ASSERT_TRUE(choose(Popup::Remark, RemarkMenu::Translation));
    EXPECT_EQ(boxes.lastText(), "zusammen");
    EXPECT_EQ(window->PopupAction(Popup::Remark, MainCommands::Id(RemarkMenu::Translation))->text(), "&Übersetzung");
}

TEST_F(MainWindowEditorWiring, TheTextMenuShowsSynonymsOrSaysNothingWasFound)
{
    startWithSamples();
    window->ForeignWords().AddPair({WString(u"Ambiguität"), WString(u"Mehrdeutigkeit")});
    setText(1, "Mehrdeutigkeit und Klarheit");
    window->ShowCurrentEntry();
    // Characters 19 to 27 of "Mehrdeutigkeit und Klarheit" select "Klarheit", for which nothing is
    // found, while 0 to 14 below select "Mehrdeutigkeit".
    select(box("rtb_main"), 19, 27);
    ASSERT_TRUE(choose(Popup::Text, TextMenu::Synonyms));
    EXPECT_EQ(boxes.lastTitle(), "Nichts gefunden");
    EXPECT_EQ(boxes.lastText(), "Es konnten keine passenden Synonyme gefunden werden.");

    select(box("rtb_main"), 0, 14);
    ASSERT_TRUE(choose(Popup::Text, TextMenu::Synonyms));
    auto* synonyms = window->findChild<FormSynonyme*>();
    ASSERT_NE(synonyms, nullptr);
    EXPECT_TRUE(synonyms->isVisible());
    // From the main window's menu the synonym window belongs to the main window. The editor's case
    // below checks that it belongs to the editor instead.
    EXPECT_EQ(synonyms->parentWidget(), window.get());
    synonyms->close();
}

TEST_F(MainWindowEditorWiring, TheEditorsMenusTranslateAndShowSynonymsOfTheirSelection)
{
    startWithSamples();
    window->ForeignWords().AddPair({WString(u"Ambiguität"), WString(u"Mehrdeutigkeit; Doppelsinn")});
    SDaten first = entry(1);
    first[SDaten::Text] = WString(u"Die Ambiguität bleibt");
    first[SDaten::Remark] = WString(u"Ambiguität");
    window->CardIndex().SetEntry(first, 0);
    using Editor = FormNeueingabe;
    QStringList texts;
    bool synonymsBeside = false;
    changeEntry([&](Editor& editor) {
        // The editor's own version of the fixture's choose: it refreshes the menu, triggers only
        // an enabled item and reports whether the item was enabled.
        const auto choose = [&editor](Editor::Popup popup, int item) {
            emit editor.PopupMenu(popup)->aboutToShow();
            QAction* action = editor.PopupAction(popup, item);
            if (action->isEnabled())
                action->trigger();
            return action->isEnabled();
        };
        auto* text = editor.findChild<ExtendedRTB*>("rtb_main");
        select(text, 0, 3);
        EXPECT_FALSE(choose(Editor::Popup::Main, Editor::kMainTranslation));
        select(text, 4, 14);
        EXPECT_TRUE(choose(Editor::Popup::Main, Editor::kMainTranslation));
        texts << boxes.lastText();
        auto* remark = editor.findChild<ExtendedRTB*>("rtb_vermerk");
        select(remark, 0, 10);
        EXPECT_TRUE(choose(Editor::Popup::Remark, Editor::kRemarkTranslation));
        // For the remark the title is collected, and that title is the selected word itself.
        texts << boxes.lastTitle();
        EXPECT_TRUE(choose(Editor::Popup::Main, Editor::kMainSynonyms));
        auto* synonyms = window->findChild<FormSynonyme*>();
        synonymsBeside = synonyms && synonyms->isVisible() && synonyms->parentWidget() == &editor;
    });
    EXPECT_EQ(texts, QStringList({"1.) Mehrdeutigkeit\r\n\r\n2.) Doppelsinn\r\n\r\n", "Ambiguität"}));
    EXPECT_TRUE(synonymsBeside);
}

}  // namespace
