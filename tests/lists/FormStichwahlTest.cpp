/*
 * Tests the keyword chooser dialog and the proposal helpers it uses. Each dialog test builds a
 * card index and configures the dialog with one of the SetData variants. It then calls run(),
 * which registers a callback and starts the dialog. The callback reads the list, drives widgets
 * found by object name, and ends the dialog with a button, a key or close(). The proposal tests at
 * the end check KeywordProposals on a KeywordNumbering against plain scans of the entries.
 */
#include "lists/FormStichwahl.h"

#include "ListTestSupport.h"
#include "lists/FormStichlistFilter.h"
#include "lists/KeywordNumbering.h"
#include "lists/KeywordProposals.h"
#include "lists/SortedListBox.h"
#include "lists/WSharedFunctions.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/RowName.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

using liststest::cardIndexWith;
using liststest::whenReady;
using liststest::whenUp;

// Looks the list up by its object name; every helper below depends on the dialog keeping these
// names, and a renamed widget makes findChild return null.
SortedListBox* box(FormStichwahl* window)
{
    return window->findChild<SortedListBox*>("lb_1");
}

// Each text must match a list item exactly, since FindExact gives the row that SetSelected marks.
void selectItems(FormStichwahl* window, const QStringList& items)
{
    for (const QString& item : items)
        box(window)->SetSelected(box(window)->List().FindExact(item), true);
}

QPushButton* button(FormStichwahl* window, const char* name)
{
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Runs the chooser with `drive` acting once each list is built.
int run(FormStichwahl& chooser, const std::function<void(FormStichwahl*)>& drive)
{
    // The callback is registered before Create because the tests read Create's return value only
    // after the callback has ended the dialog. Waiting for IsBuilt and not IsBusy lets Items() see
    // the finished list rather than a partial one.
    whenReady<FormStichwahl>([](FormStichwahl* window) { return window->IsBuilt() && !window->IsBusy(); }, drive);
    return chooser.Create(nullptr);
}

class FormStichwahlTest : public ::testing::Test
{
protected:
    // Passed to every SetData call in the tests below.
    WSharedFunctions shared;
    MessageBoxHook boxes;
};

TEST_F(FormStichwahlTest, ChosenKeywordsAreJoinedAndOneWithACommaIsQuoted)
{
    // The two entries give "Zeit" and "zeit"; the list shows the keyword once, in the spelling met
    // first.
    auto data = cardIndexWith(SDaten::Keywords, {"\"Ort, Raum\",Zeit", "zeit,Abend"});
    FormStichwahl chooser;
    chooser.SetData(data.get(), &shared, false, WString(), false);
    QStringList items;
    EXPECT_EQ(run(chooser,
                  [&](FormStichwahl* window) {
                      items = window->Items();
                      selectItems(window, {"Ort, Raum", "Zeit"});
                      // OK ends the dialog with result 1; a keyword holding a comma comes back
                      // quoted, in list order.
                      button(window, "cb_ok")->click();
                  }),
              1);
    EXPECT_EQ(items, QStringList({"Abend", "Ort, Raum", "Zeit"}));
    EXPECT_EQ(chooser.chosenKeywords, QStringLiteral("\"Ort, Raum\",Zeit"));
}

TEST_F(FormStichwahlTest, OkWithNothingSelectedGivesOneAndAnEmptyResult)
{
    auto data = cardIndexWith(SDaten::Keywords, {"A"});
    FormStichwahl chooser;
    chooser.SetData(data.get(), &shared, false, WString(), false);
    // Even with no row selected, OK still returns 1, and chosenKeywords stays empty.
    EXPECT_EQ(run(chooser, [](FormStichwahl* window) { button(window, "cb_ok")->click(); }), 1);
    EXPECT_TRUE(chooser.chosenKeywords.isEmpty());
}

TEST_F(FormStichwahlTest, ResultModeHandsBackTheOptions)
{
    auto data = cardIndexWith(SDaten::Keywords, {"A,B", "C", "D"});
    FormStichwahl chooser;
    // Entry numbers count from one: 1 and 3 give "A,B" and "D", entry 2 ("C") is left out, and 99
    // lies beyond the three entries and adds nothing.
    chooser.SetDataForResults(data.get(), &shared, {1, 3, 99});
    QStringList items;
    EXPECT_EQ(run(chooser,
                  [&](FormStichwahl* window) {
                      items = window->Items();
                      // The radio and check boxes are set through their "checked" property. optb_2
                      // leads to andLinked being false, and checkbox_1 leads to newResultsTab
                      // being true.
                      window->findChild<QWidget*>("optb_2")->setProperty("checked", true);
                      window->findChild<QWidget*>("checkbox_1")->setProperty("checked", true);
                      selectItems(window, {"D"});
                      button(window, "cb_ok")->click();
                  }),
              1);
    EXPECT_EQ(items, QStringList({"A", "B", "D"}));
    EXPECT_FALSE(chooser.andLinked);
    EXPECT_TRUE(chooser.newResultsTab);
    EXPECT_EQ(chooser.chosenKeywords, QStringLiteral("D"));
}

TEST_F(FormStichwahlTest, SharedKeywordsCompareWithCase)
{
    auto data = cardIndexWith(SDaten::Keywords, {"Zeit,Ort", "Ort,Raum"});
    FormStichwahl chooser;
    // Entries 1 and 2 share only "Ort". The compare text names "zeit" in lower case, so "Zeit" is
    // not taken for it.
    chooser.SetDataForSharedKeywords(data.get(), &shared, {1, 2}, WString(u"zeit,Ort"));
    QStringList items;
    (void)run(chooser, [&](FormStichwahl* window) {
        items = window->Items();
        window->close();
    });
    EXPECT_EQ(items, QStringList({"Ort"}));
}

TEST_F(FormStichwahlTest, TypingHighlightsAndGivesTheEarlierItemItsStateBack)
{
    // The sorted rows are abc (0), abd (1), Abend (2); "abe" matches Abend although the case
    // differs.
    auto data = cardIndexWith(SDaten::Keywords, {"abc,abd,Abend"});
    FormStichwahl chooser;
    chooser.SetData(data.get(), &shared, false, WString(), false);
    QList<int> afterAb;
    QList<int> afterAbc;
    (void)run(chooser, [&](FormStichwahl* window) {
        auto* search = window->findChild<QLineEdit*>("textb_1");
        search->setText(QStringLiteral("abe"));
        afterAb = box(window)->SelectedRows();
        // Changing the text to a prefix of another item moves the highlight there. The item
        // highlighted before gets back the state it had, which here means unselected.
        search->setText(QStringLiteral("abd"));
        afterAbc = box(window)->SelectedRows();
        window->close();
    });
    EXPECT_EQ(afterAb, QList<int>({2}));   // Abend, after abc and abd
    EXPECT_EQ(afterAbc, QList<int>({1}));  // abd; Abend unselected again
}

// Typing in the list moves the caret to the keyword it finds; only Space, a click and Strg+click
// choose. The keys go to the list as the user types them, then Return ends the dialog.
struct TypingInTheListCase {
    const char* name;
    const char* selectedBefore;  // chosen by the user before typing ("" for none)
    // Whether Space is pressed after "konz" is typed, choosing the row under the caret.
    bool spaceAfterTyping;
    // The expected chosenKeywords once Return ends the dialog.
    const char* chosen;
};

// Lets gtest print a row by its name instead of its raw bytes.
void PrintTo(const TypingInTheListCase& row, std::ostream* out)
{
    *out << row.name;
}

// Each row traces the same keys. "k" reaches keitber52 and "ko" reaches konzept55, so the caret
// ends on konzept55. Only Space or an earlier selection decides what is chosen.
const TypingInTheListCase kTypingInTheListCases[] = {
    {"typing alone chooses nothing", "", false, ""},
    {"Space chooses the keyword typed to", "", true, "konzept55"},
    {"a keyword chosen before stays chosen", "Zeit", false, "Zeit"},
    {"typing over a chosen keyword keeps it", "konzept55", false, "konzept55"},
};

class KeywordChooserTyping : public FormStichwahlTest, public ::testing::WithParamInterface<TypingInTheListCase>
{
protected:
    const liststest::OneTypeAheadSearch typing_;
};

TEST_P(KeywordChooserTyping, TypingMovesAndOnlyTheUsersChoiceIsTaken)
{
    const TypingInTheListCase& row = GetParam();
    // The sorted list is keitber52, konzept55, Zeit.
    auto data = cardIndexWith(SDaten::Keywords, {"keitber52,konzept55", "Zeit"});
    FormStichwahl chooser;
    chooser.SetData(data.get(), &shared, false, WString(), false);
    QString caret;
    QString changedBy;
    EXPECT_EQ(run(chooser,
                  [&](FormStichwahl* window) {
                      SortedListBox* list = box(window);
                      if (*row.selectedBefore)
                          selectItems(window, {QString::fromUtf8(row.selectedBefore)});
                      // Each letter checked: two toggles of one row would hide each other.
                      const QList<int> before = list->SelectedRows();
                      for (QChar letter : QStringLiteral("konz")) {
                          QTest::keyClicks(list, QString(letter));
                          // The selection is compared after every letter, so one letter that
                          // changes it cannot be hidden by a later one.
                          if (list->SelectedRows() != before)
                              changedBy += letter;
                      }
                      // Read before Space or Return, so it shows where typing alone left the
                      // caret.
                      caret = list->Item(list->CaretRow());
                      if (row.spaceAfterTyping)
                          QTest::keyClick(list, Qt::Key_Space);
                      // Return ends the dialog with result 1, as OK does.
                      QTest::keyClick(list, Qt::Key_Return);
                  }),
              1);
    EXPECT_EQ(changedBy, QString()) << "letters that changed the choice";
    EXPECT_EQ(caret, QStringLiteral("konzept55"));
    EXPECT_EQ(chooser.chosenKeywords, QString::fromUtf8(row.chosen));
}

INSTANTIATE_TEST_SUITE_P(Rows, KeywordChooserTyping, ::testing::ValuesIn(kTypingInTheListCases), fixtures::RowName());

// Space chooses the keyword under the caret and ends the word typed to it: the next letter begins a
// new word below it, however quickly it follows. The keys go to the list as typed (" " is Space).
struct ChoosingBySpaceCase {
    // Shown when gtest reports the row.
    const char* name;
    // Sent to the list one by one; a blank is Space.
    const char* keys;
    // The expected chosenKeywords, in list order joined with commas.
    const char* chosen;
};

void PrintTo(const ChoosingBySpaceCase& row, std::ostream* out)
{
    *out << row.name;
}

// The list is Garten, Haus, Hof. In "h h ", the second h follows a Space and begins a new word,
// but Haus is taken, so the caret moves on to Hof. In "g  h ", the second Space unselects Garten
// again, leaving only Haus.
const ChoosingBySpaceCase kChoosingBySpaceCases[] = {
    {"two words each chosen by Space", "g h ", "Garten,Haus"},
    {"the same first letter again moves to the next keyword", "h h ", "Haus,Hof"},
    {"a longer word after a chosen one", "g hof ", "Garten,Hof"},
    {"Space twice takes the choice back", "g  h ", "Haus"},
};

class KeywordChooserSpace : public FormStichwahlTest, public ::testing::WithParamInterface<ChoosingBySpaceCase>
{
protected:
    // Every key within one typing interval, as when the user types quickly.
    const liststest::OneTypeAheadSearch typing_;
};

TEST_P(KeywordChooserSpace, SpaceChoosesAndTheNextLetterBeginsANewWord)
{
    const ChoosingBySpaceCase& row = GetParam();
    auto data = cardIndexWith(SDaten::Keywords, {"Haus,Hof,Garten"});
    FormStichwahl chooser;
    chooser.SetData(data.get(), &shared, false, WString(), false);
    EXPECT_EQ(run(chooser,
                  [&](FormStichwahl* window) {
                      liststest::typeIntoList(box(window), QString::fromUtf8(row.keys));
                      QTest::keyClick(box(window), Qt::Key_Return);
                  }),
              1);
    // Compared as std::string so the row's const char* can be used directly.
    EXPECT_EQ(chooser.chosenKeywords.toStdString(), row.chosen);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeywordChooserSpace, ::testing::ValuesIn(kChoosingBySpaceCases), fixtures::RowName());

TEST_F(FormStichwahlTest, ResetWithoutAnAppliedFilterKeepsTheList)
{
    auto data = cardIndexWith(SDaten::Keywords, {"Haus,Hof,Garten"});
    FormStichwahl chooser;
    chooser.SetData(data.get(), &shared, false, WString(), false);
    QStringList filtered;
    QStringList afterCancel;
    QStringList reset;
    (void)run(chooser, [&](FormStichwahl* window) {
        auto* search = window->findChild<QLineEdit*>("textb_1");
        // A filter is typed but not yet applied.
        search->setText(QStringLiteral("x"));
        // Registered before the click because the click opens the filter dialog, and the handler
        // must act on it once it is up.
        whenUp<FormStichlistFilter>([](FormStichlistFilter* filter) { filter->reject(); });
        button(window, "cb_filter")->click();
        search->clear();
        afterCancel = window->Items();
        // With the text empty and no filter applied, there is nothing to reset, so the filter
        // button is off.
        EXPECT_FALSE(button(window, "cb_filter")->isEnabled());
        search->setText(QStringLiteral("H"));
        whenUp<FormStichlistFilter>(
            [](FormStichlistFilter* filter) { filter->findChild<QPushButton*>("cb_ok")->click(); });
        button(window, "cb_filter")->click();
        filtered = window->Items();
        search->clear();
        // With the text now empty after an applied filter, the button resets the list to all three
        // keywords.
        button(window, "cb_filter")->click();
        reset = window->Items();
        window->close();
    });
    EXPECT_EQ(afterCancel, QStringList({"Garten", "Haus", "Hof"}));
    EXPECT_EQ(filtered, QStringList({"Haus", "Hof"}));
    EXPECT_EQ(reset, QStringList({"Garten", "Haus", "Hof"}));
}

// The worker reads its own copy of the entries: what the card index becomes meanwhile reaches
// neither the full list nor the first proposals.
TEST_F(FormStichwahlTest, TheListsAreBuiltFromTheEntriesAsTheyWereWhenTheBuildBegan)
{
    // The same check runs for the full list and for the proposals built from the text.
    for (const bool proposals : {false, true}) {
        SCOPED_TRACE(proposals ? "proposals" : "full list");
        auto data = cardIndexWith(SDaten::Keywords, {"Ort,Reise", "Zeit"});
        FormStichwahl chooser;
        chooser.SetData(data.get(), &shared, proposals, WString(u"Ort und Zeit"), false);
        liststest::HeldBuild held;
        // Each keyword is replaced while the build is held, after the worker took its copy. Any
        // change that showed in the items would mean it read the live card index.
        held.whileHeld<FormStichwahl>([&](FormStichwahl*) { liststest::replaceEveryKeyword(*data); });
        QStringList items;
        (void)run(chooser, [&](FormStichwahl* window) {
            items = window->Items();
            window->close();
        });
        // From the text "Ort und Zeit", the proposals are only the keywords the text names; the
        // full list also holds Reise.
        EXPECT_EQ(items, proposals ? QStringList({"Ort", "Zeit"}) : QStringList({"Ort", "Reise", "Zeit"}));
    }
}

TEST_F(FormStichwahlTest, AnEmptyTextShowsTheFullListWithoutEarlyEnd)
{
    auto data = cardIndexWith(SDaten::Keywords, {"A,B"});
    FormStichwahl chooser;
    // A text of only blanks counts as no text: the dialog shows the full list instead of
    // proposals.
    chooser.SetData(data.get(), &shared, true, WString(u"   "), false);
    QString title;
    bool earlyEnd = true;
    (void)run(chooser, [&](FormStichwahl* window) {
        title = window->windowTitle();
        earlyEnd = button(window, "cb_vorzeitig")->isVisible();
        window->close();
    });
    EXPECT_EQ(title, QStringLiteral("Stichworte auswählen"));
    EXPECT_FALSE(earlyEnd);
    EXPECT_FALSE(chooser.runProposals);
}

TEST_F(FormStichwahlTest, AnEarlyEndInStepTwoJoinsStepsOneAndTwo)
{
    // The text "Ein Ort." proposes only Ort in step one. Choosing Ort makes step two offer the
    // other keywords of entries holding Ort, which is only Reise: "Reise,Zeit" does not hold Ort,
    // and Sport and Ruhe are unrelated.
    auto data = cardIndexWith(SDaten::Keywords, {"Ort,Reise", "Reise,Zeit", "Sport", "Ruhe"});
    FormStichwahl chooser;
    chooser.SetData(data.get(), &shared, true, WString(u"Ein Ort."), false);
    QStringList step1;
    QStringList step2;
    (void)run(chooser, [&](FormStichwahl* window) {
        step1 = window->Items();
        selectItems(window, {"Ort"});
        // In proposal mode this button leads to the next step instead of ending the dialog.
        button(window, "cb_ok")->click();  // "&Weiter"
        step2 = window->Items();
        selectItems(window, {"Reise"});
        // Ending early keeps the choices of both steps and gives result 1, as GetResult shows.
        button(window, "cb_vorzeitig")->click();
    });
    EXPECT_EQ(step1, QStringList({"Ort"}));
    EXPECT_EQ(step2, QStringList({"Reise"}));
    EXPECT_EQ(chooser.GetResult(), 1);
    EXPECT_EQ(chooser.chosenKeywords, QStringLiteral("Ort,Reise"));
}

KeywordNumbering numbered(const WDaten& data)
{
    // The proposal functions take this numbering of all entries rather than the card index itself.
    return KeywordNumbering::Build(data.GetEntries(), nullptr, QString());
}

TEST(KeywordProposalsTest, TextContextRules)
{
    auto data = cardIndexWith(SDaten::Keywords, {"Ort,übung", "Sport", "Zeitgeist"});
    QString text = QStringLiteral("Ort\r\nZeit. Übung");
    const QStringList proposed = KeywordProposals::FromTextContext(numbered(*data), text, false, nullptr);
    // The call rewrites the text in place: CR LF and the period are dropped, giving "OrtZeit
    // Übung".
    EXPECT_EQ(text, QStringLiteral("OrtZeit Übung"));
    EXPECT_TRUE(proposed.contains(QStringLiteral("Ort")));
    // The text holds "Übung", but the keyword "übung" is not proposed, and neither is Zeitgeist.
    EXPECT_FALSE(proposed.contains(QStringLiteral("übung")));
    EXPECT_FALSE(proposed.contains(QStringLiteral("Zeitgeist")));

    QString sport = QStringLiteral("Sport");
    // The word proposes the keyword holding it; the text holds the keyword "Ort" inside "Sport".
    EXPECT_EQ(KeywordProposals::FromTextContext(numbered(*data), sport, false, nullptr), QStringList({"Sport", "Ort"}));
}

TEST(KeywordProposalsTest, MatchPartsTakesWordsOfMoreThanThreeCharacters)
{
    auto data = cardIndexWith(SDaten::Keywords, {"Alte Stadt,ab cd"});
    QString text = QStringLiteral("Die Stadt ab cd");
    // With matchParts set, only words of more than three characters count. "Stadt" finds "Alte
    // Stadt", while "Die" and the two-letter "ab" and "cd" find nothing.
    EXPECT_EQ(KeywordProposals::FromTextContext(numbered(*data), text, true, nullptr), QStringList({"Alte Stadt"}));
    // Reset because the previous call may rewrite the text.
    text = QStringLiteral("Die Stadt ab cd");
    EXPECT_EQ(KeywordProposals::FromTextContext(numbered(*data), text, false, nullptr),
              QStringList({"Alte Stadt", "ab cd"}));
}

// The steps as plain scans of every entry's keywords (what the numbering saves reading again).
QStringList plainProposals(const WDaten& data, const QStringList* related, const QList<const QStringList*>& excluded)
{
    QStringList collected;
    // A keyword is skipped once collected or when any excluded list holds it; both comparisons
    // keep case.
    const auto known = [&](const QString& keyword) {
        return collected.contains(keyword)
               || std::any_of(excluded.cbegin(), excluded.cend(),
                              [&](const QStringList* array) { return array->contains(keyword); });
    };
    for (const SDaten& entry : data.GetEntries()) {
        const WArray<WString> keywords = entry[SDaten::Keywords].Split(u",");
        // With a related list, an entry counts only if one of its keywords is found by
        // FindContaining; with none, every entry counts.
        if (related && std::none_of(keywords.cbegin(), keywords.cend(), [&](const WString& keyword) {
                return KeywordProposals::FindContaining(*related, keyword) >= 0;
            }))
            continue;
        for (const WString& keyword : keywords)
            if (!known(keyword))
                collected.append(keyword);
    }
    return collected;
}

TEST(KeywordProposalsTest, StepsTwoToFourGiveWhatScanningTheEntriesGives)
{
    auto data =
        cardIndexWith(SDaten::Keywords, {"Haus,Hof", "haus,Garten", "", "\"Ort, Raum\",Hof,Hof", "Gartenhaus,Zeit",
                                         "'Zeit',Raum", "Sport,Ort", ",,Reise,", "HOF,Übung", "übung,Garten"});
    const KeywordNumbering numbering = numbered(*data);
    // "Gast" is in no entry, and "ort" matches no keyword exactly by case.
    const QStringList step1{"Hof", "Zeit", "Gast"};
    const QStringList chosen{"Gartenhaus", "ort"};
    // Step two draws on the entries related to the chosen keywords, leaving out step one.
    const QStringList step2 = KeywordProposals::FromSelection(numbering, chosen, step1, nullptr);
    EXPECT_EQ(step2, plainProposals(*data, &chosen, {&step1}));
    // Step three draws on the entries related to step one, leaving out steps one and two.
    const QStringList step3 = KeywordProposals::FromOtherEntries(numbering, step1, step2, nullptr);
    EXPECT_EQ(step3, plainProposals(*data, &step1, {&step1, &step2}));
    // The rest is every keyword not yet in any of the three lists.
    EXPECT_EQ(KeywordProposals::Remaining(numbering, {&step3, &step1, &step2}, nullptr),
              plainProposals(*data, nullptr, {&step3, &step1, &step2}));
    // Without these, the equalities above would also hold for two empty lists.
    EXPECT_FALSE(step2.isEmpty());
    EXPECT_FALSE(step3.isEmpty());
}

}  // namespace
