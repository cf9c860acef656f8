/*
 * Tests moving between entries of a card index in the main window: paging with wrap-around, the
 * history of shown entries, the Go-to dialog, the reference list and the keyword filter over it,
 * type-ahead with Space in the keyword list, and the text context menu's go-to item. Each test
 * builds a data file with sampleEntry or its own entries, saves it and starts the window on it,
 * optionally naming the entry to show first. It then drives menu commands, tool buttons, keys and
 * clicks, and checks the current entry, the title shown and the status panes.
 */
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "support/ModalDriver.h"
#include "support/RowName.h"
#include "support/TypingIntoLists.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <ostream>

namespace {

using namespace mainwindowtest;

class MainWindowNavigation : public MainWindowTest
{
protected:
    // Five entries; entry 2 refers to entries 5, 1 and 40 (the last one does not exist).
    void startWithReferences(const QString& entry = "2")
    {
        // The stored reference numbers are one below the numbers the list shows: "4 0 39" is
        // expected in the list as 5, 1 and 40.
        WDaten data;
        for (int n = 1; n <= 5; ++n) {
            SDaten e = sampleEntry(n);
            if (n == 2)
                e[SDaten::References] = WString("4 0 39");
            data.AppendEntry(e);
        }
        // start reads the file from disk, so the data must be saved first; a failed save ends the
        // test here.
        ASSERT_TRUE(data.SaveDataFile(file("v.nhn")));
        start({file("v.nhn"), entry});
    }
    WListViewEx* references() { return window->findChild<WListViewEx*>("lv_verweise"); }
    // Selects the row, then clicks the centre of its first cell in the viewport, where a real
    // mouse click would land.
    void clickRow(int row)
    {
        references()->SelectItem(row);
        const QRect cell = references()->visualRect(references()->model()->index(row, 0));
        QTest::mouseClick(references()->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(MainWindowNavigation, PagingWrapsAroundAndRecordsTheHistory)
{
    // Three entries starting on entry 3, so NextEntry wraps to 1 and PreviousEntry wraps back to
    // 3.
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn"), "3"});
    trigger(MainCommand::NextEntry);
    EXPECT_EQ(current(), 1u);
    EXPECT_EQ(title(), "Titel 1");
    trigger(MainCommand::PreviousEntry);
    EXPECT_EQ(current(), 3u);
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_first"), Qt::LeftButton);
    EXPECT_EQ(current(), 1u);
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_next"), Qt::LeftButton);
    EXPECT_EQ(current(), 2u);
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_last"), Qt::LeftButton);
    EXPECT_EQ(current(), 3u);
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_back"), Qt::LeftButton);
    EXPECT_EQ(current(), 2u);

    // Back goes through the numbers shown, forward returns, and neither adds a step.
    ASSERT_TRUE(enabled(MainCommand::HistoryBack));
    EXPECT_FALSE(enabled(MainCommand::HistoryForward));
    // The entries shown so far were 3, 1, 3, 1, 2, 3, 2, so HistoryBack steps to 3 and then to 2.
    trigger(MainCommand::HistoryBack);
    EXPECT_EQ(current(), 3u);
    trigger(MainCommand::HistoryBack);
    EXPECT_EQ(current(), 2u);
    EXPECT_TRUE(enabled(MainCommand::HistoryForward));
    trigger(MainCommand::HistoryForward);
    EXPECT_EQ(current(), 3u);
    // After HistoryForward the back step is still available from the tool button too.
    EXPECT_TRUE(button(ToolButton::HistoryBack)->isEnabled());
}

TEST_F(MainWindowNavigation, GoToAcceptsANumberOfTheCardIndex)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 12));
    start({file("a.nhn")});
    // The first lambda runs the command that opens the modal dialog, while the second acts on that
    // dialog once it is open.
    driveModal(
        [this] {
            trigger(MainCommand::GoTo);
            return 0;
        },
        [](QDialog* dialog) {
            auto* box = dialog->findChild<QLineEdit*>("textb_1");
            // 12 is the last of the twelve entries; numbers in this dialog count from 1.
            box->setText("12");
            QTest::mouseClick(dialog->findChild<QPushButton*>("cb_1"), Qt::LeftButton);
        });
    EXPECT_EQ(current(), 12u);
    driveModal(
        [this] {
            trigger(MainCommand::GoTo);
            return 0;
        },
        [](QDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(current(), 12u);
}

TEST_F(MainWindowNavigation, ReferenceListShowsRowsSortedByNumber)
{
    startWithReferences();
    ASSERT_EQ(references()->GetItemCount(), 3);
    // Rows sort by numeric value, so 40 comes after 5 even though "40" sorts before "5" as text.
    EXPECT_EQ(references()->GetItemText(0, 0), "1");
    EXPECT_EQ(references()->GetItemText(1, 0), "5");
    EXPECT_EQ(references()->GetItemText(1, 1), "Titel 5");
    EXPECT_EQ(references()->GetItemText(2, 0), "40");
    // Entry 40 does not exist, so its title cell stays empty but it still counts in the label's
    // total of 3.
    EXPECT_TRUE(references()->GetItemText(2, 1).isEmpty());
    EXPECT_EQ(window->findChild<QLabel*>("label_3")->text(), "Verweise auf andere Einträge (3)");
    EXPECT_TRUE(enabled(MainCommand::RestoreReferences));
}

TEST_F(MainWindowNavigation, AClickShowsAReferenceInPassingAndASecondClickReturns)
{
    startWithReferences();
    clickRow(1);
    // A single click only shows entry 5, so the current entry stays 2 while pane 1 names the
    // displayed entry.
    EXPECT_EQ(current(), 2u);
    EXPECT_EQ(title(), "Titel 5");
    EXPECT_EQ(pane(1), " Anzeige: Eintrag 5");
    EXPECT_EQ(pane(0), " aktiv: Eintrag 2 von 5");
    EXPECT_EQ(references()->GetItemCount(), 3);  // the list still belongs to the current entry
    // A second click on the same row goes back to showing the current entry.
    clickRow(1);
    EXPECT_EQ(title(), "Titel 2");
}

TEST_F(MainWindowNavigation, EnterMakesTheReferenceCurrentButOnlyWhenItExists)
{
    startWithReferences();
    references()->setFocus();
    references()->SelectItem(1);
    QTest::keyClick(references(), Qt::Key_Return);
    EXPECT_EQ(current(), 5u);
    EXPECT_EQ(title(), "Titel 5");

    // The window is started again so that the second case begins from entry 2 as well.
    startWithReferences();
    references()->SelectItem(2);  // entry 40 does not exist
    QTest::keyClick(references(), Qt::Key_Return);
    // Return on a reference to a missing entry changes nothing.
    EXPECT_EQ(current(), 2u);
    EXPECT_EQ(title(), "Titel 2");
}

TEST_F(MainWindowNavigation, SelectedKeywordsNarrowTheReferenceList)
{
    startWithReferences();  // entry 2 refers to 5, 1 and 40; every entry has "gemeinsam" and "k<n>"
    auto* keywords = window->findChild<QListWidget*>("lb_stichwort");
    const QList<QListWidgetItem*> shared = keywords->findItems("gemeinsam", Qt::MatchExactly);
    ASSERT_EQ(shared.size(), 1);
    shared[0]->setSelected(true);
    EXPECT_EQ(references()->GetItemCount(), 2);  // entry 40 has no keywords
    keywords->clearSelection();
    keywords->findItems("k2", Qt::MatchExactly)[0]->setSelected(true);
    // k2 belongs to entry 2 itself, and none of its references has it.
    EXPECT_EQ(references()->GetItemCount(), 0);
    trigger(MainCommand::RestoreReferences);  // the whole list again
    EXPECT_EQ(references()->GetItemCount(), 3);
}

// Space in the keyword list chooses the keyword under the caret and ends the word typed to it: the
// next letter looks for a new keyword below it, however quickly it follows. The keys go to the list
// as typed (" " is Space); the references narrow to the entries with the chosen keyword.
struct KeywordSpaceCase {
    const char* name;
    const char* keys;
    const char* caret;
    const char* reference;  // the title of the one reference left
};

// Lets gtest print a parameter row by its name instead of as raw bytes.
void PrintTo(const KeywordSpaceCase& row, std::ostream* out)
{
    *out << row.name;
}

// Keyword order in the list is Garten, Haus, Hof. For "g h", g finds Garten and Space chooses it,
// then h searches from there and finds Haus. For "h h", the second h moves on from Haus to Hof.
const KeywordSpaceCase kKeywordSpaceCases[] = {
    {"a word typed right after Space", "g h", "Haus", "Nur Haus"},
    {"the same first letter after Space moves on", "h h", "Hof", "Nur Hof"},
    {"a longer word after Space", "h ho", "Hof", "Nur Hof"},
    {"one word", "ga", "Garten", "Nur Garten"},
};

class KeywordListSpace : public MainWindowNavigation, public ::testing::WithParamInterface<KeywordSpaceCase>
{
protected:
    // Entry 1 has the keywords Garten, Haus and Hof and refers to entries 2 to 4, which have one each.
    void startWithKeywords()
    {
        const struct {
            const char* keywords;
            const char* title;
        } entries[] = {{"Garten,Haus,Hof", "Alle"}, {"Haus", "Nur Haus"}, {"Hof", "Nur Hof"}, {"Garten", "Nur Garten"}};
        WDaten data;
        for (const auto& entry : entries) {
            SDaten e;
            e[SDaten::Keywords] = WString(entry.keywords);
            e[SDaten::Title] = WString(entry.title);
            data.AppendEntry(e);
        }
        // GetEntry gives a copy that is changed and written back with SetEntry. "1 2 3" are stored
        // numbers, shown as entries 2 to 4.
        SDaten first = data.GetEntry(0);
        first[SDaten::References] = WString("1 2 3");
        data.SetEntry(first, 0);
        ASSERT_TRUE(data.SaveDataFile(file("s.nhn")));
        start({file("s.nhn"), "1"});
    }
    // Every key within one typing interval, as when the user types quickly.
    const fixtures::OneTypeAheadSearch typing_;
};

TEST_P(KeywordListSpace, SpaceChoosesAndTheNextLetterBeginsANewWord)
{
    const KeywordSpaceCase& row = GetParam();
    startWithKeywords();
    auto* keywords = window->findChild<QListWidget*>("lb_stichwort");
    // Before typing, entry 1's three keywords are listed and nothing narrows its three references.
    ASSERT_EQ(keywords->count(), 3);
    ASSERT_EQ(references()->GetItemCount(), 3);
    keywords->setFocus();
    fixtures::typeIntoList(keywords, QString::fromUtf8(row.keys));
    ASSERT_NE(keywords->currentItem(), nullptr);
    // The caret and the single selected keyword must both be the row's keyword, and the references
    // narrow to the one entry that has it.
    EXPECT_EQ(keywords->currentItem()->text().toStdString(), row.caret);
    const QList<QListWidgetItem*> chosen = keywords->selectedItems();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0]->text().toStdString(), row.caret);
    ASSERT_EQ(references()->GetItemCount(), 1);
    EXPECT_EQ(references()->GetItemText(0, 1).toStdString(), row.reference);
}

// RowName builds each instance's name from its row.
INSTANTIATE_TEST_SUITE_P(Rows, KeywordListSpace, ::testing::ValuesIn(kKeywordSpaceCases), fixtures::RowName());

TEST_F(MainWindowNavigation, ContextMenuGoesToTheSelectedNumber)
{
    startWithReferences("1");
    auto* text = window->findChild<ExtendedRTB*>("rtb_main");
    // The spaces around the number are part of the selection, and the item is still enabled, so
    // they do not stop the go-to.
    text->SetText(" 4 ");
    text->selectAll();
    emit text->customContextMenuRequested(QPoint(2, 2));  // opens the context menu
    // The same QAction is used again after the second opening, so its enabled state is set each
    // time the menu opens.
    QAction* item = popupItem(Popup::Text, MainCommands::TextMenu::GoToReference);
    EXPECT_TRUE(item->isEnabled());
    // The menu is closed before the action runs, so only the action's effect on the current entry
    // is checked.
    window->PopupMenu(Popup::Text)->hide();
    item->trigger();
    EXPECT_EQ(current(), 4u);

    text->SetText("99");
    text->selectAll();
    emit text->customContextMenuRequested(QPoint(2, 2));
    window->PopupMenu(Popup::Text)->hide();
    // 99 is not one of the five entries, so the item is disabled.
    EXPECT_FALSE(item->isEnabled());
}

}  // namespace
