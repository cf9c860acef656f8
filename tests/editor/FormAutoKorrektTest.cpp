/*
 * Tests the autocorrect list editor. FormAutoKorrekt gets a WKorrekt list kept in a fresh
 * temporary folder, the settings and a proposed wrong word, and it runs modally through
 * driveModal. Meanwhile a lambda types into the two line edits, clicks the buttons and reads the
 * list view and the status bar. A MessageBoxHook records refusals and save errors without showing
 * a box. Results are checked on screen, in WKorrekt after the run, and in the list file that is
 * written when the dialog ends.
 */
#include "editor/FormAutoKorrekt.h"

#include "controls/WListViewEx.h"
#include "editor/WKorrekt.h"
#include "platform/widgets/MessageBoxHook.h"
#include "settings/WSettings.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormAutoKorrektTest : public ::testing::Test
{
protected:
    // Each test reads and writes its list in a fresh temporary folder, so the test starts with no
    // list file.
    FormAutoKorrektTest() { korrekt.SetFolder(dir.path()); }

    void addRules(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rules)
    {
        // ASSERT_TRUE inside a helper returns only from the helper when it fails; the calling test
        // carries on.
        for (const auto& [falsch, richtig] : rules)
            ASSERT_TRUE(korrekt.AddPair({WString(falsch), WString(richtig)}));
    }

    int run(const WString& proposal, const std::function<void()>& drive)
    {
        form.SetData(&korrekt, &settings, proposal);
        // The dialog result is returned so tests can check how the run ended; owner is the parent
        // window.
        return driveModal([this] { return form.Create(&owner); }, [&](QDialog*) { drive(); });
    }

    template <typename T>
    T* control(const char* name)
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* falsch() { return control<QLineEdit>("textb_falsch"); }
    QLineEdit* richtig() { return control<QLineEdit>("textb_richtig"); }
    WListViewEx* list() { return control<WListViewEx>("lv_1"); }
    QPushButton* addButton() { return control<QPushButton>("cb_add"); }
    QPushButton* deleteButton() { return control<QPushButton>("cb_del"); }
    QString status() { return control<QStatusBar>("statusb")->currentMessage(); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void type(const QString& wrong, const QString& right)
    {
        falsch()->setText(wrong);
        richtig()->setText(right);
    }
    QStringList rows()
    {
        QStringList texts;
        for (int row = 0; row < list()->GetItemCount(); ++row)
            texts << list()->GetItemText(row, 0) + "|" + list()->GetItemText(row, 1);
        return texts;
    }
    QString filePath() const { return QDir(dir.path()).filePath(QString::fromUtf16(WKorrekt::kFileName)); }

    QTemporaryDir dir;
    QWidget owner;
    WKorrekt korrekt;
    WSettings settings;
    FormAutoKorrekt form;
    // Records every message box the form asks for, so that tests can check its kind, title and
    // text.
    MessageBoxHook boxes;
};

TEST_F(FormAutoKorrektTest, AddsTheProposalInLowerCaseAndWritesTheFileWhenDone)
{
    // The proposal "Teh" comes up in the wrong-form box exactly as given, before any lower-casing.
    const int result = run(WString(u"Teh"), [&] {
        EXPECT_EQ(form.windowTitle(), "Autokorrekturliste editieren");
        EXPECT_EQ(falsch()->text(), "Teh");
        // Add stays disabled while the right-form box is empty, and Delete stays disabled while no
        // row is chosen.
        EXPECT_FALSE(addButton()->isEnabled());
        EXPECT_FALSE(deleteButton()->isEnabled());
        EXPECT_EQ(status(), "");
        // The status bar is converted from dialog units with the rest: it lies along the bottom.
        EXPECT_NEAR(control<QStatusBar>("statusb")->geometry().bottom() + 1, form.height(), 1);
        // Typing into the right-form box enables Add. The input "Teh" with "The " is stored as
        // "teh|the", lower-cased and without the trailing blank.
        QTest::keyClicks(richtig(), "The ");
        EXPECT_TRUE(addButton()->isEnabled());
        // Return in the right-form box adds the rule, just as the Add button does.
        QTest::keyClick(richtig(), Qt::Key_Return);
        EXPECT_EQ(rows(), QStringList{"teh|the"});
        // The count is shown with a leading blank, as " N Einträge.".
        EXPECT_EQ(status(), " 1 Einträge.");
        EXPECT_TRUE(falsch()->text().isEmpty());
        EXPECT_TRUE(richtig()->text().isEmpty());
        EXPECT_FALSE(addButton()->isEnabled());
        // After adding, both boxes are cleared, focus goes back to the wrong-form box and no row
        // is chosen, ready for the next rule.
        EXPECT_EQ(form.focusWidget(), falsch());
        EXPECT_EQ(list()->GetSelectedItem(), -1);
        click(control<QPushButton>("cb_cancel"));
    });
    // Fertig ends the run with 0 and still writes the list.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(boxes.asked().isEmpty());
    // The file holds the count "1", then the wrong and right forms, each ended by a NUL: '1' NUL
    // 't' 'e' 'h' NUL 't' 'h' 'e' NUL, which is 10 bytes.
    EXPECT_EQ(readFileBytes(filePath()), QByteArray("1\0teh\0the\0", 10));
}

TEST_F(FormAutoKorrektTest, RefusesARuleEqualInBothFormsAfterLowerCasing)
{
    addRules({{u"teh", u"the"}});
    run(WString(), [&] {
        // "Teh" and "The" lower-case to the stored "teh" and "the", so the rule counts as a
        // duplicate. Both boxes keep what was typed.
        type("Teh", "The");
        click(addButton());
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Information);
        EXPECT_EQ(boxes.lastTitle(), "Doppelter Eintrag.");
        EXPECT_EQ(boxes.lastText(), "Der Eintrag existiert bereits und wurde daher nicht hinzugefügt!");
        EXPECT_EQ(falsch()->text(), "Teh");
        EXPECT_EQ(richtig()->text(), "The");
        EXPECT_EQ(rows(), QStringList{"teh|the"});
    });
    EXPECT_EQ(korrekt.GetCount(), 1u);
}

TEST_F(FormAutoKorrektTest, RefusesBlankForms)
{
    struct Case {
        const char* wrong;
        const char* right;
    };
    run(WString(), [&] {
        // The four cases cover an empty or blanks-only form on either side.
        for (const Case& c : {Case{"", "the"}, Case{"teh", ""}, Case{"   ", "the"}, Case{"teh", "  "}}) {
            type(c.wrong, c.right);
            EXPECT_FALSE(addButton()->isEnabled()) << c.wrong << "|" << c.right;
            // Both Return and a click on the disabled button are tried; neither adds a rule, and
            // neither closes the form.
            QTest::keyClick(falsch(), Qt::Key_Return);
            click(addButton());
            EXPECT_TRUE(form.isVisible());
        }
    });
    EXPECT_EQ(korrekt.GetCount(), 0u);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(FormAutoKorrektTest, ListsSortedAndDeletesTheRuleOfTheChosenRow)
{
    addRules({{u"teh", u"the"}, {u"seperat*", u"separat"}, {u"teh", u"die"}});
    run(WString(), [&] {
        // Sorted by the first column alone: rows with the same wrong form keep the list's order.
        EXPECT_EQ(rows(), (QStringList{"seperat*|separat", "teh|the", "teh|die"}));
        EXPECT_EQ(status(), " 3 Einträge.");
        // Screen row 2 is "teh|die", which is also entry 2 of the list. The list order is seperat*
        // at 0 on screen but at 1 in WKorrekt.
        ASSERT_TRUE(list()->SelectItem(2));
        EXPECT_TRUE(deleteButton()->isEnabled());
        click(deleteButton());
        EXPECT_EQ(rows(), (QStringList{"seperat*|separat", "teh|the"}));
        EXPECT_FALSE(deleteButton()->isEnabled());
        EXPECT_EQ(status(), " 2 Einträge.");
        click(deleteButton());  // no row chosen: nothing goes
        EXPECT_EQ(list()->GetItemCount(), 2);
    });
    ASSERT_EQ(korrekt.GetCount(), 2u);
    // WKorrekt keeps the order in which rules were added, not the sorted screen order, so
    // "teh|the" is still first.
    EXPECT_EQ(korrekt.GetPair(0), (SKorrekt{WString(u"teh"), WString(u"the")}));
    EXPECT_EQ(korrekt.GetPair(1), (SKorrekt{WString(u"seperat*"), WString(u"separat")}));
}

TEST_F(FormAutoKorrektTest, EveryWayOfEndingWritesTheListAndAnEmptiedListRemovesTheFile)
{
    struct Case {
        const char* name;
        std::function<void(FormAutoKorrekt&)> end;
    };
    const Case cases[] = {
        {"Fertig",
         [](FormAutoKorrekt& f) { QTest::mouseClick(f.findChild<QPushButton*>("cb_cancel"), Qt::LeftButton); }},
        {"Escape", [](FormAutoKorrekt& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"close box", [](FormAutoKorrekt& f) { f.close(); }},
    };
    for (const Case& c : cases) {
        // Each pass adds and saves one rule, so a file exists before the dialog opens; deleting
        // that rule then empties the list.
        addRules({{u"teh", u"the"}});
        ASSERT_TRUE(korrekt.SavePairs());
        const int result = run(WString(), [&] {
            ASSERT_TRUE(list()->SelectItem(0));
            click(deleteButton());
            EXPECT_EQ(list()->GetItemCount(), 0);
            c.end(form);
            EXPECT_FALSE(form.isVisible()) << c.name;
        });
        EXPECT_EQ(result, 0) << c.name;
        // A list that has been emptied leaves no file behind, even though one was saved before the
        // run.
        EXPECT_FALSE(QFileInfo::exists(filePath())) << c.name;
    }
}

TEST_F(FormAutoKorrektTest, AListThatCannotBeWrittenIsReported)
{
    // A plain file stands where the folder should be, so the list cannot be written below it.
    const QString blocker = QDir(dir.path()).filePath("kein-ordner");
    writeFileBytes(blocker, "x");
    korrekt.SetFolder(blocker);
    run(WString(), [&] {
        type("teh", "the");
        click(addButton());
        click(control<QPushButton>("cb_cancel"));
    });
    // The error box appears once, when the run ends, because that is when the list is written.
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Error);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Speichern!");
    EXPECT_TRUE(
        boxes.lastText().startsWith("Die Datei \"" + korrekt.GetFilePath() + "\" konnte nicht gespeichert werden"))
        << boxes.lastText().toStdString();
    EXPECT_EQ(korrekt.GetCount(), 1u);  // the rule acts for this run
}

}  // namespace
