/*
 * These tests check how the main window opens and feeds the search result window. Results come
 * from the search dialog, from ShowSearch, from the empty-field commands, from author and keyword
 * searches, from an entry's reference list, from a saved side file and from the bookmark window.
 * The fixture reads back what the result window shows: the one-based entry numbers it lists and
 * its tab captions. Each search while the window is open adds a tab. Requests from the result
 * window to the main window travel as posted events, so the tests run deliver() before checking
 * what they changed.
 */
#include "controls/WListViewEx.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/ManualClock.h"
#include "platform/widgets/PrivateMessage.h"
#include "search/EntrySearch.h"
#include "search/FormShow.h"
#include "search/FormSuchen.h"
#include "search/SavedResults.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

using namespace mainwindowtest;

// Adds helpers to the main window fixture for reading the result window and building plain text
// searches.
class MainWindowSearch : public MainWindowTest
{
protected:
    // Six sample entries in "s.nhn" (entry n: text "Text n", title "Titel n", keywords "kn,gemeinsam").
    void startWithSamples(const QString& entry = "1")
    {
        ASSERT_TRUE(writeDataFile(file("s.nhn"), 6));
        // The second start argument is the entry shown first, as a one-based number in text, so
        // "4" opens on entry 4.
        start({file("s.nhn"), entry});
    }
    FormShow& results() const { return window->Children().ResultWindow(); }
    // The listed entries are one-based entry numbers: a search for "Text 2" gives {2}, not the
    // index 1.
    WArray<long> rows() const { return results().ListedEntries(); }
    QStringList tabCaptions() const
    {
        QStringList captions;
        // The tab bar is found by its object name "tabctrl". Each tab's text is one search's
        // caption, numbered from 1 in the order the searches came.
        const QTabBar* tabs = results().findChild<QTabBar*>("tabctrl");
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        return captions;
    }
    // Event processing runs three times, so that a posted request and the events its handling
    // posts in turn are all handled before the checks.
    static void deliver()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    SearchParameters textSearch(const QString& terms) const
    {
        SearchParameters search;
        search.searchTerm1 = terms;
        // Field 1 holds the entry texts, which is where a term like "Text n" is found. Combo index
        // 1 in the dialog below picks the same field.
        search.searchField1 = 1;
        return search;
    }
};

TEST_F(MainWindowSearch, TheSearchDialogsSearchOpensTheResultWindowThenAddsTabs)
{
    startWithSamples();
    EXPECT_TRUE(enabled(MainCommand::Search));
    driveModal(
        [this] {
            trigger(MainCommand::Search);
            return 0;
        },
        [](QDialog* dialog) {
            // Two comma-separated terms with "oder" chosen match either term, so the list is
            // entries 2 and 5.
            dialog->findChild<QLineEdit*>("textb_1")->setText("Text 2,Text 5");
            dialog->findChild<QRadioButton*>("optb_oder")->setChecked(true);
            dialog->findChild<QComboBox*>("combo_1")->setCurrentIndex(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>("cb_ok"), Qt::LeftButton);
        });
    ASSERT_TRUE(results().isOpen);
    EXPECT_EQ(rows(), (WArray<long>{2, 5}));
    // This caption keeps the first ten characters and appends "...": "Text 2,Text 5" becomes "Text
    // 2,Tex...".
    EXPECT_EQ(tabCaptions(), QStringList{"1: Text 2,Tex..."});

    // A search while the window is open adds a second tab, and the list shows only that search's
    // hits.
    window->ShowSearch(textSearch("Text 3"));
    EXPECT_EQ(tabCaptions(), (QStringList{"1: Text 2,Tex...", "2: Text 3"}));
    EXPECT_EQ(rows(), WArray<long>{3});

    // A cancelled dialog changes nothing.
    driveModal(
        [this] {
            trigger(MainCommand::Search);
            return 0;
        },
        [](QDialog* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("cb_cancel"), Qt::LeftButton); });
    EXPECT_EQ(tabCaptions().size(), 2);
}

TEST_F(MainWindowSearch, EmptyFieldSearchesListTheEntriesWithoutThatField)
{
    ASSERT_TRUE(writeDataFile(file("s.nhn"), 3));
    start({file("s.nhn")});
    // GetEntry takes a zero-based index, so index 1 is entry 2, and entry 2 is what the search
    // without a title lists.
    SDaten second = window->CardIndex().GetEntry(1);
    second[SDaten::Title].clear();
    second[SDaten::Author] = " ";
    window->CardIndex().SetEntry(second, 1);
    trigger(MainCommand::FindWithoutTitle);
    EXPECT_EQ(rows(), WArray<long>{2});
    // The status text counts the hits and names how the terms were combined.
    EXPECT_EQ(results().StatusText(), " Es wurden 1 Einträge gefunden. Suchbegriffe sind Oder-verknüpft.");
    trigger(MainCommand::FindWithoutAuthor);  // one blank is an author
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(MainWindowSearch, AnEmptyFieldSearchIsNamedInItsTabAndCaption)
{
    startWithSamples();
    SDaten second = window->CardIndex().GetEntry(1);
    second[SDaten::Keywords].clear();
    window->CardIndex().SetEntry(second, 1);
    trigger(MainCommand::FindWithoutKeywords);
    EXPECT_EQ(rows(), WArray<long>{2});
    // The tab caption is cut like a search term, while the window title names the full search and
    // follows the newest tab.
    EXPECT_EQ(tabCaptions(), QStringList{"1: ohne Stich..."});
    EXPECT_EQ(results().windowTitle(), "Suchergebnisse: ohne Stichworte");
    trigger(MainCommand::FindWithoutAuthor);
    EXPECT_EQ(tabCaptions(), (QStringList{"1: ohne Stich...", "2: ohne Autor"}));
    EXPECT_EQ(results().windowTitle(), "Suchergebnisse: ohne Autor");
}

TEST_F(MainWindowSearch, ShowingTheResultWindowIsOfferedOnlyWhileItIsOpen)
{
    startWithSamples();
    EXPECT_FALSE(enabled(MainCommand::ShowResultWindow)) << "no result window to show";
    window->ShowSearch(textSearch("Text 2"));
    EXPECT_TRUE(enabled(MainCommand::ShowResultWindow));
    results().showMinimized();
    // The command restores a minimized result window rather than opening a new one.
    trigger(MainCommand::ShowResultWindow);
    EXPECT_FALSE(results().isMinimized());
    results().close();
    EXPECT_FALSE(enabled(MainCommand::ShowResultWindow)) << "closed";

    // Remembered results only hide the window: it can be shown again.
    window->Settings().RememberSearch = true;
    window->ShowSearch(textSearch("Text 3"));
    results().close();
    ASSERT_FALSE(results().isVisible());
    // With RememberSearch on, the window was only hidden, so the command stays enabled after the
    // close.
    EXPECT_TRUE(enabled(MainCommand::ShowResultWindow));
    trigger(MainCommand::ShowResultWindow);
    EXPECT_TRUE(results().isVisible());
}

TEST_F(MainWindowSearch, EveryAuthorTextSearchesForItself)
{
    // Each author name holds characters that could split or quote a term: quotes, backslashes, a
    // comma, apostrophes, and a trailing backslash.
    const QStringList authors = {"Goethe", "Sag \"hallo\"", "C:\\Pfad\\", "a,b", "'x'", "\\\"", "Ende\\"};
    ASSERT_TRUE(writeDataFile(file("s.nhn"), int(authors.size())));
    start({file("s.nhn")});
    for (int i = 0; i < authors.size(); ++i) {
        SDaten entry = window->CardIndex().GetEntry(i);
        entry[SDaten::Author] = authors[i];
        window->CardIndex().SetEntry(entry, i);
    }
    for (int i = 0; i < authors.size(); ++i) {
        // AuthorSearchTerm must quote or escape the name, so that SplitTerms gives back exactly
        // the name as one term.
        const WArray<WString> terms = EntrySearch::SplitTerms(Notizenhorst::AuthorSearchTerm(authors[i]));
        ASSERT_EQ(terms.size(), 1) << authors[i].toStdString();
        EXPECT_EQ(terms[0], authors[i]);
        window->SearchAuthor(authors[i]);
        // The author at index i belongs to entry i + 1. For example, "a,b" at index 3 must list
        // entry 4 alone.
        EXPECT_EQ(rows(), WArray<long>{long(i + 1)}) << authors[i].toStdString();
    }
    // Only the keyword that holds a comma is quoted: {"a,b", "c"} becomes "a,b" in quotes, then c,
    // joined by a comma.
    EXPECT_EQ(Notizenhorst::KeywordSearchTerm({"a,b", "c"}), "\"a,b\",c");
}

TEST_F(MainWindowSearch, SelectedKeywordRowsSearchTheKeywordsField)
{
    // With entry 2 shown, the keyword list holds that entry's keywords, k2 and gemeinsam.
    startWithSamples("2");
    auto* keywords = window->findChild<QListWidget*>("lb_stichwort");
    keywords->selectAll();
    // With both keywords selected and true passed, only entry 2 is listed, so every selected
    // keyword has to match. Only entry 2 has k2.
    window->SearchSelectedKeywords(true);
    EXPECT_EQ(rows(), WArray<long>{2});
    keywords->clearSelection();
    keywords->findItems("gemeinsam", Qt::MatchExactly).value(0)->setSelected(true);
    window->SearchSelectedKeywords(false);
    // Every sample entry has "gemeinsam" as a keyword, so all six are listed.
    EXPECT_EQ(rows(), (WArray<long>{1, 2, 3, 4, 5, 6}));
}

TEST_F(MainWindowSearch, TheReferenceListOfAnEntryWithoutReferencesListsTheEntryAlone)
{
    startWithSamples("4");
    window->ReferencesToResultWindow();
    EXPECT_EQ(tabCaptions(), QStringList{"1: Verweisliste"});
    // Entry 4 has no references, so its list holds just entry 4 itself.
    EXPECT_EQ(rows(), WArray<long>{4});
    EXPECT_EQ(results().windowTitle(), "Suchergebnisse: Verweisliste");
}

TEST_F(MainWindowSearch, AResultOpenedShowsItsEntryAndBookmarksArrive)
{
    startWithSamples();
    window->ShowSearch(textSearch("Text"));
    auto* list = results().findChild<WListViewEx*>("lv_eintrag");
    // SelectItem takes a zero-based row: row 4 of the six hits is entry 5, and Return opens it in
    // the main window.
    list->SelectItem(4);
    QTest::keyClick(list, Qt::Key_Return);
    deliver();
    EXPECT_EQ(current(), 5u);

    results().MenuAction(FormShow_Base::kBookmarkAll)->trigger();
    deliver();
    // Bookmarking all results marks all six entries. The result window's request flags are cleared
    // once the main window has handled them.
    EXPECT_EQ(window->Bookmarks().GetBookmarkCount(), 6);
    EXPECT_FALSE(results().bookmarkRequest);
    EXPECT_FALSE(results().requestPending);
    EXPECT_TRUE(enabled(MainCommand::ShowBookmarks));
}

TEST_F(MainWindowSearch, AnAttachmentChangeIsStampedAndAStaleIndexWritesNothing)
{
    startWithSamples();
    ManualClock clock;
    // The manual clock fixes the time written into the time stamps, so the text checked below is
    // known.
    window->CardIndex().SetClock(clock);
    window->Settings().Zeitstempel = true;
    window->ShowSearch(textSearch("Text"));
    const SDaten before = window->CardIndex().GetEntry(2);

    // These flags and changedEntry stand for a change the result window reports. The posted
    // private message makes the main window read them.
    results().entryChanged = results().requestPending = true;
    // Entry 99 is past the six entries, so the report changes no entry and marks nothing modified,
    // yet entryChanged is still reset.
    results().changedEntry = 99;
    PrivateMessage::post(window.get(), 0, &results());
    deliver();
    EXPECT_FALSE(window->Settings().dataChanged);
    EXPECT_FALSE(results().entryChanged);

    results().entryChanged = results().requestPending = true;
    results().changedEntry = 2;
    PrivateMessage::post(window.get(), 0, &results());
    deliver();
    // Entry 2 exists, so with Zeitstempel on it gets a last-changed line in its time stamps and
    // the file counts as modified.
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_NE(window->CardIndex().GetEntry(2)[SDaten::TimeStamps], before[SDaten::TimeStamps]);
    EXPECT_TRUE(window->CardIndex().GetEntry(2)[SDaten::TimeStamps].contains(
        "Zuletzt geändert am: Freitag, den 01. März 2024"));
}

TEST_F(MainWindowSearch, LoadingAnotherFileClosesTheResultsOfTheFileLeft)
{
    startWithSamples();
    ASSERT_TRUE(writeDataFile(file("t.nhn"), 2));
    window->ShowSearch(textSearch("Text"));
    ASSERT_TRUE(results().isOpen);
    window->OpenPath(file("t.nhn"));
    // The results of s.nhn are closed and hidden once t.nhn is loaded, so no tab refers to entries
    // of the file left.
    EXPECT_FALSE(results().isOpen);
    EXPECT_FALSE(results().isVisible());
}

TEST_F(MainWindowSearch, SavedResultsLoadFromTheDataFilesSideFileOrAreReportedMissing)
{
    startWithSamples();
    trigger(MainCommand::LoadSearchResults);
    // No "s.nhs" exists beside the data file yet, so the command shows only the "Keine Datei
    // gefunden" box.
    EXPECT_EQ(boxes.lastTitle(), "Keine Datei gefunden");
    EXPECT_FALSE(results().isOpen);

    Ssearchtabs tab;
    tab.numbers = {6, 2};
    tab.term1 = "Lesezeichen";
    tab.code2 = -1;
    // The saved results file has the data file's base name with ".nhs", written here from one tab
    // that lists entries 6 and 2.
    writeFileBytes(file("s.nhs"), SavedResults::Bytes({tab}));
    trigger(MainCommand::LoadSearchResults);
    ASSERT_TRUE(results().isOpen);
    EXPECT_EQ(tabCaptions(), QStringList{"1: Lesezeiche..."});
    EXPECT_EQ(rows(), (WArray<long>{2, 6}));  // shown in the window's sort order
}

TEST_F(MainWindowSearch, TheBookmarkWindowPortsItsBookmarksAndTakesTheResultsAlong)
{
    startWithSamples();
    window->Bookmarks().AddBookmark(5);
    window->Bookmarks().AddBookmark(2);
    window->ShowBookmarkWindow();
    FormLesezeichen* bookmarks = &window->Children().BookmarkWindow();
    QAction* port = bookmarks->MenuAction(FormLesezeichen::kToSearchResults);
    ASSERT_TRUE(port->isEnabled());
    // Porting opens the result window with one tab that lists the bookmarked entries 5 and 2 in
    // sorted order.
    port->trigger();
    ASSERT_TRUE(results().isOpen);
    EXPECT_EQ(tabCaptions(), QStringList{"1: Lesezeichen"});
    EXPECT_EQ(rows(), (WArray<long>{2, 5}));

    // Its notifications reach the main window through the bookmark window.
    auto* list = results().findChild<WListViewEx*>("lv_eintrag");
    // Row 1 of the listed entries {2, 5} is entry 5.
    list->SelectItem(1);
    QTest::keyClick(list, Qt::Key_Return);
    deliver();
    EXPECT_EQ(current(), 5u);

    bookmarks->close();
    // Closing the bookmark window also closes the results it took along. BookmarksToResultWindow
    // then opens them again with the same tab.
    EXPECT_FALSE(results().isOpen);
    EXPECT_FALSE(results().isVisible());
    window->BookmarksToResultWindow();
    EXPECT_TRUE(results().isOpen);
    EXPECT_EQ(tabCaptions(), QStringList{"1: Lesezeichen"});
}

}  // namespace
