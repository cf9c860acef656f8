/*
 * Runs the drop-question dialog modally through driveModal and checks its wording, which option it
 * checks first, and which choice OK and Cancel leave behind. The fixture finds radio buttons by
 * their optb_N object names and push buttons by name. Each run creates the dialog again on the
 * same owner, and choice persists from one run to the next within a test.
 */
#include "services/FormDropFrage.h"

#include "platform/widgets/WindowTemplate.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormDropFrageTest : public ::testing::Test
{
protected:
    QRadioButton* option(int number) { return form.findChild<QRadioButton*>(QStringLiteral("optb_%1").arg(number)); }
    void click(const char* name)
    {
        QTest::mouseClick(form.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    int run(const std::function<void(QDialog*)>& drive)
    {
        // Creates the dialog modally and calls drive while it is open. The tests compare the
        // returned value with 1 for OK and 0 for cancel, Escape or close.
        return driveModal([this] { return form.Create(&owner); }, drive);
    }

    QWidget owner;
    FormDropFrage form;
};

TEST_F(FormDropFrageTest, TheFileKindWordsTheFirstOptionAndAllowsAddingOnlyForDataFiles)
{
    struct Case {
        int kind;
        const char16_t* firstOption;
        bool canAdd;
    };
    for (const Case& c :
         {Case{FormDropFrage::kDataFiles, u"Datei(en) öffnen (bei mehreren Dateien wird nur die erste geöffnet).",
               true},
          Case{FormDropFrage::kTextFiles, u"Inhalt der Text-/RTF-Datei als neuen Eintrag einfügen.", false},
          Case{0, u"Datei(en) öffnen (bei mehreren Dateien wird nur die erste geöffnet)", true}}) {
        form.SetFileKind(c.kind);
        run([&](QDialog*) {
            EXPECT_EQ(form.objectName(), QStringLiteral("ID_FormDropFrage"));
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Datei hinzufügen/öffnen"));
            EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(option(1)->text(), QString::fromUtf16(c.firstOption));
            EXPECT_TRUE(option(1)->isChecked());
            EXPECT_EQ(option(2)->isEnabled(), c.canAdd);
            // Control 106 of the window template must be the OK button.
            EXPECT_EQ(WindowTemplate::control(&form, 106)->objectName(), QStringLiteral("cb_ok"));
            form.close();
        });
        // Closing the window is not OK, so the result is 0.
        EXPECT_EQ(form.GetResult(), 0);
    }
}

TEST_F(FormDropFrageTest, OkGivesTheCheckedOptionAndCancelKeepsTheLastChoice)
{
    form.SetFileKind(FormDropFrage::kDataFiles);
    // Choosing 2 again after 3 shows that every OK overwrites the stored choice.
    for (const auto& [number, expected] : {std::pair{1, FormDropFrage::kOpen}, std::pair{2, FormDropFrage::kAdd},
                                           std::pair{3, FormDropFrage::kNoAction}, std::pair{2, FormDropFrage::kAdd}}) {
        const int chosen = number;  // Clang 14 cannot capture a structured binding
        EXPECT_EQ(run([&](QDialog*) {
                      option(chosen)->click();
                      click("cb_ok");
                  }),
                  1);
        EXPECT_EQ(form.choice, expected) << number;
    }
    EXPECT_EQ(run([&](QDialog*) {
                  option(1)->click();
                  click("cb_cancel");
              }),
              0);
    // Cancel leaves the choice from the last OK (kAdd), even though option 1 was clicked before
    // cancelling.
    EXPECT_EQ(form.choice, FormDropFrage::kAdd);
    EXPECT_EQ(run([&](QDialog*) { QTest::keyClick(&form, Qt::Key_Escape); }), 0);
}

TEST_F(FormDropFrageTest, TextFilesCannotBeAdded)
{
    form.SetFileKind(FormDropFrage::kTextFiles);
    EXPECT_EQ(run([&](QDialog*) {
                  // Clicking the disabled second option changes nothing, so OK returns the first
                  // option.
                  QTest::mouseClick(option(2), Qt::LeftButton);
                  click("cb_ok");
              }),
              1);
    EXPECT_EQ(form.choice, FormDropFrage::kOpen);
}

}  // namespace
