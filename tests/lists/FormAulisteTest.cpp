/*
 * Checks the author list window FormAuliste. Authors that differ only in letter case become one
 * item and empty ones drop out. The search box moves to a match and a double-click chooses it.
 * Restricted mode shows only given result entries and hands back a sorted multi-selection, and
 * typing ahead with Space picks several authors. The delete button leads through a question
 * window. Each test fills a card index with cardIndexWith, queues a callback with whenUp that acts
 * on the open window, then calls Create and checks its result and the fields the list leaves set.
 */
#include "lists/FormAuliste.h"

#include "ListTestSupport.h"
#include "lists/FormAutorenLoeschenFrage.h"
#include "lists/SortedListBox.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/RowName.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using liststest::cardIndexWith;
using liststest::whenUp;

// Finds the list's SortedListBox by its object name; findChild gives nullptr when no child has
// that name.
SortedListBox* box(FormAuliste* window)
{
    return window->findChild<SortedListBox*>("lb_1");
}

TEST(FormAulisteTest, AuthorsThatDifferOnlyInCaseAreOneItem)
{
    // Four values give two items: the empty one is left out, and "stadtarchiv" falls together with
    // "Stadtarchiv", the spelling the expectation wants shown.
    auto data = cardIndexWith(SDaten::Author, {"Stadtarchiv", "", "stadtarchiv", "Meier"});
    FormAuliste list;
    list.SetData(data.get());
    QStringList items;
    QString count;
    whenUp<FormAuliste>([&](FormAuliste* window) {
        items = box(window)->List().Items();
        count = window->findChild<QStatusBar*>("statusb")->currentMessage();
        // Closing without choosing is what makes Create return 0 below.
        window->close();
    });
    EXPECT_EQ(list.Create(nullptr), 0);
    EXPECT_EQ(items, QStringList({"Meier", "Stadtarchiv"}));
    EXPECT_EQ(count, QStringLiteral(" Es wurden 2 Einträge gefunden."));
}

TEST(FormAulisteTest, TheSearchBoxSelectsAndADoubleClickChooses)
{
    auto data = cardIndexWith(SDaten::Author, {"Meier", "Müller", "Schulz"});
    FormAuliste list;
    list.SetData(data.get());
    whenUp<FormAuliste>([](FormAuliste* window) {
        // Typing "mü" is expected to make "Müller" the current row; the clicks below aim at the
        // centre of whatever row is current, so they land on the match only if the search moved
        // there.
        window->findChild<QLineEdit*>("textb_1")->setText(QStringLiteral("mü"));
        QListView* view = box(window);
        const QRect cell = view->visualRect(view->currentIndex());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    });
    // 1 means an author was chosen, and chosenAuthor then holds its text.
    EXPECT_EQ(list.Create(nullptr), 1);
    EXPECT_EQ(list.chosenAuthor, QStringLiteral("Müller"));
    EXPECT_FALSE(list.deleteRequested);
}

TEST(FormAulisteTest, RestrictedModeHandsBackTheSelectedAuthorsSorted)
{
    auto data = cardIndexWith(SDaten::Author, {"A", "B", "Zorn", "C", "Adler"});
    FormAuliste list;
    // Entry numbers count from 1: entry 3 is "Zorn" and entry 5 is "Adler", so only these two are
    // listed, sorted as Adler, Zorn.
    list.SetDataForResults(data.get(), {3, 5});
    FormAulisteFDXStruct record;
    QStringList items;
    bool deleteShown = true;
    whenUp<FormAuliste>([&](FormAuliste* window) {
        items = box(window)->List().Items();
        // isVisibleTo asks whether the button would show along with the window, so the answer does
        // not depend on the window's own state on screen.
        deleteShown = window->findChild<QPushButton*>("cb_del")->isVisibleTo(window);
        // Zorn is selected before Adler and the caret ends on Adler; the record still lists them
        // in list order, so the order of selecting does not decide it.
        box(window)->SetSelected(1, true);
        box(window)->SetSelected(0, true);
        box(window)->SetCaretRow(0);
        window->findChild<QPushButton*>("cb_ok")->click();
    });
    EXPECT_EQ(list.Create(nullptr, &record), 1);
    EXPECT_EQ(items, QStringList({"Adler", "Zorn"}));
    EXPECT_FALSE(deleteShown);
    EXPECT_EQ(record.authors, WArray<WString>({WString(u"Adler"), WString(u"Zorn")}));
}

// The restricted list takes several authors: typing moves to one, Space chooses it and ends the
// name typed, so the next letters look for another. The keys go to the list as typed (" " is Space).
struct RestrictedTypingCase {
    // Printed as the row's name by PrintTo below.
    const char* name;
    const char* keys;
    // The authors record.authors must hold afterwards, in the list's alphabetical order.
    std::vector<const char16_t*> chosen;
};

// gtest calls this to print a parameter, so failure messages show the row's name rather than the
// struct's bytes.
void PrintTo(const RestrictedTypingCase& row, std::ostream* out)
{
    *out << row.name;
}

// With Adler, Zorn and Ziegler listed, "zo " ends on Zorn and chooses it; "zo a " chooses Zorn,
// then the fresh search "a" reaches Adler and Space chooses it too, and the result comes back
// sorted.
const RestrictedTypingCase kRestrictedTypingCases[] = {
    {"typing passes Ziegler on its way to Zorn and Space chooses only Zorn", "zo ", {u"Zorn"}},
    {"an author typed right after Space", "zo a ", {u"Adler", u"Zorn"}},
};

class RestrictedAuthorTyping : public ::testing::TestWithParam<RestrictedTypingCase>
{};

TEST_P(RestrictedAuthorTyping, OnlyWhatSpaceChoosesIsTaken)
{
    const RestrictedTypingCase& row = GetParam();
    auto data = cardIndexWith(SDaten::Author, {"Adler", "Zorn", "Ziegler"});
    FormAuliste list;
    // Entries 1 to 3, so all three authors are in the restricted list.
    list.SetDataForResults(data.get(), {1, 2, 3});
    FormAulisteFDXStruct record;
    const liststest::OneTypeAheadSearch typing;
    whenUp<FormAuliste>([&row](FormAuliste* window) {
        // Each character of row.keys reaches the list box as a key press, " " as Space.
        liststest::typeIntoList(box(window), QString::fromUtf8(row.keys));
        window->findChild<QPushButton*>("cb_ok")->click();
    });
    EXPECT_EQ(list.Create(nullptr, &record), 1);
    WArray<WString> chosen;
    for (const char16_t* author : row.chosen)
        chosen.append(WString(author));
    EXPECT_EQ(record.authors, chosen);
}

INSTANTIATE_TEST_SUITE_P(Rows, RestrictedAuthorTyping, ::testing::ValuesIn(kRestrictedTypingCases),
                         fixtures::RowName());

TEST(FormAulisteTest, ADeleteRequestNeedsTheQuestionsAndAnAuthor)
{
    auto data = cardIndexWith(SDaten::Author, {"Meier", "Schulz"});
    FormAuliste list;
    list.SetData(data.get());
    MessageBoxHook boxes;
    boxes.queue(MessageBox::Answer::Yes);  // continue
    boxes.queue(MessageBox::Answer::No);   // not all entries
    bool questionStayed = false;
    whenUp<FormAuliste>([&](FormAuliste* window) {
        // Row 1 is "Schulz", the author the delete request should name.
        box(window)->SelectOnly(1);
        // Queued before cb_del is clicked, because the click opens the question window and the
        // callback must be ready by then.
        whenUp<FormAutorenLoeschenFrage>([&](FormAutorenLoeschenFrage* question) {
            // OK with optb_2 ticked is expected to leave the question open; only OK with optb_1
            // ends it, and that choice comes back as deleteChoice 1.
            question->findChild<QRadioButton*>("optb_2")->setChecked(true);
            question->findChild<QPushButton*>("cb_ok")->click();
            questionStayed = question->isVisible();
            question->findChild<QRadioButton*>("optb_1")->setChecked(true);
            question->findChild<QPushButton*>("cb_ok")->click();
        });
        window->findChild<QPushButton*>("cb_del")->click();
    });
    // A completed delete request closes the list with 1, with deleteRequested set and chosenAuthor
    // naming the selected author.
    EXPECT_EQ(list.Create(nullptr), 1);
    EXPECT_TRUE(questionStayed);
    EXPECT_TRUE(list.deleteRequested);
    EXPECT_EQ(list.deleteChoice, 1);
    EXPECT_EQ(list.chosenAuthor, QStringLiteral("Schulz"));
}

TEST(FormAulisteTest, EscapeInTheQuestionKeepsTheListOpen)
{
    auto data = cardIndexWith(SDaten::Author, {"Meier"});
    FormAuliste list;
    list.SetData(data.get());
    MessageBoxHook boxes;
    boxes.queue(MessageBox::Answer::Yes);
    bool stayed = false;
    whenUp<FormAuliste>([&](FormAuliste* window) {
        box(window)->SelectOnly(0);
        // Escape ends the question without a choice; the list must still be showing right after
        // the click returns.
        whenUp<FormAutorenLoeschenFrage>(
            [](FormAutorenLoeschenFrage* question) { QTest::keyClick(question, Qt::Key_Escape); });
        window->findChild<QPushButton*>("cb_del")->click();
        stayed = window->isVisible();
        window->close();
    });
    // The list is then closed by hand, so Create gives 0 and no delete is requested.
    EXPECT_EQ(list.Create(nullptr), 0);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(list.deleteRequested);
}

}  // namespace
