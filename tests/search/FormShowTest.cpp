/*
 * Exercises the tabbed search-result window. Each search adds a numbered tab of entry numbers; the
 * selected tab fills the list, the status line, the caption and the preview, and menu commands act
 * on it. The tests follow results through deletions, insertions and moves in the card index, and
 * through posting selected entries to the owner. They also cover sorting, term marking, and saving
 * and reloading results to a file beside the data file, which must never overwrite the data file
 * or another card index. Closing may only hide the window when searches are remembered, or ask
 * whether to save changed saved results.
 */
#include "search/FormShowFixture.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "data/WDaten.h"
#include "platform/widgets/MessageBoxHook.h"
#include "search/SavedResults.h"
#include "settings/WSettings.h"
#include "support/FileBytes.h"
#include "support/PrivateMessageOwner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

using showtest::entry;
using showtest::searchFor;
using FormShowTest = showtest::FormShowFixture;

TEST_F(FormShowTest, TheFirstSearchReplacesTheDefaultTabAndShowsItsFirstEntry)
{
    // Searching field 1, lowercase "garten" finds entries 3 and 4, whose texts hold "Garten"; this
    // first search takes over the default tab.
    open(searchFor("garten", 1));
    EXPECT_TRUE(form.isOpen);
    EXPECT_EQ(tabCaptions(), QStringList{"1: garten"});
    EXPECT_EQ(rows(), (WArray<long>{3, 4}));
    // Column 1 of row 1 holds entry 4's title.
    EXPECT_EQ(list()->GetItemText(1, 1), "Titel 4");
    EXPECT_EQ(form.StatusText(), " Es wurden 2 Einträge gefunden. Suchbegriffe sind Und-verknüpft.");
    EXPECT_EQ(form.windowTitle(), "Suchergebnisse: \"garten\"");
    EXPECT_EQ(list()->GetSelectedItem(), 0);
    EXPECT_EQ(control<ExtendedRTB>("rtb_main")->toPlainText(), "Haus und Garten");
    EXPECT_EQ(control<QLabel>("label_2")->text(), "Anmerkung/Text");  // entry 3 has no title
    EXPECT_EQ(form.Tabs().records.at(0).numbers, (WArray<long>{3, 4}));
}

TEST_F(FormShowTest, AnEmptyResultGreysTheFileAndEditMenusUntilATabHasRows)
{
    // The first two menu-bar entries are greyed while the tab shows no rows, and become enabled
    // once a search yields rows.
    open(searchFor("Zebra", 1));
    EXPECT_EQ(form.StatusText(), " Es wurden 0 Einträge gefunden. Suchbegriffe sind Und-verknüpft.");
    const QList<QAction*> menus = form.MenuBar()->actions();
    EXPECT_FALSE(menus[0]->isEnabled());
    EXPECT_FALSE(menus[1]->isEnabled());
    EXPECT_TRUE(control<ExtendedRTB>("rtb_main")->toPlainText().isEmpty());
    search(searchFor("Baum", 1));
    EXPECT_TRUE(menus[0]->isEnabled());
    EXPECT_TRUE(menus[1]->isEnabled());
}

TEST_F(FormShowTest, SwitchingTabsKeepsRemovedRowsAndCtrlTabWrapsAround)
{
    open(searchFor("Haus", 1));
    EXPECT_EQ(rows(), (WArray<long>{1, 3, 5, 7, 9}));
    // Row 1 is entry 3. Delete removes that row from the tab, the status loses its And-link note,
    // and the selection stays at row 1, now entry 5.
    list()->SelectItem(1);
    QApplication::setActiveWindow(&form);
    control<ExtendedRTB>("rtb_main")->setFocus();
    QTest::keyClick(control<ExtendedRTB>("rtb_main"), Qt::Key_Delete);  // Del works from the text box
    EXPECT_EQ(rows(), (WArray<long>{1, 5, 7, 9}));
    EXPECT_EQ(form.StatusText(), " Es wurden 4 Einträge gefunden.");
    EXPECT_EQ(list()->GetSelectedItem(), 1);

    // An Or search of two terms; the caption keeps ten characters of the terms and appends "...".
    search(searchFor("Gartenhäuschen,Garten", 1, false));
    EXPECT_EQ(tabCaptions(), (QStringList{"1: Haus", "2: Gartenhäus..."}));
    EXPECT_EQ(rows(), (WArray<long>{3, 4}));
    // The tab switched back to keeps its removed row: it still lists 1, 5, 7 and 9.
    command(FormShow_Base::kNextTab);  // from the last to the first
    EXPECT_EQ(form.SelectedTab(), 0);
    EXPECT_EQ(rows(), (WArray<long>{1, 5, 7, 9}));
    EXPECT_EQ(form.windowTitle(), "Suchergebnisse: \"Haus\"");
    command(FormShow_Base::kPreviousTab);
    EXPECT_EQ(form.SelectedTab(), 1);
    EXPECT_EQ(form.StatusText(), " Es wurden 2 Einträge gefunden. Suchbegriffe sind Oder-verknüpft.");
}

TEST_F(FormShowTest, ClosingTabsSelectsTheFollowingOneAndTheLastClosesTheWindow)
{
    open(searchFor("Haus", 1));
    search(searchFor("Garten", 1));
    search(searchFor("Baum", 1));
    // CloseTabAt gets the clicked tab and the selected one. Closing the middle tab leaves Baum
    // selected, now at index 1, and the captions are renumbered by position.
    form.CloseTabAt(1, 2);  // right click on the middle tab while the last is selected
    EXPECT_EQ(tabCaptions(), (QStringList{"1: Haus", "2: Baum"}));
    EXPECT_EQ(form.SelectedTab(), 1);
    EXPECT_EQ(rows(), (WArray<long>{2}));
    const int before = tabs()->count();
    // -1 names no tab, so nothing closes.
    form.CloseTabAt(-1, 1);  // the empty part of the strip
    EXPECT_EQ(tabs()->count(), before);
    // SwitchTab(true) wraps from the last tab to the first, Haus, which kCloseTab then closes.
    form.SwitchTab(true);
    command(FormShow_Base::kCloseTab);
    EXPECT_EQ(tabCaptions(), QStringList{"1: Baum"});
    EXPECT_EQ(rows(), (WArray<long>{2}));
    // Closing the last tab hides the window and clears isOpen.
    command(FormShow_Base::kCloseTab);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isOpen);
}

TEST_F(FormShowTest, DuplicatingATabCopiesItsRows)
{
    open(searchFor("Garten", 1));
    command(FormShow_Base::kDuplicateTab);
    EXPECT_EQ(tabCaptions(), (QStringList{"1: Garten", "2: Garten"}));
    EXPECT_EQ(form.SelectedTab(), 1);
    EXPECT_EQ(rows(), (WArray<long>{3, 4}));
}

TEST_F(FormShowTest, RenumberingFollowsDeletionsAndClosesATabLeftEmpty)
{
    open(searchFor("Haus", 1));
    search(searchFor("Baum", 1));
    // DeleteEntry takes a zero-based index, while RenumberResults takes the entry number: index 1
    // is entry 2. The Haus tab's 1,3,5,7,9 shift to 1,2,4,6,8.
    data.DeleteEntry(1);
    form.RenumberResults(2, false);  // entry 2 deleted: the shown tab is empty and closes
    EXPECT_EQ(tabCaptions(), QStringList{"1: Haus"});
    EXPECT_EQ(rows(), (WArray<long>{1, 2, 4, 6, 8}));
    form.RenumberAfterMove(2, 5);
    EXPECT_EQ(rows(), (WArray<long>{1, 3, 5, 6, 8})) << "kept in the window's order";
    // With true, each number at or above 1 moves up by one, so 1, 3, 5 and 6 become 2, 4, 6 and 7.
    form.RenumberResults(1, true);
    EXPECT_EQ(rows(), (WArray<long>{2, 4, 6, 7}));  // entry 9 would lie beyond the card index
}

TEST_F(FormShowTest, DeletionsOneAfterAnotherRenumberEveryTabAtOnce)
{
    open(searchFor("Haus", 1));
    search(searchFor("Baum", 1));
    data.DeleteEntry(4);  // entry 5
    data.DeleteEntry(1);  // entry 2
    // The numbers come in deletion order, each as it was at its own deletion. Haus 1,3,5,7,9 loses
    // 5 and becomes 1,3,6,8, then loses 2's slot and becomes 1,2,5,7.
    form.RenumberAfterDeletions({5, 2});
    EXPECT_EQ(tabCaptions(), QStringList{"1: Haus"});  // the shown tab emptied and closed
    EXPECT_EQ(rows(), (WArray<long>{1, 2, 5, 7}));
}

TEST_F(FormShowTest, OpeningAnEntryPostsItsNumberAndMinimises)
{
    open(searchFor("Garten", 1));
    list()->SelectItem(1);
    // Return on the list and kEdit each post the selected entry 4 to the owner, which receives
    // both once events are processed.
    QTest::keyClick(list(), Qt::Key_Return);
    command(FormShow_Base::kEdit);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.received, (QList<qint64>{4, 4}));
    EXPECT_EQ(owner.senders.value(0), &form);
    EXPECT_TRUE(form.editRequest);
    EXPECT_TRUE(form.isMinimized());
}

TEST_F(FormShowTest, RowsNamingNoEntryAreNeverPosted)
{
    open(searchFor("Haus", 1));
    // The card index shrank behind the window's back: the rows still name entry 9.
    for (int i = 0; i < 5; ++i)
        data.DeleteEntry(data.GetEntryCount() - 1);
    // Row 4 still names entry 9 while only four entries remain. So neither Return nor bookmarking
    // the selection posts anything, and bookmark-all keeps only 1 and 3.
    list()->SelectItem(4);
    QTest::keyClick(list(), Qt::Key_Return);
    command(FormShow_Base::kBookmarkSelected);
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.received.isEmpty());
    command(FormShow_Base::kBookmarkAll);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.bookmarkNumbers, (WArray<long>{1, 3}));
}

TEST_F(FormShowTest, BookmarkAndMinimiseRequestsSetTheirFlagsAndPostZero)
{
    open(searchFor("Garten", 1));
    command(FormShow_Base::kBookmarkAll);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.bookmarkRequest);
    EXPECT_TRUE(form.requestPending);
    EXPECT_EQ(form.bookmarkNumbers, (WArray<long>{3, 4}));
    // The flags are reset by hand to isolate what minimise does: it clears editRequest, sets
    // requestPending and posts 0. The earlier bookmark-all posted the other 0.
    form.bookmarkRequest = form.requestPending = false;
    form.editRequest = true;
    command(FormShow_Base::kMinimise);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.received, (QList<qint64>{0, 0}));
    EXPECT_FALSE(form.editRequest);
    EXPECT_TRUE(form.requestPending);
    EXPECT_TRUE(form.isMinimized());
}

TEST_F(FormShowTest, TheFirstClickOnEintragSortsDescending)
{
    open(searchFor("Haus", 1));
    // Clicks 5 pixels inside header section 0; the first click on it sorts the rows descending.
    QTest::mouseClick(list()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list()->header()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(rows(), (WArray<long>{9, 7, 5, 3, 1}));
}

TEST_F(FormShowTest, MarkingShowsTheTermsInTheBoxesTheFieldNames)
{
    settings.ShowHervorhebenAktiv = true;
    // With marking enabled in the settings, the term Haus is bold at "k1,Haus" index 3 and at "ein
    // Haus" index 4, but not at the text's first character.
    open(searchFor("Haus", 0));
    const auto boldAt = [](ExtendedRTB* box, int position) {
        QTextCursor cursor(box->document());
        // A cursor's char format is that of the character before it, so position + 1 reads the
        // character at position.
        cursor.setPosition(position + 1);
        return cursor.charFormat().fontWeight() == QFont::Bold;
    };
    auto* keywords = control<ExtendedRTB>("rtb_stichwort");
    auto* text = control<ExtendedRTB>("rtb_main");
    EXPECT_EQ(keywords->toPlainText(), "k1,Haus");
    EXPECT_TRUE(boldAt(keywords, 3));
    EXPECT_TRUE(boldAt(text, 4));
    EXPECT_FALSE(boldAt(text, 0));
    // Clicking checkbox_1 turns the marks off.
    control<QCheckBox>("checkbox_1")->click();
    EXPECT_FALSE(boldAt(text, 4));
}

TEST_F(FormShowTest, SavedResultsAreWrittenAsBytesAndReadBackIntoCutCaptions)
{
    open(searchFor("Garten", 1));
    // A list tab built from a number string: 0, 99 and x name no entry and are dropped, and the
    // rows come out ascending as 2, 9.
    form.AddListTab(WString(u"9,2,0,99,x"), WString(u"Lesezeichen"));
    EXPECT_EQ(tabCaptions(), (QStringList{"1: Garten", "2: Lesezeichen"}));
    EXPECT_EQ(rows(), (WArray<long>{2, 9}));
    EXPECT_EQ(form.StatusText(), " Es wurden 2 Einträge gefunden.");
    EXPECT_EQ(form.windowTitle(), "Suchergebnisse: Lesezeichen");
    ASSERT_TRUE(form.SaveResults());
    static const char kBytes[] = "2\0"
                                 "3,4\0"
                                 "Garten\0"
                                 "1\0"
                                 "\0"
                                 "-1\0"
                                 "2,9\0"
                                 "Lesezeichen\0"
                                 "1\0"
                                 "Garten\0"
                                 "-1";
    // sizeof counts the literal's terminating zero, so the expected bytes end with a zero after
    // the last field, like every field before it.
    const QByteArray expected(kBytes, sizeof kBytes);
    EXPECT_EQ(readFileBytes(dir.filePath("Notizen.nhs")), expected);

    // Loading follows SetData with empty parameters, and RebuildTabs turns the loaded results into
    // tabs. A reloaded caption longer than ten characters is cut to ten plus "...".
    form.SetData(&data, nullptr, &settings, SearchParameters{});
    ASSERT_TRUE(form.LoadSavedResults());
    form.RebuildTabs();
    EXPECT_EQ(tabCaptions(), (QStringList{"1: Garten", "2: Lesezeiche..."}));
    EXPECT_EQ(form.SelectedTab(), 0);
    EXPECT_EQ(rows(), (WArray<long>{3, 4}));
    EXPECT_EQ(form.mode, FormShow::kSavedResults);
}

TEST_F(FormShowTest, SavingWithoutADataFilePathOrToAnUnwritableFolderIsReported)
{
    // Without a data-file path nothing is written and a box reports it.
    settings.Datenpfad.clear();
    open(searchFor("Garten", 1));
    EXPECT_FALSE(form.SaveResults());
    EXPECT_EQ(boxes.lastTitle(), "Suchergebnisse speichern");
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.nhs"}).isEmpty());

    // A path into a missing folder fails too; a second box appears and the results stay marked as
    // changed.
    settings.Datenpfad = dir.filePath("fehlt/Notizen.nhn");
    form.SetData(&data, nullptr, &settings, searchFor("Garten", 1));
    EXPECT_FALSE(form.SaveResults());
    EXPECT_EQ(boxes.asked().size(), 2);
    EXPECT_TRUE(form.ResultsChanged());
}

// The results file beside the data file is the data file itself when the results' name links to
// it: the results are not written, and the box says why. A data file named like results keeps its
// results beside it under its whole name.
TEST_F(FormShowTest, SavedResultsNeverReplaceTheDataFile)
{
    const QByteArray dataFile("die Kartei");
    writeFileBytes(dir.filePath("Notizen.nhs"), dataFile);
    writeFileBytes(dir.filePath("Kartei.nhn"), dataFile);
    ASSERT_TRUE(QFile::link(dir.filePath("Kartei.nhn"), dir.filePath("Kartei.nhs")));
    open(searchFor("Garten", 1));
    settings.Datenpfad = dir.filePath("Kartei.nhn");
    form.SetData(&data, nullptr, &settings, searchFor("Garten", 1));
    EXPECT_FALSE(form.SaveResults());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Suchergebnisse speichern");
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("\"%1\" ist die Datei des geöffneten Notizenhorsts.")
                                              .arg(SavedResults::PathFor(dir.filePath("Kartei.nhn")))))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(form.ResultsChanged());

    boxes.clear();
    // A data file already named .nhs gets its results under its whole name, Notizen.nhs.nhs; the
    // data file and Kartei.nhn keep their bytes.
    settings.Datenpfad = dir.filePath("Notizen.nhs");
    form.SetData(&data, nullptr, &settings, searchFor("Garten", 1));
    EXPECT_TRUE(form.SaveResults());
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("Notizen.nhs.nhs")));
    EXPECT_EQ(readFileBytes(dir.filePath("Notizen.nhs")), dataFile);
    EXPECT_EQ(readFileBytes(dir.filePath("Kartei.nhn")), dataFile);
}

// A card index saved under the results' name (Andere.nhs beside Andere.nhn) is no results file.
TEST_F(FormShowTest, SavedResultsNeverReplaceACardIndex)
{
    // The length 14 keeps the embedded zeros and leaves out the literal's terminating one.
    const QByteArray cardIndex("Version2.6\0\0"
                               "0\0",
                               14);
    writeFileBytes(dir.filePath("Andere.nhs"), cardIndex);
    settings.Datenpfad = dir.filePath("Andere.nhn");
    open(searchFor("Garten", 1));
    EXPECT_FALSE(form.SaveResults());
    EXPECT_TRUE(
        boxes.lastText().contains(QStringLiteral("\"%1\" ist ein Notizenhorst.").arg(dir.filePath("Andere.nhs"))))
        << boxes.lastText().toStdString();
    EXPECT_EQ(readFileBytes(dir.filePath("Andere.nhs")), cardIndex);
}

// Earlier results begin with a bare count and a string after it, as the oldest card indexes do:
// a save replaces them all the same.
TEST_F(FormShowTest, SavedResultsReplaceEarlierSavedResults)
{
    open(searchFor("Garten", 1));
    ASSERT_TRUE(form.SaveResults());
    form.AddListTab(WString(u"9,2"), WString(u"Lesezeichen"));
    ASSERT_TRUE(form.SaveResults()) << boxes.lastText().toStdString();
    // The second save's file starts with "2" and a zero, as the two-tab file in the save test
    // does.
    EXPECT_TRUE(readFileBytes(dir.filePath("Notizen.nhs")).startsWith(QByteArray("2\0", 2)));
}

// The window stays open while the card index is saved under another name: its results then
// belong beside the new name, which the main window's settings hold.
TEST_F(FormShowTest, SavedResultsFollowTheCardIndexsName)
{
    settings.Datenpfad = dir.filePath("Alt.nhn");
    open(searchFor("Garten", 1));
    // The path changes after opening; the save follows the settings as they are when saving.
    settings.Datenpfad = dir.filePath("Neu.nhn");
    ASSERT_TRUE(form.SaveResults());
    EXPECT_TRUE(QFile::exists(dir.filePath("Neu.nhs")));
    EXPECT_FALSE(QFile::exists(dir.filePath("Alt.nhs")));
}

TEST_F(FormShowTest, ClosingChangedSavedResultsAsksAndAFailedSaveKeepsTheWindow)
{
    static const char kSaved[] = "1\0"
                                 "3,4\0"
                                 "Garten\0"
                                 "1\0"
                                 "\0"
                                 "-1";
    const QByteArray saved(kSaved, sizeof kSaved);
    writeFileBytes(dir.filePath("Notizen.nhs"), saved);
    form.SetData(&data, nullptr, &settings, SearchParameters{});
    // mode is set after SetData, and Create then loads the file just written, whose rows are 3 and
    // 4.
    form.mode = FormShow::kSavedResults;
    ASSERT_TRUE(form.Create(&owner));
    EXPECT_EQ(rows(), (WArray<long>{3, 4}));
    list()->SelectItem(0);
    // Removing a row changes the saved results, so closing asks first.
    command(FormShow_Base::kRemoveRow);

    // A queued answer is used by the next box: Cancel keeps the window open.
    boxes.queue(MessageBox::Answer::Cancel);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(boxes.lastTitle(), "Schließen der Suchergebnisse");
    EXPECT_TRUE(form.isOpen);

    // The file cannot be replaced (its folder is gone): Yes reports and keeps everything.
    settings.Datenpfad = dir.filePath("fehlt/Notizen.nhn");
    form.SetData(&data, nullptr, &settings, SearchParameters{});
    form.mode = FormShow::kSavedResults;
    // Yes tries to save into a missing folder. The failure is reported, and the window, its rows
    // and isOpen remain.
    boxes.queue(MessageBox::Answer::Yes);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(boxes.lastTitle(), "Suchergebnisse speichern");
    EXPECT_TRUE(form.isOpen);
    EXPECT_EQ(rows(), WArray<long>{4});

    // No discards the change and closes the window.
    boxes.queue(MessageBox::Answer::No);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isOpen);
}

TEST_F(FormShowTest, OpeningForMissingSavedResultsTellsAndClosesAgain)
{
    form.SetData(&data, nullptr, &settings, SearchParameters{});
    // No results file exists in the fresh folder, so Create reports it and the window does not
    // stay open.
    form.mode = FormShow::kSavedResults;
    (void)form.Create(&owner);
    EXPECT_EQ(boxes.lastTitle(), "Keine Datei gefunden");
    EXPECT_FALSE(form.isOpen);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormShowTest, RememberSearchHidesOnCloseAndKeepsTheTabs)
{
    // With RememberSearch set, close only hides the window: isOpen stays, and a later search adds
    // a tab to the kept ones.
    settings.RememberSearch = true;
    open(searchFor("Garten", 1));
    EXPECT_TRUE(form.MenuAction(FormShow_Base::kRemember)->isChecked());
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isOpen);
    search(searchFor("Baum", 1));
    EXPECT_EQ(tabCaptions(), (QStringList{"1: Garten", "2: Baum"}));
    // The menu action toggles the setting off.
    command(FormShow_Base::kRemember);
    EXPECT_FALSE(settings.RememberSearch);
}

TEST_F(FormShowTest, FiltersKeepMatchingEntriesInPlaceOrInANewTab)
{
    // Searching field 6 lists all nine entries here.
    open(searchFor("Haus", 6));
    EXPECT_EQ(rows(), (WArray<long>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Keyword matching ignores case, so K1 matches k1, and with both flags false the current tab
    // is filtered in place.
    form.FilterByKeywords(WString(u"K1,k3"), false, false);
    EXPECT_EQ(rows(), (WArray<long>{1, 3}));
    EXPECT_EQ(tabs()->count(), 1);
    // With both flags true, the filter opens a new tab and keeps only entries carrying every
    // keyword: entries 1 and 3 both have haus, but only 1 has k1.
    form.FilterByKeywords(WString(u"k1,haus"), true, true);
    EXPECT_EQ(tabs()->count(), 2);
    EXPECT_EQ(rows(), WArray<long>{1});
    EXPECT_EQ(form.Tabs().records.at(1).numbers, WArray<long>{1});
    // Author matching ignores case too: AUTOR matches every entry's "Autor", so the tab keeps
    // entry 1.
    form.FilterByAuthors({WString(u"AUTOR")}, false);
    EXPECT_EQ(rows(), WArray<long>{1});
    EXPECT_EQ(form.StatusText(), " Es wurden 1 Einträge gefunden.");
}

}  // namespace
