/*
 * Drives three small modal dialogs through their visible controls and checks what each one reports
 * afterwards. Each test builds one dialog object and reuses it across a table of cases. A value
 * the dialog keeps between openings (a keyword, a correction choice, a criteria mask) therefore
 * carries from one case into the next, and the cases are ordered to test that. driveModal opens
 * the dialog with Create, runs the lambda while it is up, and returns the dialog's result. child
 * and click find controls by object name and press them with the mouse.
 */
#include "mainwindow/FormDatKorrekt.h"
#include "mainwindow/FormDubletten.h"
#include "mainwindow/FormGlobalStich.h"

#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Looks a control up by object name among all descendants. A missing control is recorded as a test
// failure that names it, and null is returned.
template <typename Control>
Control* child(QWidget* form, const char* name)
{
    Control* control = form->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void click(QWidget* form, const char* name)
{
    // At the check mark: a wide box takes clicks on its mark and text only.
    QAbstractButton* button = child<QAbstractButton>(form, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

TEST(FormGlobalStichTest, OkTakesTheTextAsTypedAndCancelKeepsTheLastKeyword)
{
    QWidget owner;
    FormGlobalStich form;
    struct Case {
        QString typed;
        const char* button;
        int result;
        QString keyword;
    };
    // The cases run in order on the same form. The cancel in the second case keeps " Reise " from
    // the first, with its spaces untouched. The third case shows that OK with nothing typed stores
    // an empty keyword.
    for (const Case& c : {Case{QStringLiteral(" Reise "), "cb_ok", 1, QStringLiteral(" Reise ")},
                          Case{QStringLiteral("Anderes"), "cb_cancel", 0, QStringLiteral(" Reise ")},
                          Case{QString(), "cb_ok", 1, QString()}}) {
        const int result = driveModal([&] { return form.Create(&owner); },
                                      [&](QDialog*) {
                                          EXPECT_EQ(form.objectName(), QStringLiteral("ID_FormGlobalStich"));
                                          auto* box = child<QLineEdit>(&form, "textb_1");
                                          EXPECT_TRUE(box->text().isEmpty()) << "the box starts empty every time";
                                          QTest::keyClicks(box, c.typed);
                                          click(&form, c.button);
                                      });
        EXPECT_EQ(result, c.result) << qPrintable(c.typed);
        EXPECT_EQ(form.keyword, c.keyword) << qPrintable(c.typed);
    }
}

class FormDublettenTest : public ::testing::Test
{
protected:
    // Sets the mode before Create, so the dialog is built for that mode. Returns what driveModal
    // reports as the dialog's result.
    int run(int mode, const std::function<void()>& drive)
    {
        form.SetMode(mode);
        return driveModal([this] { return form.Create(&owner); }, [&](QDialog*) { drive(); });
    }
    // Checks that the group box and all three check boxes agree on being enabled. Each box that
    // differs from the group is reported by name, and the group's state is returned.
    bool criteriaEnabled()
    {
        const bool enabled = child<QGroupBox>(&form, "groupb_2")->isEnabled();
        for (const char* name : {"checkbox_1", "checkbox_2", "checkbox_3"})
            EXPECT_EQ(child<QCheckBox>(&form, name)->isEnabled(), enabled) << name;
        return enabled;
    }

    QWidget owner;
    FormDubletten form;
};

TEST_F(FormDublettenTest, TheModeDecidesCaptionAndWhichControlsAreEnabled)
{
    struct Case {
        int mode;
        QString caption;
        bool optionsEnabled;
        bool criteriaEnabled;
    };
    // Mode 7 is neither named mode. It gets the caption without the full stop and leaves options
    // and criteria all enabled.
    for (const Case& c : {Case{FormDubletten::kAddingFiles, QStringLiteral("Dubletten ignorieren."), true, false},
                          Case{FormDubletten::kDuplicateSearch, QStringLiteral("Dubletten suchen."), false, true},
                          Case{7, QStringLiteral("Dubletten ignorieren"), true, true}}) {
        run(c.mode, [&] {
            EXPECT_EQ(form.windowTitle(), c.caption);
            EXPECT_EQ(child<QRadioButton>(&form, "optb_1")->isEnabled(), c.optionsEnabled);
            EXPECT_EQ(child<QRadioButton>(&form, "optb_2")->isEnabled(), c.optionsEnabled);
            EXPECT_EQ(criteriaEnabled(), c.criteriaEnabled);
            form.close();
        });
        // form.close() in the drive lambda ends the dialog as the close box does, and this expects
        // that to give 0.
        EXPECT_EQ(form.GetResult(), 0) << "the close box ends with 0";
    }
}

TEST_F(FormDublettenTest, TheCriteriaFollowTheOptionsAndBoxes)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(FormDubletten&)> choose;
        int criteria;
    };
    // The criteria values add up from the boxes. All three give 7, clearing checkbox_1 leaves 6,
    // and clearing checkbox_2 and checkbox_3 leaves 1. So checkbox_1 stands for 1 and the other
    // two for 6 together. Letting duplicates in gives 0 whatever the boxes show.
    const Case cases[] = {
        {"untouched: duplicates let in", FormDubletten::kAddingFiles, [](FormDubletten&) {}, 0},
        {"filter with all three", FormDubletten::kAddingFiles, [](FormDubletten& f) { click(&f, "optb_2"); }, 7},
        {"filter by author and keywords", FormDubletten::kAddingFiles,
         [](FormDubletten& f) {
             click(&f, "optb_2");
             click(&f, "checkbox_1");
         },
         6},
        {"back to letting in", FormDubletten::kAddingFiles,
         [](FormDubletten& f) {
             click(&f, "optb_2");
             click(&f, "optb_1");
         },
         0},
        {"search by text", FormDubletten::kDuplicateSearch,
         [](FormDubletten& f) {
             click(&f, "checkbox_2");
             click(&f, "checkbox_3");
         },
         1},
        {"search with nothing", FormDubletten::kDuplicateSearch,
         [](FormDubletten& f) {
             for (const char* name : {"checkbox_1", "checkbox_2", "checkbox_3"})
                 click(&f, name);
         },
         0},
    };
    for (const Case& c : cases) {
        // Set to -1 before each run, so a case passes only when OK writes a value, not when one is
        // left over from the previous case.
        form.criteria = -1;
        EXPECT_EQ(run(c.mode,
                      [&] {
                          c.choose(form);
                          if (c.mode == FormDubletten::kAddingFiles) {
                              // While adding files, the criteria are enabled exactly when the
                              // filter option optb_2 is checked.
                              EXPECT_EQ(criteriaEnabled(), child<QRadioButton>(&form, "optb_2")->isChecked());
                          }
                          click(&form, "cb_ok");
                      }),
                  1)
            << c.name;
        EXPECT_EQ(form.criteria, c.criteria) << c.name;
    }
}

TEST(FormDatKorrektTest, OkTellsTheChosenCorrectionAndCancelKeepsTheLastOne)
{
    QWidget owner;
    FormDatKorrekt form;
    struct Case {
        const char* option;
        const char* button;
        int result;
        bool fixKeywords;
    };
    // Each opening starts with optb_1 checked. OK (cb_1) stores whether optb_1 was chosen. Cancel
    // (cb_2) in the last case leaves true from the case before, although optb_2 was clicked.
    for (const Case& c :
         {Case{"optb_2", "cb_1", 1, false}, Case{"optb_1", "cb_1", 1, true}, Case{"optb_2", "cb_2", 0, true}}) {
        const int result = driveModal(
            [&] { return form.Create(&owner); },
            [&](QDialog*) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Datei korrigieren"));
                EXPECT_TRUE(child<QLabel>(&form, "label_1")
                                ->text()
                                .startsWith(QStringLiteral("Diese Option behebt zwei mögliche Fehlerquellen")));
                EXPECT_TRUE(child<QRadioButton>(&form, "optb_1")->isChecked());
                click(&form, c.option);
                click(&form, c.button);
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(form.fixKeywords, c.fixKeywords);
    }
}

}  // namespace
