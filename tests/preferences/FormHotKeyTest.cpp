/*
 * Drives the hotkey dialog against a WHKData table filled with the default hotkeys and checks the
 * table afterwards. Each test opens the dialog through run(), acts on it from inside the drive
 * callback, and lets driveAndClose close it before the table is read. The helpers find pages,
 * check boxes, the key box and the "Ändern" button by object name, so a renamed widget breaks
 * them. MessageBoxHook records message boxes instead of showing them, which lets refusals be
 * counted and read. The last test calls HotKeyEdit::Describe directly, without a dialog.
 */
#include "preferences/FormHotKey.h"

#include "platform/IniFile.h"
#include "platform/widgets/MessageBoxHook.h"
#include "preferences/HotKeyEdit.h"
#include "preferences/TabForm.h"
#include "settings/WHKData.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// The refusal text is compared whole, so any change to its wording or punctuation fails the tests.
const QString inUseText = QStringLiteral("Diese Tastenkombination existiert bereits. Sie müssen eine andere wählen!");

class FormHotKeyTest : public ::testing::Test
{
protected:
    // The defaults are loaded before SetData so the dialog shows them at Create. The form gets the
    // table's address, so table is declared before form and is destroyed after it.
    FormHotKeyTest()
    {
        table.SetDefaultHotkeys();
        form.SetData(&table);
    }

    // The dialog has no parent; driveAndClose closes it once `drive` returns.
    void run(const std::function<void()>& drive)
    {
        driveAndClose([this] { return form.Create(nullptr); }, drive);
    }

    TabForm* page(int index) { return form.Page(index); }
    // Switches to the tab before its widgets are clicked, so the clicks land on the page that is
    // shown.
    void showTab(int index) { form.findChild<QTabWidget*>(QStringLiteral("tabctrl_1"))->setCurrentIndex(index); }
    QCheckBox* box(int pageIndex, const char* name)
    {
        return page(pageIndex)->findChild<QCheckBox*>(QLatin1String(name));
    }
    HotKeyEdit* keyBox(int pageIndex) { return page(pageIndex)->findChild<HotKeyEdit*>(QStringLiteral("hotkey_1")); }
    QPushButton* change(int pageIndex) { return page(pageIndex)->findChild<QPushButton*>(QStringLiteral("cb_ok")); }

    // Selects the command of check box `name` on page `pageIndex`, presses `key` with
    // `modifiers` in the key box and clicks "Ändern".
    void enter(int pageIndex, const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        showTab(pageIndex);
        // QPoint(4, 4) clicks near the top-left corner of the box instead of its centre.
        QTest::mouseClick(box(pageIndex, name), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(keyBox(pageIndex), key, modifiers);
        QTest::mouseClick(change(pageIndex), Qt::LeftButton);
    }

    // Holds the hotkey state; every check after run() reads this table directly.
    WHKData table;
    FormHotKey form;
    // Collects every message box the dialog raises, across all runs of one fixture.
    MessageBoxHook boxes;
};

TEST_F(FormHotKeyTest, OpensWithFivePagesAndNothingSelected)
{
    run([&] {
        EXPECT_EQ(form.windowTitle(), "Hotkeys definieren");
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabctrl_1"));
        ASSERT_EQ(tabs->count(), 5);
        const QStringList captions{"Datei", "Bearbeiten", "Suchen", "Format", "Sonstiges"};
        // Page sizes sum to 12 + 16 + 13 + 8 + 9 = 58 check boxes.
        const int counts[] = {12, 16, 13, 8, 9};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(tabs->tabText(i), captions[i]);
            // Page names run from ID_TabFormA to ID_TabFormE; for i = 2 the expected name is
            // ID_TabFormC.
            EXPECT_EQ(page(i)->objectName(), QString("ID_TabForm") + QChar(char16_t(u'A' + i)));
            const QList<QCheckBox*> boxes = page(i)->findChildren<QCheckBox*>();
            EXPECT_EQ(boxes.size(), counts[i]) << i;
            for (QCheckBox* b : boxes)
                EXPECT_FALSE(b->isChecked());
            EXPECT_FALSE(change(i)->isEnabled());
            EXPECT_EQ(page(i)->SelectedCommand(), -1);
        }
        EXPECT_EQ(box(0, "checkbox_13")->text(), "Eintrag einfügen");
        EXPECT_EQ(box(2, "checkbox_13")->text(), "Vollansicht");
        EXPECT_EQ(form.MenuAction(FormHotKey::kClearPage)->text(), "&Alle Hotkeys dieser Registerkarte löschen");
    });
}

// A copy taken before opening must equal the table after an immediate close.
TEST_F(FormHotKeyTest, ClosingAtOnceChangesNothing)
{
    WHKData before = table;
    run([] {});
    EXPECT_EQ(table, before);
}

// Box numbers are not command numbers: checkbox_2 on page 0 selects command 2, while checkbox_13
// selects command 51.
TEST_F(FormHotKeyTest, SelectingACommandShowsItsKeyAndActsAsRadioButtons)
{
    run([&] {
        showTab(0);
        QTest::mouseClick(box(0, "checkbox_2"), Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(page(0)->SelectedCommand(), 2);
        EXPECT_EQ(keyBox(0)->GetModifiers(), 2);
        EXPECT_EQ(keyBox(0)->GetVirtualKey(), 'S');
        QTest::mouseClick(box(0, "checkbox_13"), Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(box(0, "checkbox_2")->isChecked());
        EXPECT_TRUE(box(0, "checkbox_13")->isChecked());
        EXPECT_EQ(page(0)->SelectedCommand(), 51);
        EXPECT_EQ(keyBox(0)->GetModifiers(), 6);
        // "Ändern" stays disabled after a selection and is enabled only once a key is pressed in
        // the key box.
        EXPECT_FALSE(change(0)->isEnabled());
        QTest::keyClick(keyBox(0), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(change(0)->isEnabled());
    });
}

// The command behind checkbox_2 is stored in slot 1, and the table changes before the dialog
// closes.
TEST_F(FormHotKeyTest, ANewCombinationIsStoredAtOnce)
{
    run([&] {
        enter(0, "checkbox_2", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_FALSE(change(0)->isEnabled());
    });
    EXPECT_EQ(table.GetState(1), 6);
    EXPECT_EQ(table.GetCode(1), 'Q');
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// Each case enters a combination that some command already holds. The third case re-enters the
// command's own key, which is refused as well.
TEST_F(FormHotKeyTest, KeysAnotherCommandHoldsAreRefused)
{
    const struct {
        const char* name;
        int page;
        const char* box;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int slot;
    } cases[] = {
        {"Ctrl+O for \"Datei speichern\"", 0, "checkbox_2", Qt::Key_O, Qt::ControlModifier, 1},
        {"F2 for a second command", 2, "checkbox_1", Qt::Key_F2, {}, 19},
        {"the command's own key", 0, "checkbox_1", Qt::Key_O, Qt::ControlModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook and the table belong to the fixture, which is shared by the loop. The recorded
        // boxes are cleared and the table is copied anew for each case.
        boxes.clear();
        const WHKData before = table;
        run([&] {
            enter(c.page, c.box, c.key, c.modifiers);
            // After a refusal the button stays enabled so another combination can be entered at
            // once.
            EXPECT_TRUE(change(c.page)->isEnabled()) << "the user may enter another one";
        });
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Information);
        EXPECT_EQ(boxes.lastTitle(), "Fehler");
        EXPECT_EQ(boxes.lastText(), inUseText);
        EXPECT_EQ(table, before);
    }
}

// Pressing only the Ctrl key with Shift held stores state 3 with code 0, and this is accepted
// without a message.
TEST_F(FormHotKeyTest, ModifiersAloneStoreCodeZero)
{
    run([&] { enter(3, "checkbox_1", Qt::Key_Control, Qt::ShiftModifier); });
    EXPECT_EQ(table.GetState(28), 3);
    EXPECT_EQ(table.GetCode(28), 0);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// Slots 26 and 27 are emptied first, so the saved values come only from the keys entered here.
TEST_F(FormHotKeyTest, PlusAndMinusKeepTheirCodesInTheFile)
{
    QTemporaryDir dir;
    table.SetFilePath(dir.filePath("hotkey.ini"));
    table.SetState(26, 0);
    table.SetCode(26, 0);
    table.SetState(27, 0);
    table.SetCode(27, 0);
    run([&] {
        enter(2, "checkbox_8", Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier);
        enter(2, "checkbox_9", Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier);
    });
    // The table is written and then read back into a fresh WHKData to check the round trip through
    // the file.
    ASSERT_TRUE(table.WriteHotkeys());
    WHKData read;
    read.SetFilePath(table.FilePath());
    ASSERT_TRUE(read.ReadHotkeys());
    EXPECT_EQ(read.GetCode(26), 187);
    EXPECT_EQ(read.GetCode(27), 189);
    EXPECT_EQ(read.GetState(26), 6);
    // The raw Code entry is a space-separated list indexed by slot. value() yields an empty string
    // past the end, so a short list fails the comparison instead of crashing.
    const QStringList codes = IniFile::read(table.FilePath(), u"Hotkey", u"Code", QString()).split(' ');
    EXPECT_EQ(codes.value(26), "187");
    EXPECT_EQ(codes.value(27), "189");
}

// Page 1 holds 16 boxes, and exactly its 16 slots must become zero while every other slot keeps
// its value.
TEST_F(FormHotKeyTest, ClearingAPageZeroesExactlyItsCommands)
{
    const WHKData before = table;
    run([&] {
        showTab(1);
        QTest::mouseClick(box(1, "checkbox_1"), Qt::LeftButton, {}, QPoint(4, 4));
        form.MenuAction(FormHotKey::kClearPage)->trigger();
        // The display stays until a command is chosen again.
        EXPECT_EQ(keyBox(1)->GetVirtualKey(), 'E');
    });
    // Sixteen entries, one for each check box on page 1.
    const std::set<int> cleared{12, 13, 14, 15, 16, 17, 18, 40, 42, 43, 44, 45, 46, 51, 53, 57};
    for (int slot = 0; slot < WHKData::kSlotCount; ++slot) {
        if (cleared.count(slot)) {
            EXPECT_EQ(table.GetState(slot), 0) << slot;
            EXPECT_EQ(table.GetCode(slot), 0) << slot;
        } else {
            EXPECT_EQ(table.GetState(slot), before.GetState(slot)) << slot;
            EXPECT_EQ(table.GetCode(slot), before.GetCode(slot)) << slot;
        }
    }
}

// A selection made on one page must survive a visit to another tab and back.
TEST_F(FormHotKeyTest, EachPageKeepsItsSelectionWhenTabsChange)
{
    run([&] {
        showTab(0);
        QTest::mouseClick(box(0, "checkbox_3"), Qt::LeftButton, {}, QPoint(4, 4));
        showTab(4);
        QTest::mouseClick(box(4, "checkbox_8"), Qt::LeftButton, {}, QPoint(4, 4));
        showTab(0);
        EXPECT_EQ(page(0)->SelectedCommand(), 3);
        EXPECT_TRUE(box(0, "checkbox_3")->isChecked());
        EXPECT_EQ(page(4)->SelectedCommand(), 59);
        EXPECT_EQ(keyBox(4)->GetVirtualKey(), 117);
    });
}

// Zero modifiers with code zero reads "Keine", and modifier value 3 alone reads "Strg + Umschalt".
TEST(HotKeyEditTest, DescribesCombinations)
{
    EXPECT_EQ(HotKeyEdit::Describe(0, 0), "Keine");
    EXPECT_EQ(HotKeyEdit::Describe(3, 0), "Strg + Umschalt");
    EXPECT_TRUE(HotKeyEdit::Describe(2, 'S').startsWith("Strg + ")) << HotKeyEdit::Describe(2, 'S').toStdString();
}

}  // namespace
