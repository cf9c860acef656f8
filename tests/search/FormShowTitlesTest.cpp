/*
 * Tests the window that lists every entry with a title, sorted by title and shown with its
 * one-based entry number, through its real widgets under a German locale. The fixture fills five
 * entries, the third without a title, keeps the settings file in a temporary folder and shows an
 * owner widget. Each test then calls open(), which hands the data, shared functions and settings
 * to the form before Create builds it. Message boxes are recorded by the hook, modal dialogs are
 * driven with whenModal, and numbers posted to the owner are read through posted().
 */
#include "search/FormShowTitles.h"

#include "controls/WListViewEx.h"
#include "data/WDaten.h"
#include "lists/WSharedFunctions.h"
#include "platform/widgets/MessageBoxHook.h"
#include "services/DataChange.h"
#include "settings/WSettings.h"
#include "support/GermanLocale.h"
#include "support/ModalDriver.h"
#include "support/PrivateMessageOwner.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Expected text of the box that announces a rebuild because entries changed under the list; only
// the stale-index test checks it.
const QString kChangesText = QStringLiteral(
    "Es wurden Einträge verändert oder gelöscht. Die Liste der Überschriften ist daher eventuell nicht mehr aktuell "
    "und wird jetzt neu erstellt.");

// An empty text argument becomes "Text von <title>", so the detail pane's content can be
// predicted, as in the typing test.
SDaten entry(const QString& title, const QString& text = QString())
{
    SDaten e;
    e[SDaten::Title] = WString(title);
    e[SDaten::Text] = WString(text.isEmpty() ? QStringLiteral("Text von ") + title : text);
    return e;
}

class FormShowTitlesTest : public ::testing::Test
{
protected:
    FormShowTitlesTest()
    {
        // Settings written by the form then land in the temporary folder, which is removed with
        // the fixture.
        settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
        // Entries 1..5; entry 3 has no title.
        for (const QString& title : {QStringLiteral("Birne"), QStringLiteral("apfel"), QString(),
                                     QStringLiteral("Banane"), QStringLiteral("Zitrone am Baum")})
            data.AppendEntry(entry(title));
        owner.show();
    }

    // SetData has to come before Create; the result is false when no entry has a title.
    bool open()
    {
        form.SetData(&data, &shared, &settings);
        return form.Create(&owner);
    }
    template <typename T>
    T* control(const char* name) const
    {
        // Searches all descendants of the form by object name, so the controls of nested widgets
        // are found as well.
        return form.findChild<T*>(QLatin1String(name));
    }
    WListViewEx* list() const { return control<WListViewEx>("lv_1"); }
    // The listed rows as "title|number", in the order shown.
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < list()->GetItemCount(); ++row)
            shown << list()->GetItemText(row, 0) + QLatin1Char('|') + list()->GetItemText(row, 1);
        return shown;
    }
    QString selectedTitle() const
    {
        // GetSelectedItem gives -1 when no row is selected; that is mapped to an empty title.
        const int row = list()->GetSelectedItem();
        return row < 0 ? QString() : list()->GetItemText(row, 0);
    }
    // Column 1 holds the entry number. A number that is not listed leaves the selection unchanged,
    // and a failed ASSERT only returns from this helper.
    void selectNumber(const QString& number)
    {
        for (int row = 0; row < list()->GetItemCount(); ++row) {
            if (list()->GetItemText(row, 1) == number) {
                ASSERT_TRUE(list()->SelectItem(row));
            }
        }
    }
    // A real mouse click, so the button's clicked signal is raised the way a user would raise it.
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void activate()
    {
        // A synthetic activation is sent synchronously; that is when the form looks for changes to
        // the card index.
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&form, &activation);
    }
    QList<qint64> posted()
    {
        // Delivers the events queued for the owner first. The list builds up across calls, so
        // later checks include earlier numbers.
        QCoreApplication::sendPostedEvents(&owner);
        return owner.received;
    }

    GermanLocale german;
    QTemporaryDir dir;
    WDaten data;
    WSharedFunctions shared;
    WSettings settings;
    PrivateMessageOwner owner;
    // Declared after data and settings, so the callback refers to members that already exist. A
    // changed title goes through it, and that is why settings.dataChanged becomes true.
    FormShowTitles form{[this] { DataChange::Record(data, settings, nullptr); }};
    MessageBoxHook boxes;
};

// Sorting ignores letter case, so "apfel" comes first. Entry 3 has no title and is skipped.
// EntryIndexes are zero-based ({0,1,3,4}), while the list shows numbers 1, 2, 4 and 5.
TEST_F(FormShowTitlesTest, ListsTitledEntriesSortedByTitleWithTheirCount)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isOpen);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Überschriften anzeigen"));
    EXPECT_EQ(rows(), (QStringList{"apfel|2", "Banane|4", "Birne|1", "Zitrone am Baum|5"}));
    EXPECT_EQ(list()->GetSelectedItem(), -1);
    EXPECT_EQ(control<QStatusBar>("statusb")->currentMessage(), QStringLiteral(" Es wurden 4 Einträge gefunden."));
    EXPECT_EQ(form.EntryIndexes(), (WArray<long>{0, 1, 3, 4}));
    EXPECT_FALSE(control<QPushButton>("cb_filter")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cb_change")->isEnabled());
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// Uses its own data set that holds only an untitled entry: Create fails, a box explains why, and
// nothing is posted to the owner.
TEST_F(FormShowTitlesTest, WithoutTitlesTellsTheUserAndDoesNotOpen)
{
    WDaten untitled;
    untitled.AppendEntry(entry(QString(), QStringLiteral("nur Text")));
    form.SetData(&untitled, &shared, &settings);
    EXPECT_FALSE(form.Create(&owner));
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isOpen);
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Keine Einträge gefunden"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Es wurden keine Einträge mit Überschriften gefunden."));
    EXPECT_TRUE(posted().isEmpty());
}

// Typing selects the first row, in the order shown, whose title starts with the text regardless of
// case. Text that matches nothing keeps the previous selection.
TEST_F(FormShowTitlesTest, TypingSelectsTheFirstTitleShownWithThatBeginning)
{
    ASSERT_TRUE(open());
    struct Case {
        const char* typed;
        const char* selected;
    };
    // Trace: "b" reaches Banane before Birne; "BI" gives Birne; "A" gives apfel; "Bx" matches
    // nothing, so apfel stays selected. The checks after the loop see entry 5's details.
    for (const Case& c : {Case{"b", "Banane"}, Case{"BI", "Birne"}, Case{"A", "apfel"}, Case{"Bx", "apfel"},
                          Case{"zitrone a", "Zitrone am Baum"}}) {
        control<QLineEdit>("textb_1")->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(selectedTitle(), QString::fromUtf8(c.selected)) << c.typed;
    }
    EXPECT_EQ(control<QLineEdit>("textb_2")->text(), QStringLiteral("Zitrone am Baum"));
    EXPECT_EQ(control<QTextEdit>("rtb_1")->toPlainText(), QStringLiteral("Text von Zitrone am Baum"));
    EXPECT_EQ(control<QLabel>("label_3")->text(), QStringLiteral("Anmerkung/Text für Eintrag 5"));
    EXPECT_TRUE(control<QPushButton>("cb_change")->isEnabled());
}

// Triggering the number sort twice flips it from ascending to descending. The title item then
// gives descending alphabetical order, and a click on header 0 turns that ascending.
TEST_F(FormShowTitlesTest, SortingByMenuAndHeadingToggles)
{
    ASSERT_TRUE(open());
    QAction* byNumber = form.PopupAction(FormShowTitles::kSortByNumber);
    QAction* byTitle = form.PopupAction(FormShowTitles::kSortByTitle);
    struct Step {
        QAction* item;
        const char* status;
        QStringList order;
    };
    for (const Step& step : {Step{byNumber,
                                  "Einträge sind nach Eintragsnummer aufsteigend sortiert.",
                                  {"Birne|1", "apfel|2", "Banane|4", "Zitrone am Baum|5"}},
                             Step{byNumber,
                                  "Einträge sind nach Eintragsnummer absteigend sortiert.",
                                  {"Zitrone am Baum|5", "Banane|4", "apfel|2", "Birne|1"}},
                             Step{byTitle,
                                  "Einträge sind alphabetisch absteigend sortiert.",
                                  {"Zitrone am Baum|5", "Birne|1", "Banane|4", "apfel|2"}}}) {
        step.item->trigger();
        EXPECT_EQ(control<QLabel>("label_status")->text(), QString::fromUtf8(step.status));
        EXPECT_EQ(rows(), step.order);
        // Emitting aboutToShow runs the handler that sets the check marks, without opening the
        // menu; only the item used last ends up checked.
        emit form.PopupMenu()->aboutToShow();
        EXPECT_EQ(byTitle->isChecked(), step.item == byTitle);
        EXPECT_EQ(byNumber->isChecked(), step.item == byNumber);
    }
    emit list()->ColumnClick(0);
    EXPECT_EQ(control<QLabel>("label_status")->text(),
              QStringLiteral("Einträge sind alphabetisch aufsteigend sortiert."));
}

TEST_F(FormShowTitlesTest, FilterNarrowsTheListedTitlesAndResetListsAllAgain)
{
    QStringList askedTerms;
    FormShowTitles::FilterChoice answer;
    // Replaces the filter dialog with a stub that records the term offered and returns the current
    // answer.
    form.SetFilterDialog([&](QWidget*, const QString& term) -> std::optional<FormShowTitles::FilterChoice> {
        askedTerms << term;
        return answer;
    });
    ASSERT_TRUE(open());
    control<QLineEdit>("textb_1")->setText(QStringLiteral("an"));
    EXPECT_EQ(control<QPushButton>("cb_filter")->text(), QStringLiteral("&Filtern"));

    struct Case {
        const char* name;
        FormShowTitles::FilterChoice choice;
        QStringList rows;
        const char* box;
    };
    // Filters apply to the rows already listed. "AN" in any case keeps only Banane. "am" is then
    // applied to {Banane}, keeps nothing, raises a box and leaves the list unfiltered.
    for (const Case& c : {Case{"anywhere, any case", {"AN", false, false}, {"Banane|4"}, ""},
                          Case{"nothing kept", {"am", true, false}, {"Banane|4"}, "Keine Einträge"}}) {
        answer = c.choice;
        boxes.clear();
        click("cb_filter");
        EXPECT_EQ(rows(), c.rows) << c.name;
        EXPECT_EQ(boxes.lastTitle(), QString::fromUtf8(c.box)) << c.name;
    }
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Es sind keine Einträge vorhanden, die den Filterkriterien entsprechen. "
                                               "Die Liste wurde daher nicht gefiltert."));
    // Each time, the dialog is offered the search text "an", not the term chosen before.
    EXPECT_EQ(askedTerms, (QStringList{"an", "an"}));

    // With the search box emptied after a filter, the same button becomes "&Reset" and lists all
    // four titles again, then disables itself.
    control<QLineEdit>("textb_1")->clear();
    QPushButton* reset = control<QPushButton>("cb_filter");
    EXPECT_EQ(reset->text(), QStringLiteral("&Reset"));
    ASSERT_TRUE(reset->isEnabled());
    click("cb_filter");
    EXPECT_EQ(rows().size(), 4);
    EXPECT_FALSE(reset->isEnabled());
}

TEST_F(FormShowTitlesTest, WholeWordFilterUsesTheListDelimiters)
{
    FormShowTitles::FilterChoice answer{QStringLiteral("am"), true, false};
    form.SetFilterDialog([&](QWidget*, const QString&) { return std::optional(answer); });
    ASSERT_TRUE(open());
    // Called directly: whole-word "am" matches only where the list delimiters split off "am" as a
    // word, which leaves "Zitrone am Baum".
    EXPECT_TRUE(form.FilterTitleList(answer));
    EXPECT_EQ(form.Titles(), (WArray<WString>{WString(QStringLiteral("Zitrone am Baum"))}));
}

TEST_F(FormShowTitlesTest, TheWindowsOwnListFilterStartsWithTheSearchText)
{
    ASSERT_TRUE(open());
    control<QLineEdit>("textb_1")->setText(QStringLiteral("AM"));
    QString preset;
    // The form's own filter dialog is driven here. Its text field starts with the search text, and
    // with whole word checked, "AM" keeps Zitrone am Baum.
    whenModal([&preset](QDialog* filter) {
        preset = filter->findChild<QLineEdit*>("textb_1")->text();
        filter->findChild<QCheckBox*>("checkbox_1")->setChecked(true);  // whole word
        filter->findChild<QPushButton*>("cb_ok")->click();
    });
    click("cb_filter");
    EXPECT_EQ(preset, QStringLiteral("AM"));
    EXPECT_EQ(rows(), QStringList{"Zitrone am Baum|5"});

    // Cancelling leaves the filtered list as it is and raises no box.
    whenModal([](QDialog* filter) { filter->findChild<QPushButton*>("cb_cancel")->click(); });
    click("cb_filter");
    EXPECT_EQ(rows(), QStringList{"Zitrone am Baum|5"});
    EXPECT_TRUE(boxes.lastTitle().isEmpty());
}

TEST_F(FormShowTitlesTest, ChangingATitleWritesOnlyThatTitleAndLeavesNoSelection)
{
    ASSERT_TRUE(open());
    SDaten before = data.GetEntry(0);
    selectNumber(QStringLiteral("1"));
    control<QLineEdit>("textb_2")->setText(QStringLiteral("Aprikose"));
    click("cb_change");
    // Only the title field may differ from the stored entry; text and every other field must stay
    // as they were.
    SDaten expected = before;
    expected[SDaten::Title] = WString(QStringLiteral("Aprikose"));
    EXPECT_EQ(data.GetEntry(0), expected);
    EXPECT_TRUE(settings.dataChanged);
    // The renamed title sorts right after "apfel". The selection and the edit field are cleared.
    EXPECT_EQ(rows(), (QStringList{"apfel|2", "Aprikose|1", "Banane|4", "Zitrone am Baum|5"}));
    EXPECT_EQ(list()->GetSelectedItem(), -1);
    EXPECT_TRUE(control<QLineEdit>("textb_2")->text().isEmpty());
    EXPECT_TRUE(posted().isEmpty()) << "a renamed title notifies nobody yet";
}

TEST_F(FormShowTitlesTest, ATitleIsNotWrittenWhereTheCardIndexChangedMeanwhile)
{
    ASSERT_TRUE(open());
    selectNumber(QStringLiteral("5"));
    // Deleting entry 1 makes the selected number 5 stale, so the form must refuse the write. It
    // shows the box and rebuilds the list with the new numbers 1, 3 and 4.
    data.DeleteEntry(0);  // entry 5 is now entry 4; entry 5 no longer exists
    control<QLineEdit>("textb_2")->setText(QStringLiteral("Limette"));
    click("cb_change");
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Änderungen an Einträgen"));
    EXPECT_EQ(boxes.lastText(), kChangesText);
    EXPECT_EQ(data.GetEntry(3)[SDaten::Title], WString(QStringLiteral("Zitrone am Baum")));
    // DeleteEntry bypasses the change callback, and the refused write never calls it, so the flag
    // stays false.
    EXPECT_FALSE(settings.dataChanged);
    EXPECT_EQ(rows(), (QStringList{"apfel|1", "Banane|3", "Zitrone am Baum|4"}));
}

TEST_F(FormShowTitlesTest, ActivationRebuildsAfterChangesOfTheCardIndex)
{
    ASSERT_TRUE(open());
    struct Case {
        const char* name;
        std::function<void()> change;
        bool rebuilt;
    };
    // The cases run one after another on the same form, so their changes add up. Each rebuild
    // raises one box, and every activation clears entriesChanged.
    for (const Case& c : {Case{"nothing changed", [] {}, false},
                          Case{"flag set by the main window", [&] { form.entriesChanged = true; }, true},
                          Case{"an untitled entry inserted before",
                               [&] {
                                   data.SetInsertBuffer(entry(QString(), "x"));
                                   data.SetCurrentEntry(1);
                                   data.InsertBufferedEntry();
                               },
                               true},
                          Case{"a titled entry appended", [&] { data.AppendEntry(entry("Kiwi")); }, true}}) {
        boxes.clear();
        c.change();
        activate();
        EXPECT_EQ(boxes.asked().size(), c.rebuilt ? 1 : 0) << c.name;
        EXPECT_FALSE(form.entriesChanged) << c.name;
    }
    // The untitled insert before apfel shifts apfel to 3, Banane to 5 and Zitrone to 6; Kiwi is
    // appended as 7.
    EXPECT_EQ(rows(), (QStringList{"apfel|3", "Banane|5", "Birne|1", "Kiwi|7", "Zitrone am Baum|6"}));
}

TEST_F(FormShowTitlesTest, ShowPostsTheNumberAndClosingPostsZeroWithTheRefreshRequest)
{
    ASSERT_TRUE(open());
    // With nothing selected, OK posts nothing. After entry 4 is selected, both OK and Return post
    // 4.
    click("cb_ok");
    selectNumber(QStringLiteral("4"));
    click("cb_ok");
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(posted(), (QList<qint64>{4, 4}));
    EXPECT_TRUE(form.isVisible()) << "the title list does not minimise itself";
    // Closing hides the form, clears isOpen, sets refreshRequest and posts 0 to the owner.
    click("cb_weg");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isOpen);
    EXPECT_TRUE(form.refreshRequest);
    EXPECT_EQ(posted(), (QList<qint64>{4, 4, 0}));
}

TEST_F(FormShowTitlesTest, OpensWithTheFilterButtonDisabledUnderItsOwnCaption)
{
    // The button reads "&Reset" only once the search box has been emptied after a change.
    ASSERT_TRUE(open());
    const QPushButton* filter = control<QPushButton>("cb_filter");
    EXPECT_EQ(filter->text(), QStringLiteral("&Filtern"));
    EXPECT_FALSE(filter->isEnabled());
}

}  // namespace
