// The lists and search windows as the main window opens them, end to end: what the user chooses in
// one window arrives as a search in the result window, a filtered list or a changed entry.
#include "MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "lists/FormAddLinks.h"
#include "lists/FormAuliste.h"
#include "lists/FormLinkListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormStichwahl.h"
#include "lists/ListTestSupport.h"
#include "lists/SortedListBox.h"
#include "search/FormShow.h"
#include "search/FormShowTitles.h"
#include "search/FormSuchen.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <optional>

namespace mainwindowtest {
namespace {

using liststest::whenReady;
using liststest::whenUp;
using MainCommands::ReferenceMenu;
using MainCommands::TextMenu;

// Fixture helpers that seed a card index, change one field per entry, and read or close the result
// window. Every test queues the handling of the list window before it gives the command that opens
// it.
class MainWindowListWiring : public MainWindowTest
{
protected:
    // `count` sample entries, then the given field of entry n set to values[n - 1].
    void startWith(int count, SDaten::Field field = SDaten::Text, const QStringList& values = {})
    {
        // The sample file is written first and the window is started on it. The fields are then
        // changed in memory, so the file on disk keeps the sample values.
        ASSERT_TRUE(writeDataFile(file("w.nhn"), count));
        start({file("w.nhn")});
        // values[i] goes to entry number i + 1. For example, {"a", "b"} sets entries 1 and 2, and
        // any later entries keep their sample value.
        for (qsizetype i = 0; i < values.size(); ++i)
            setField(unsigned(i + 1), field, values[i]);
        // The entries were changed directly in the card index, so the current entry is shown again
        // to bring the window up to date.
        window->ShowCurrentEntry();
    }
    void setField(unsigned number, SDaten::Field field, const QString& value)
    {
        // number is one-based, so number 1 reads index 0. The entry is a local copy and has to be
        // written back with SetEntry at the same index.
        SDaten entry = window->CardIndex().GetEntry(long(number) - 1);
        entry[field] = WString(value);
        window->CardIndex().SetEntry(entry, long(number) - 1);
    }
    FormShow& results() const { return window->Children().ResultWindow(); }
    // A closed result window counts as no hits, so a case that expects nothing compares against an
    // empty array. The numbers listed are one-based entry numbers.
    WArray<long> listed() const { return results().isOpen ? results().ListedEntries() : WArray<long>(); }
    void closeResults()
    {
        // Only an open result window is cleared, so this can be called whether or not the last
        // search found anything.
        if (results().isOpen)
            results().ClearAndClose();
    }
    // The command as the user gives it: a menu command, or a tool button when one is named.
    struct Trigger {
        // The menu command is always named; it also serves as the message when it turns out to be
        // disabled.
        MainCommand command;
        // Empty means the menu command is used.
        std::optional<ToolButton> button;
    };
    void give(const Trigger& how)
    {
        // Either path first asserts that the way in is enabled, so a disabled command fails the
        // test instead of silently doing nothing.
        if (how.button) {
            ASSERT_TRUE(button(*how.button)->isEnabled());
            button(*how.button)->trigger();
        } else {
            ASSERT_TRUE(enabled(how.command)) << MainCommands::Id(how.command);
            trigger(how.command);
        }
    }
};

// Chooses `keyword` in the keyword list once it is built: from the list (mode 1) or the table (mode 2).
void chooseKeyword(const QString& keyword, int* mode)
{
    // Waits until the list has finished building before it selects anything. The list's mode is
    // written through `mode` so the caller can check which mode the command opened.
    whenReady<FormStichliste>([](FormStichliste* list) { return list->IsBuilt(); },
                              [keyword, mode](FormStichliste* list) {
                                  *mode = list->Mode();
                                  // Mode 1 shows a sorted list box and mode 2 a table. In the
                                  // table every row whose first column equals the keyword is
                                  // selected.
                                  if (list->Mode() == 1) {
                                      auto* box = list->findChild<SortedListBox*>("lb_1");
                                      box->SelectOnly(box->List().FindExact(keyword));
                                  } else {
                                      auto* table = list->findChild<WListViewEx*>("lv_1");
                                      for (int row = 0; row < table->GetItemCount(); ++row)
                                          if (table->GetItemText(row, 0) == keyword)
                                              (void)table->SelectItem(row);
                                  }
                                  // OK hands the selection to the main window, which opens the
                                  // result window with the search.
                                  list->findChild<QPushButton*>("cb_ok")->click();
                              });
}

TEST_F(MainWindowListWiring, AKeywordChosenInTheKeywordListIsSearchedAsAWholeKeywordInItsCase)
{
    // Entry 1 holds the quoted keyword "Ort, Raum", which contains a comma. Entry 2 has a
    // lowercase "zeit", and entry 4 has "Ortsteil", which starts with "Ort".
    startWith(4, SDaten::Keywords, {"\"Ort, Raum\",Zeit", "Ort,zeit", "Zeit", "Ortsteil"});
    struct Case {
        const char* name;
        Trigger how;
        int mode;
        QString keyword;
        WArray<long> found;
    };
    // "Ort, Raum" finds entry 1 only. "Ort" finds entry 2 only: it is not found in "Ort, Raum" or
    // "Ortsteil". "Zeit" finds entries 1 and 3 but not entry 2's "zeit".
    const Case cases[] = {
        {"menu, a keyword holding a comma", {MainCommand::KeywordList, {}}, 1, "Ort, Raum", {1}},
        {"button, whole keyword only", {MainCommand::KeywordList, ToolButton::KeywordList}, 1, "Ort", {2}},
        {"frequencies, in its case", {MainCommand::KeywordFrequencies, {}}, 2, "Zeit", {1, 3}},
    };
    for (const Case& c : cases) {
        // mode starts at 0, so a list that never came up is reported as mode 0.
        int mode = 0;
        // The chooser is queued before the command, because the command is what brings the list
        // up.
        chooseKeyword(c.keyword, &mode);
        give(c.how);
        EXPECT_EQ(mode, c.mode) << c.name;
        EXPECT_EQ(listed(), c.found) << c.name;
    }
    // The result window stays open between cases; each case's search replaces its list.
    closeResults();
}

TEST_F(MainWindowListWiring, ClosingTheKeywordListSearchesNothing)
{
    startWith(2);
    // The list is closed without OK.
    whenReady<FormStichliste>([](FormStichliste* list) { return list->IsBuilt(); },
                              [](FormStichliste* list) { list->close(); });
    trigger(MainCommand::KeywordList);
    EXPECT_FALSE(results().isOpen);
}

TEST_F(MainWindowListWiring, TheAuthorListAnsweredWithoutAnAuthorSearchesNothing)
{
    startWith(2);
    // OK is clicked with nothing selected.
    whenUp<FormAuliste>([](FormAuliste* list) { list->findChild<QPushButton*>("cb_ok")->click(); });
    trigger(MainCommand::AuthorList);
    // An empty choice is the sign that no author was chosen, and the result window then stays
    // closed.
    EXPECT_TRUE(window->Children().AuthorListWindow().chosenAuthor.isEmpty());
    EXPECT_FALSE(results().isOpen);
}

TEST_F(MainWindowListWiring, AnAuthorChosenInTheAuthorListIsSearchedForItself)
{
    // An author holding quotes, an umlaut and backslashes, including a trailing one, is searched
    // for exactly as it stands.
    const QString odd = QStringLiteral("Meier \"der Ältere\" C:\\Archiv\\");
    startWith(4, SDaten::Author, {odd, "Schulz", odd, "Meier"});
    struct Case {
        const char* name;
        Trigger how;
        QString author;
        WArray<long> found;
    };
    const Case cases[] = {
        {"quotes and backslashes", {MainCommand::AuthorList, {}}, odd, {1, 3}},
        {"button", {MainCommand::AuthorList, ToolButton::AuthorList}, "Schulz", {2}},
    };
    for (const Case& c : cases) {
        // Each case queues its own answer before giving the command.
        whenUp<FormAuliste>([author = c.author](FormAuliste* list) {
            auto* box = list->findChild<SortedListBox*>("lb_1");
            box->SelectOnly(box->List().FindExact(author));
            list->findChild<QPushButton*>("cb_ok")->click();
        });
        give(c.how);
        EXPECT_EQ(listed(), c.found) << c.name;
    }
    closeResults();
    // Searching from the author list changes nothing: all four entries remain and the file is not
    // marked changed.
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 4u);
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowListWiring, TheSearchDialogsKeywordButtonChoosesFromTheCardIndex)
{
    startWith(3, SDaten::Keywords, {"\"Ort, Raum\",Zeit", "Ort", "Zeit,Ort"});
    QStringList offered;
    // The search dialog is modal. Its callback queues the keyword chooser, opens it with cb_sel,
    // and after the chooser has closed starts the search with cb_ok.
    whenModal([&offered](QDialog* dialog) {
        // The chooser offers every distinct keyword of the card index once, sorted, whole and with
        // the quotes removed.
        whenReady<FormStichwahl>([](FormStichwahl* chooser) { return chooser->IsBuilt(); },
                                 [&offered](FormStichwahl* chooser) {
                                     offered = chooser->Items();
                                     auto* box = chooser->findChild<SortedListBox*>("lb_1");
                                     // The two keywords are selected as Zeit first, then "Ort,
                                     // Raum".
                                     for (const char* keyword : {"Zeit", "Ort, Raum"})
                                         box->SetSelected(box->List().FindExact(QString::fromUtf8(keyword)), true);
                                     chooser->findChild<QPushButton*>("cb_ok")->click();
                                 });
        dialog->findChild<QPushButton*>("cb_sel")->click();
        dialog->findChild<QPushButton*>("cb_ok")->click();
    });
    trigger(MainCommand::Search);
    EXPECT_EQ(offered, QStringList({"Ort", "Ort, Raum", "Zeit"}));
    // The term follows the chooser's order, not the order of selection, and quotes the keyword
    // that holds a comma.
    EXPECT_EQ(window->Children().SearchDialog().searchTerm1, QStringLiteral("\"Ort, Raum\",Zeit"));
    // Only entry 1 is listed; entry 3 holds Zeit but not "Ort, Raum".
    EXPECT_EQ(listed(), WArray<long>{1});
    closeResults();
}

TEST_F(MainWindowListWiring, TheTitleListFiltersThroughItsListFilterWithTheSharedWholeWordTest)
{
    startWith(4, SDaten::Title, {"Haus am See", "Gartenhaus", "Haus-Bau", "Hof"});
    trigger(MainCommand::TitleList);
    FormShowTitles& titles = window->Children().TitleListWindow();
    ASSERT_TRUE(titles.isOpen);
    // The text typed in the title list is what the filter dialog opens with.
    titles.findChild<QLineEdit*>("textb_1")->setText(QStringLiteral("haus"));
    QString preset;
    whenModal([&preset](QDialog* filter) {
        preset = filter->findChild<QLineEdit*>("textb_1")->text();
        // Whole word is checked, so "Gartenhaus" is dropped and "Haus-Bau" is kept. The match
        // ignores case, since "haus" finds "Haus".
        filter->findChild<QCheckBox*>("checkbox_1")->setChecked(true);  // whole word
        filter->findChild<QPushButton*>("cb_ok")->click();
    });
    QPushButton* filterButton = titles.findChild<QPushButton*>("cb_filter");
    ASSERT_TRUE(filterButton->isEnabled());
    filterButton->click();
    EXPECT_EQ(preset, QStringLiteral("haus"));
    // EntryIndexes is zero-based: 0 is "Haus am See" and 2 is "Haus-Bau".
    EXPECT_EQ(titles.EntryIndexes(), (WArray<long>{0, 2}));
    titles.close();
}

TEST_F(MainWindowListWiring, TheReferenceFiltersOfferTheChooserInTheirModes)
{
    startWith(3, SDaten::Keywords, {"k1,gemeinsam", "k2,gemeinsam", "k3,k1"});
    // Entry 1 gets two references, which the reference list shows as the rows "2" and "3".
    setField(1, SDaten::References, "1 2");
    // startWith showed the entry before its references were set, so it is shown again to fill the
    // reference list.
    window->ShowCurrentEntry();
    auto* references = window->findChild<WListViewEx*>(QStringLiteral("lv_verweise"));
    struct Case {
        const char* name;
        std::function<void()> give;
        int mode;
        QStringList offered;
        QString chosen;
        QStringList kept;
    };
    // Mode 2 offers the shown entry's own keywords: gemeinsam and k1. Mode 3 offers the keywords
    // of all referenced entries: gemeinsam and k2 from row 2, k1 and k3 from row 3. Choosing k1 or
    // k3 keeps row "3", and choosing k2 or gemeinsam keeps row "2".
    const Case cases[] = {
        {"menu 1070", [this] { trigger(MainCommand::FilterReferencesStrictly); }, 2, {"gemeinsam", "k1"}, "k1", {"3"}},
        {"menu 1071",
         [this] { trigger(MainCommand::FilterReferencesLoosely); },
         3,
         {"gemeinsam", "k1", "k2", "k3"},
         "k2",
         {"2"}},
        {"reference menu 10002",
         [this] { choose(Popup::Reference, ReferenceMenu::FilterByCurrentKeywords); },
         2,
         {"gemeinsam", "k1"},
         "gemeinsam",
         {"2"}},
        {"reference menu 10003",
         [this] { choose(Popup::Reference, ReferenceMenu::FilterByAllKeywords); },
         3,
         {"gemeinsam", "k1", "k2", "k3"},
         "k3",
         {"3"}},
    };
    for (const Case& c : cases) {
        // A filter shrinks the reference list, so every case starts again from both rows.
        window->ShowCurrentEntry();  // the full reference list again
        ASSERT_EQ(references->GetItemCount(), 2) << c.name;
        // mode starts at -1 so that a chooser that never came up cannot match any expected mode.
        int mode = -1;
        QStringList offered;
        whenReady<FormStichwahl>([](FormStichwahl* chooser) { return chooser->IsBuilt(); },
                                 [&, chosen = c.chosen](FormStichwahl* chooser) {
                                     mode = chooser->mode;
                                     offered = chooser->Items();
                                     auto* box = chooser->findChild<SortedListBox*>("lb_1");
                                     box->SetSelected(box->List().FindExact(chosen), true);
                                     chooser->findChild<QPushButton*>("cb_ok")->click();
                                 });
        c.give();
        EXPECT_EQ(mode, c.mode) << c.name;
        EXPECT_EQ(offered, c.offered) << c.name;
        QStringList kept;
        for (int row = 0; row < references->GetItemCount(); ++row)
            kept << references->GetItemText(row, 0);
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST_F(MainWindowListWiring, ASecondAttachmentListCommandBringsTheOpenWindowBack)
{
    startWith(2, SDaten::Attachments, {"/tmp/a.txt", "http://b.de"});
    trigger(MainCommand::AttachmentList);
    FormLinkListe& list = window->Children().AttachmentListWindow();
    ASSERT_TRUE(list.IsOpen());
    // The open window is minimized so the second command can be seen bringing it back.
    list.showMinimized();
    trigger(MainCommand::AttachmentList);
    EXPECT_FALSE(list.isMinimized());
    // The second command reuses the open window and does not create a second one.
    EXPECT_EQ(window->findChildren<FormLinkListe*>().size(), 1);
    list.close();
}

TEST_F(MainWindowListWiring, TheTextMenuTakesHyperlinksIntoTheAttachments)
{
    // The text holds two addresses: https first and ftp second.
    startWith(1, SDaten::Text, {"Siehe https://c.de/z und ftp://d.de/f"});
    QStringList offered;
    whenUp<FormAddLinks>([&offered](FormAddLinks* links) {
        auto* list = links->findChild<QListWidget*>("lb_1");
        for (int row = 0; row < list->count(); ++row) {
            offered.append(list->item(row)->text());
            list->item(row)->setSelected(true);
        }
        // cb_2 takes every selected address into the entry's attachments.
        links->findChild<QPushButton*>("cb_2")->click();
    });
    choose(Popup::Text, TextMenu::HyperlinksToAttachments);
    // The addresses are offered with ftp before https, which is not their order in the text. They
    // are stored in that same order, joined with ";".
    EXPECT_EQ(offered, QStringList({"ftp://d.de/f", "https://c.de/z"}));
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Attachments], QStringLiteral("ftp://d.de/f;https://c.de/z"));
    EXPECT_TRUE(window->Settings().dataChanged);
}

}  // namespace
}  // namespace mainwindowtest
