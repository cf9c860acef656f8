/*
 * These tests check the main window's search-related child windows: the title list, the reference
 * frequency analysis, replace, the duplicate finder and the reference preview popup. Modal dialogs
 * are driven by whenModalWindow, which retries through zero-delay timers until a window of the
 * wanted type is the active modal one. The handler has to be set before the trigger, since the
 * trigger blocks in the dialog's own event loop. Child windows report back through posted
 * requests, so settle() delivers the posted events before the checks read the main window.
 */
#include "MainWindowFixture.h"

#include "controls/WListViewEx.h"
#include "search/FormPopup.h"
#include "search/FormShow.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mainwindowtest {
namespace {

// Runs `drive` once the modal window of type T is the active one (other modal windows, such as
// the job runner's, come and go before it); a window `drive` leaves open is ended.
template <typename T>
void whenModalWindow(const std::function<void(T*)>& drive)
{
    // Each try runs from the event loop, so it runs while the command that opened the modal window
    // is still blocked inside it.
    QTimer::singleShot(0, [drive] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window == nullptr) {
            // No modal window, or one of another type, is active yet, so it tries again on a later
            // turn of the event loop.
            whenModalWindow<T>(drive);
            return;
        }
        drive(window);
        // Ending a window the handler left open with done(-1) lets the blocking command return.
        if (window->isVisible())
            window->done(-1);
    });
}

class MainWindowSearchWindows : public MainWindowTest
{
protected:
    // Entries 1 to 5; entries 2 and 4 have the same text.
    void startWithDuplicates()
    {
        // The file is built in memory so that entry 4 takes entry 2's text while all its other
        // fields stay as sampleEntry gives them.
        WDaten data;
        for (int n = 1; n <= 5; ++n) {
            SDaten entry = sampleEntry(n);
            if (n == 4)
                entry[SDaten::Text] = WString(QStringLiteral("Text 2"));
            data.AppendEntry(entry);
        }
        ASSERT_TRUE(data.SaveDataFile(file("d.nhn")));
        start({file("d.nhn")});
    }
    // Delivers the events posted so far, which include the requests the child windows send to the
    // main window.
    void settle() { QCoreApplication::sendPostedEvents(); }
    template <typename T>
    T* child(QWidget* parent, const char* name) const
    {
        return parent->findChild<T*>(QLatin1String(name));
    }
};

TEST_F(MainWindowSearchWindows, TheCommandsAreEnabledWithSeveralEntries)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    for (MainCommand command :
         {MainCommand::TitleList, MainCommand::ReferenceFrequencies, MainCommand::Replace, MainCommand::FindDuplicates})
        EXPECT_TRUE(enabled(command)) << Id(command);
    EXPECT_TRUE(button(ToolButton::TitleList)->isEnabled());
}

TEST_F(MainWindowSearchWindows, AChosenTitleIsShownAndClosingTheListRedisplays)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 4));
    start({file("a.nhn")});
    trigger(MainCommand::TitleList);
    FormShowTitles* titles = &window->Children().TitleListWindow();
    ASSERT_TRUE(titles->isOpen);
    auto* list = child<WListViewEx>(titles, "lv_1");
    // Row 2 counts from zero and holds entry 3, "Titel 3". The OK button then shows that entry in
    // the main window.
    ASSERT_TRUE(list->SelectItem(2));
    EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("Titel 3"));
    QTest::mouseClick(child<QPushButton>(titles, "cb_ok"), Qt::LeftButton);
    settle();
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(title(), QStringLiteral("Titel 3"));

    trigger(MainCommand::TitleList);  // open: only brought back
    EXPECT_TRUE(titles->isVisible());
    titles->close();
    settle();
    EXPECT_FALSE(titles->isOpen);
    EXPECT_FALSE(titles->refreshRequest) << "the main window read the request";
}

TEST_F(MainWindowSearchWindows, AnAnalysisBookmarkRequestAddsTheEntryOnce)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 4));
    start({file("a.nhn")});
    trigger(MainCommand::ReferenceFrequencies);
    FormVerweisAnalyse* analysis = &window->Children().ReferenceAnalysisWindow();
    ASSERT_TRUE(analysis->isOpen);
    // Row 1 of the analysis list is entry 2, the entry the bookmark check below expects.
    ASSERT_TRUE(child<WListViewEx>(analysis, "lv_1")->SelectItem(1));
    for (int times = 0; times < 2; ++times) {
        // The same request twice still leaves one bookmark, because an entry already bookmarked is
        // not added again.
        analysis->BookmarkSelectedEntry();
        settle();
    }
    EXPECT_EQ(window->Bookmarks().GetBookmarkCount(), 1);
    EXPECT_TRUE(window->Bookmarks().HasBookmark(2));
    EXPECT_FALSE(analysis->requestPending);
    EXPECT_FALSE(analysis->bookmarkRequest);

    analysis->GotoSelectedEntry(false);
    settle();
    EXPECT_EQ(current(), 2u);
}

TEST_F(MainWindowSearchWindows, ReplacingMarksTheFileModifiedAndShowsTheChangedEntry)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    // With checkbox_8 checked, replacing "Titel" with "Kopf" turns the shown entry's title "Titel
    // 1" into "Kopf 1".
    whenModalWindow<QDialog>([](QDialog* replace) {
        replace->findChild<QCheckBox*>(QStringLiteral("checkbox_8"))->setChecked(true);
        replace->findChild<QLineEdit*>(QStringLiteral("textb_1"))->setText(QStringLiteral("Titel"));
        replace->findChild<QLineEdit*>(QStringLiteral("textb_2"))->setText(QStringLiteral("Kopf"));
        QTest::mouseClick(replace->findChild<QPushButton*>(QStringLiteral("cb_1")), Qt::LeftButton);
    });
    trigger(MainCommand::Replace);
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Fertig"));
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(title(), QStringLiteral("Kopf 1"));
}

TEST_F(MainWindowSearchWindows, DuplicatesFoundAreShownAndADeletionRenumbersTheBookmarksAndResults)
{
    startWithDuplicates();
    // Bookmark 5 and the result list {5} are the numbers that the deletion below shifts down by
    // one.
    window->Bookmarks().AddBookmark(5);
    SearchParameters search;
    search.searchTerm1 = WString(QStringLiteral("Text 5"));
    search.searchField1 = 1;
    window->ShowSearch(search);
    ASSERT_EQ(window->Children().ResultWindow().ListedEntries(), WArray<long>{5});
    whenModalWindow<QDialog>([](QDialog* criteria) {
        // Only checkbox_1 is left checked, and the single pair found is entries 2 and 4, whose
        // texts are the same.
        criteria->findChild<QCheckBox*>(QStringLiteral("checkbox_1"))->setChecked(true);
        criteria->findChild<QCheckBox*>(QStringLiteral("checkbox_2"))->setChecked(false);
        criteria->findChild<QCheckBox*>(QStringLiteral("checkbox_3"))->setChecked(false);
        QTest::mouseClick(criteria->findChild<QPushButton*>(QStringLiteral("cb_ok")), Qt::LeftButton);
        // This handler is set inside the first one, so it waits for the pair window that comes up
        // as a modal window once the criteria dialog has closed.
        whenModalWindow<FormShowDubletten>([](FormShowDubletten* pairs) {
            EXPECT_EQ(pairs->Pairs(), (WArray<unsigned>{2, 4}));
            pairs->findChild<QListWidget*>(QStringLiteral("lb_2"))->setCurrentRow(0);
            // Deleting one entry of the pair, both before entry 5, makes entry 5 number 4 in the
            // bookmarks and in the listed results.
            QTest::mouseClick(pairs->findChild<QPushButton*>(QStringLiteral("cb_del2")), Qt::LeftButton);
            pairs->close();
        });
    });
    // "No" answers the question to rebuild the references that follows the deletion.
    boxes.queue(MessageBox::Answer::No);
    trigger(MainCommand::FindDuplicates);
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Verweise aktualisieren"));
    EXPECT_EQ(
        boxes.lastText(),
        QStringLiteral("Ein oder mehrere Einträge wurden gelöscht. Soll die Verweisliste jetzt aktualisiert werden?"));
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 4u);
    EXPECT_TRUE(window->Bookmarks().HasBookmark(4));
    EXPECT_EQ(window->Children().ResultWindow().ListedEntries(), WArray<long>{4});
    EXPECT_TRUE(window->Settings().dataChanged);
}

TEST_F(MainWindowSearchWindows, WithoutDuplicatesTheUserIsToldSo)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    whenModalWindow<QDialog>([](QDialog* criteria) {
        QTest::mouseClick(criteria->findChild<QPushButton*>(QStringLiteral("cb_ok")), Qt::LeftButton);
    });
    trigger(MainCommand::FindDuplicates);
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Dubletten"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Es wurden keine doppelten Einträge gefunden!"));
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowSearchWindows, RestingOnAReferenceShowsItsKeywordsWhenTheOptionIsOn)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    trigger(MainCommand::RebuildReferences);
    auto* references = window->findChild<WListViewEx*>(QStringLiteral("lv_verweise"));
    ASSERT_GE(references->GetItemCount(), 1);
    const QModelIndex first = references->model()->index(0, 0);

    window->Settings().ShowStichTip = false;
    // Emitting entered stands for the mouse resting on the first reference row. With ShowStichTip
    // off, no popup opens.
    emit references->entered(first);
    EXPECT_FALSE(window->Children().PreviewPopup().isOpen);

    window->Settings().ShowStichTip = true;
    window->Settings().TooltipSek = 3;
    emit references->entered(first);
    FormPopup* popup = &window->Children().PreviewPopup();
    ASSERT_TRUE(popup->isOpen);
    EXPECT_TRUE(popup->isVisible());
    // The popup shows the title, then the indented keyword, then "» gemeinsam". The label turns
    // every space into a non-breaking space, U+00A0.
    const QString expected = QStringLiteral("Titel 2\r\n   k2\r\n» gemeinsam");
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("label_1"))->text(),
              QString(expected).replace(QLatin1Char(' '), QChar(0xA0)));
}

}  // namespace
}  // namespace mainwindowtest
