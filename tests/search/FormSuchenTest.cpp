/*
 * Drives the search dialog FormSuchen inside driveModal: each test opens it modally over a shown
 * owner widget, works its controls by object name from within the modal loop, and then checks the
 * return value and the fields the form keeps after closing. The fixture fills the first box with
 * "Haus" and gives no card index or shared functions, and tests that need other data call SetData
 * again before run. MessageBoxHook records the message boxes the dialog raises, so a refused OK
 * can be checked while the dialog stays open. The keyword button is tried with a scripted chooser
 * function and with a real FormStichwahl over a card index.
 */
#include "search/FormSuchen.h"

#include "lists/FormStichwahl.h"
#include "lists/ListTestSupport.h"
#include "lists/SortedListBox.h"
#include "lists/WSharedFunctions.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormSuchenTest : public ::testing::Test
{
protected:
    // The owner is placed and shown so the modal dialog has a visible parent; the term passed to
    // SetData here is what the first box shows when a test opens the dialog.
    FormSuchenTest()
    {
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
        form.SetData(nullptr, nullptr, WString(u"Haus"));
    }

    // Looks a child up by object name; findChild gives null when no child matches, so a misspelled
    // name ends in a null dereference rather than a clean failure.
    template <typename T>
    T* control(QDialog* dialog, const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    void click(QDialog* dialog, const char* name)
    {
        QTest::mouseClick(control<QPushButton>(dialog, name), Qt::LeftButton);
    }
    // Creates the dialog on the owner and runs `drive` while it is modal; the tests expect 1 back
    // after OK, and after Cancel they read 0 from GetResult.
    int run(const std::function<void(QDialog*)>& drive)
    {
        return driveModal([this] { return form.Create(&owner); }, drive);
    }

    QWidget owner;
    FormSuchen form;
    MessageBoxHook boxes;
};

TEST_F(FormSuchenTest, OpensSimpleWithTheInitialTermsAndEightFields)
{
    run([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Eintrag suchen");
        EXPECT_EQ(control<QLineEdit>(dialog, "textb_1")->text(), "Haus");
        auto* fields = control<QComboBox>(dialog, "combo_1");
        ASSERT_EQ(fields->count(), 8);
        EXPECT_EQ(fields->itemText(0), "Stichworte/Suchbegriffe");
        EXPECT_EQ(fields->itemText(7), "alles durchsuchen, mit Verknüpfungen");
        EXPECT_EQ(control<QComboBox>(dialog, "combo_2")->count(), 8);
        EXPECT_EQ(control<QPushButton>(dialog, "cb_ext")->text(), ">> &Erweitert");
        // Every control of the second block stays disabled until the extended mode is switched on.
        for (const char* name : {"textb_2", "combo_2", "optb_1", "optb_2", "checkbox_ww2", "checkbox_mc2"})
            EXPECT_FALSE(control<QWidget>(dialog, name)->isEnabled()) << name;
        EXPECT_TRUE(control<QRadioButton>(dialog, "optb_und")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(dialog, "optb_1")->isChecked());
        // Without a keyword chooser ">>" offers nothing.
        EXPECT_FALSE(control<QPushButton>(dialog, "cb_sel")->isEnabled());
        click(dialog, "cb_cancel");
    });
    EXPECT_EQ(form.GetResult(), 0);
}

// The first OK with an empty box shows a message box and the dialog stays open; the second OK,
// with a single blank, is accepted and returns 1.
TEST_F(FormSuchenTest, AnEmptyFirstBoxIsRefusedAndKeepsTheDialogOpen)
{
    form.SetData(nullptr, nullptr, WString());
    const int result = run([&](QDialog* dialog) {
        click(dialog, "cb_ok");
        EXPECT_EQ(boxes.lastTitle(), "Fehlende Eingabe");
        EXPECT_EQ(boxes.asked().last().text, "Sie müssen einen Suchbegriff eingeben!");
        EXPECT_TRUE(dialog->isVisible());
        auto* terms = control<QLineEdit>(dialog, "textb_1");
        terms->setText(" ");  // blanks count as a term
        click(dialog, "cb_ok");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.searchTerm1, " ");
}

// The first block is set to field 6 with OR and whole words; the second block, once enabled, gets
// "Goethe", field 3 and match case; Parameters must return all of these together with
// extendedSearch.
TEST_F(FormSuchenTest, OkReturnsBothBlocksAndTheExtendedFlag)
{
    const int result = run([&](QDialog* dialog) {
        control<QComboBox>(dialog, "combo_1")->setCurrentIndex(6);
        control<QRadioButton>(dialog, "optb_oder")->setChecked(true);
        control<QCheckBox>(dialog, "checkbox_ww1")->setChecked(true);
        click(dialog, "cb_ext");
        EXPECT_EQ(control<QPushButton>(dialog, "cb_ext")->text(), "<< &Einfach");
        EXPECT_TRUE(control<QLineEdit>(dialog, "textb_2")->isEnabled());
        QTest::keyClicks(control<QLineEdit>(dialog, "textb_2"), "Goethe");
        control<QComboBox>(dialog, "combo_2")->setCurrentIndex(3);
        control<QCheckBox>(dialog, "checkbox_mc2")->setChecked(true);
        click(dialog, "cb_ok");
    });
    ASSERT_EQ(result, 1);
    const SearchParameters p = form.Parameters();
    EXPECT_EQ(p.searchTerm1, "Haus");
    EXPECT_EQ(p.searchField1, 6);
    EXPECT_FALSE(p.andLinked1);
    EXPECT_TRUE(p.wholeWord1);
    EXPECT_FALSE(p.matchCase1);
    EXPECT_EQ(p.searchTerm2, "Goethe");
    EXPECT_EQ(p.searchField2, 3);
    // The second block's link radio is left at its default, optb_1, which is expected to read back
    // as AND.
    EXPECT_TRUE(p.andLinked2);
    EXPECT_TRUE(p.matchCase2);
    EXPECT_TRUE(p.extendedSearch);
}

// A term typed into the second block survives switching the block off again, but with
// extendedSearch false, SecondSetTakesPart reports that it is not used. A later opening switched
// to extended mode and closed without OK must not carry that mode into the next opening.
TEST_F(FormSuchenTest, SwitchedOffSecondBlockStillReturnsItsValuesAndReopensSimple)
{
    run([&](QDialog* dialog) {
        click(dialog, "cb_ext");
        control<QLineEdit>(dialog, "textb_2")->setText("Goethe");
        click(dialog, "cb_ext");
        EXPECT_FALSE(control<QLineEdit>(dialog, "textb_2")->isEnabled());
        EXPECT_EQ(control<QPushButton>(dialog, "cb_ext")->text(), ">> &Erweitert");
        click(dialog, "cb_ok");
    });
    EXPECT_EQ(form.searchTerm2, "Goethe");
    EXPECT_FALSE(form.extendedSearch);
    EXPECT_FALSE(form.Parameters().SecondSetTakesPart());

    run([&](QDialog* dialog) {
        click(dialog, "cb_ext");
        // extendedSearch changes as soon as the button is clicked, before any OK.
        EXPECT_TRUE(form.extendedSearch);
        dialog->close();
    });
    run([&](QDialog* dialog) {
        EXPECT_FALSE(form.extendedSearch);
        EXPECT_FALSE(control<QLineEdit>(dialog, "textb_2")->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(dialog, "textb_2")->text().isEmpty());
        click(dialog, "cb_cancel");
    });
}

TEST_F(FormSuchenTest, TheKeywordChooserReplacesTheWholeFirstBoxOnlyInTheKeywordsField)
{
    // The scripted chooser answers in this order: a choice, a cancel (nullopt) and an empty
    // choice.
    QList<std::optional<QString>> answers = {QString("a,b"), std::nullopt, QString()};
    form.SetKeywordChooser([&answers](QWidget*) { return answers.takeFirst(); });
    run([&](QDialog* dialog) {
        auto* chooser = control<QPushButton>(dialog, "cb_sel");
        auto* terms = control<QLineEdit>(dialog, "textb_1");
        EXPECT_TRUE(chooser->isEnabled());
        click(dialog, "cb_sel");
        EXPECT_EQ(terms->text(), "a,b");
        click(dialog, "cb_sel");  // cancelled: unchanged
        EXPECT_EQ(terms->text(), "a,b");
        click(dialog, "cb_sel");  // nothing chosen: emptied
        EXPECT_TRUE(terms->text().isEmpty());
        // Any field other than index 0 disables the chooser button, and going back to index 0
        // enables it again.
        control<QComboBox>(dialog, "combo_1")->setCurrentIndex(1);
        EXPECT_FALSE(chooser->isEnabled());
        control<QComboBox>(dialog, "combo_1")->setCurrentIndex(0);
        EXPECT_TRUE(chooser->isEnabled());
        click(dialog, "cb_cancel");
    });
}

TEST_F(FormSuchenTest, WithACardIndexTheButtonChoosesFromEveryKeyword)
{
    // The quoted "Ort, Raum" is one keyword and Zeit occurs twice, so the chooser should offer
    // three distinct keywords.
    const auto data = liststest::cardIndexWith(SDaten::Keywords, {"Zeit,Ort", "\"Ort, Raum\",Zeit"});
    WSharedFunctions shared;
    form.SetData(data.get(), &shared, WString(u"alt"));
    QStringList offered;
    const auto built = [](FormStichwahl* chooser) { return chooser->IsBuilt(); };
    run([&](QDialog* dialog) {
        auto* terms = control<QLineEdit>(dialog, "textb_1");
        ASSERT_TRUE(control<QPushButton>(dialog, "cb_sel")->isEnabled());
        // The handler is queued before the click that opens the chooser, so it can act on the
        // chooser while it is open; `built` holds it back until IsBuilt is true.
        liststest::whenReady<FormStichwahl>(
            built, [](FormStichwahl* chooser) { chooser->findChild<QPushButton*>("cb_abbrechen")->click(); });
        click(dialog, "cb_sel");
        EXPECT_EQ(terms->text(), "alt");
        liststest::whenReady<FormStichwahl>(built, [&offered](FormStichwahl* chooser) {
            offered = chooser->Items();
            auto* box = chooser->findChild<SortedListBox*>("lb_1");
            for (const char* keyword : {"Zeit", "Ort, Raum"})
                box->SetSelected(box->List().FindExact(QString::fromUtf8(keyword)), true);
            chooser->findChild<QPushButton*>("cb_ok")->click();
        });
        click(dialog, "cb_sel");
        // The chosen keywords come back in the chooser's sorted order, and the one containing a
        // comma is quoted.
        EXPECT_EQ(terms->text(), "\"Ort, Raum\",Zeit");
        click(dialog, "cb_cancel");
    });
    EXPECT_EQ(offered, QStringList({"Ort", "Ort, Raum", "Zeit"}));
}

}  // namespace
