/*
 * Tests the foreign word list. FormFremdwort is created modeless over a WFremd list kept in a
 * temporary folder, with a shown owner as its parent. Typing selects the first word with that
 * beginning, and textb_2 shows its meaning. Return or a double click shows the numbered meanings
 * in a message box. Toolbar actions 100 and 102 open the FormEditFWort editor, while 104 and popup
 * action 10003 delete the chosen word. Closing with the close box writes the list file and the
 * placement, while Escape writes only the placement.
 */
#include "editor/FormFremdwort.h"

#include "editor/FormEditFWort.h"
#include "editor/WFremd.h"
#include "platform/IniFile.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/DoubleClick.h"
#include "support/FileBytes.h"
#include "support/ListTexts.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class FormFremdwortTest : public ::testing::Test
{
protected:
    FormFremdwortTest()
    {
        fremd.SetFolder(dir.path());
        form.SetSettingsFile(settingsFile);
        owner.show();
    }
    // Hides a form that a test left open, before the fixture is destroyed.
    ~FormFremdwortTest() override { form.hide(); }

    void open(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
    {
        for (const auto& [word, meaning] : pairs)
            fremd.AddPair({WString(word), WString(meaning)});
        form.SetData(&fremd);
        ASSERT_TRUE(form.Create(&owner));
    }
    QListWidget* list() { return form.findChild<QListWidget*>("lb_1"); }
    QLineEdit* search() { return form.findChild<QLineEdit*>("textb_1"); }
    QString meaning() { return form.findChild<QLineEdit*>("textb_2")->text(); }
    QStringList rows() { return listTexts(list()); }
    QString selected() { return selectedText(list()); }
    // Both actions, 102 and 104, must be enabled; when only one is, both buttonsOn and buttonsOff
    // are false.
    bool buttonsOn() { return form.ToolButtonAction(102)->isEnabled() && form.ToolButtonAction(104)->isEnabled(); }
    bool buttonsOff() { return !form.ToolButtonAction(102)->isEnabled() && !form.ToolButtonAction(104)->isEnabled(); }
    void choose(int row) { list()->setCurrentRow(row); }
    // Runs a command that opens the word editor, typing into it and confirming.
    void runEditor(int id, const QString& word, const QString& meaning, bool confirm = true)
    {
        // The handler is registered before the trigger, because the trigger blocks in the modal
        // editor until it closes. It records the caption and the prefilled fields before it
        // overwrites them.
        whenModal([&](QDialog* dialog) {
            editorCaption = dialog->windowTitle();
            editorShowed = dialog->findChild<QLineEdit*>("textb_f")->text() + "|"
                           + dialog->findChild<QLineEdit*>("textb_d")->text();
            dialog->findChild<QLineEdit*>("textb_f")->setText(word);
            dialog->findChild<QLineEdit*>("textb_d")->setText(meaning);
            QTest::mouseClick(dialog->findChild<QPushButton*>(confirm ? "cb_ok" : "cb_cancel"), Qt::LeftButton);
        });
        form.ToolButtonAction(id)->trigger();
    }
    QString filePath() const { return QDir(dir.path()).filePath(QString::fromUtf16(WFremd::kFileName)); }

    QTemporaryDir dir;
    const QString settingsFile = QDir(dir.path()).filePath("notizenhorst.ini");
    QWidget owner;
    WFremd fremd;
    FormFremdwort form;
    MessageBoxHook boxes;
    QString editorCaption;
    QString editorShowed;
};

TEST_F(FormFremdwortTest, TypingSelectsTheFirstWordWithThatBeginningAndShowsItsMeaning)
{
    // Rows are sorted regardless of case.
    open({{u"Ambiente", u"Umgebung; Atmosphäre"}, {u"ambivalent", u"zwiespältig"}, {u"Bonmot", u"Witz"}});
    EXPECT_TRUE(form.isOpen);
    EXPECT_EQ(form.windowTitle(), "Fremdwortliste");
    EXPECT_EQ(rows(), (QStringList{"Ambiente", "ambivalent", "Bonmot"}));
    EXPECT_TRUE(buttonsOff());
    struct Step {
        const char* typed;
        const char* selected;
        const char* meaning;
    };
    // "AMBIV" finds "ambivalent" in any case; "bx" finds nothing, which clears the selection and
    // the meaning and turns both buttons off; "am" goes back to the first match, "Ambiente".
    for (const Step& s : {Step{"AMBIV", "ambivalent", "zwiespältig"}, Step{"b", "Bonmot", "Witz"}, Step{"bx", "", ""},
                          Step{"am", "Ambiente", "Umgebung; Atmosphäre"}}) {
        search()->setText(s.typed);
        EXPECT_EQ(selected(), s.selected) << s.typed;
        EXPECT_EQ(meaning(), QString::fromUtf8(s.meaning)) << s.typed;
        EXPECT_EQ(buttonsOn(), *s.selected != 0) << s.typed;
        EXPECT_EQ(buttonsOff(), *s.selected == 0) << s.typed;
    }
    // A row picked by the user shows its meaning after a blank, whereas a row reached by typing
    // shows it without one.
    choose(2);  // the user's choice shows the meaning after a blank
    EXPECT_EQ(meaning(), " Witz");
}

TEST_F(FormFremdwortTest, EnterAndDoubleClickShowTheMeaningsNumberedAsPlainText)
{
    // Text that looks like markup stays plain, both in the title and in the meanings.
    open({{u"a<b>", u"eins; zwei ;drei"}, {u"solo", u"<i>nur</i> eins"}});
    struct Case {
        int row;
        const char* title;
        const char* text;
    };
    // Meanings are split at ';' and trimmed, then numbered as "N.) " with a blank line after each:
    // "eins; zwei ;drei" becomes "1.) eins\r\n\r\n2.) zwei\r\n\r\n3.) drei\r\n\r\n". A meaning
    // without ';' is shown as it stands.
    for (const Case& c :
         {Case{0, "a<b>", "1.) eins\r\n\r\n2.) zwei\r\n\r\n3.) drei\r\n\r\n"}, Case{1, "solo", "<i>nur</i> eins"}}) {
        choose(c.row);
        boxes.clear();
        QTest::keyClick(list(), Qt::Key_Return);
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.lastTitle(), c.title);
        EXPECT_EQ(boxes.lastText(), c.text);
        // The double click shows the same box again, so two boxes have now been recorded.
        doubleClickIndex(list(), list()->model()->index(c.row, 0));
        EXPECT_EQ(boxes.asked().size(), 2);
        EXPECT_EQ(boxes.lastText(), c.text);
    }
    search()->setText("zzz");
    boxes.clear();
    QTest::keyClick(search(), Qt::Key_Return);  // nothing selected: nothing to show
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(FormFremdwortTest, NewWordsAreAddedUnlessTheListHasThemExactly)
{
    open({{u"Bonmot", u"Witz"}});
    runEditor(100, "bonmot", "Witzwort");  // another case is another word
    EXPECT_EQ(editorCaption, "Neues Fremdwort eingeben.");
    EXPECT_EQ(editorShowed, "|");
    EXPECT_EQ(rows(), (QStringList{"Bonmot", "bonmot"}));  // case aside, the older first
    EXPECT_EQ(selected(), "");
    EXPECT_TRUE(boxes.asked().isEmpty());

    // Only an exact duplicate is refused; the existing "Bonmot" is then selected, and its meaning
    // box stays empty.
    runEditor(100, "Bonmot", "anders");
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Doppelte Eingabe.");
    EXPECT_EQ(boxes.lastText(), "Das eingegebene Fremdwort existiert bereits in der Liste!");
    EXPECT_EQ(selected(), "Bonmot");
    EXPECT_EQ(meaning(), "");
    ASSERT_EQ(fremd.GetCount(), 2);
    // The pair added first under the other case keeps its own meaning at index 1.
    EXPECT_EQ(fremd.GetPair(1), (SFremd{WString(u"bonmot"), WString(u"Witzwort")}));
}

TEST_F(FormFremdwortTest, TheWordEditorRefusesAnEmptyWordOrMeaningButTakesBlanks)
{
    open({});
    struct Case {
        const char* word;
        const char* meaning;
        bool refused;
    };
    for (const Case& c : {Case{"", "x", true}, Case{"x", "", true}, Case{" ", " ", false}}) {
        boxes.clear();
        // The word editor is driven directly here and not through a toolbar action.
        FormEditFWort& editor = form.WordEditor();
        editor.SetData(false, WString(), WString());
        const int result = driveModal([&] { return editor.Create(&form); },
                                      [&](QDialog* dialog) {
                                          dialog->findChild<QLineEdit*>("textb_f")->setText(c.word);
                                          dialog->findChild<QLineEdit*>("textb_d")->setText(c.meaning);
                                          QTest::keyClick(dialog->findChild<QLineEdit*>("textb_d"), Qt::Key_Return);
                                          EXPECT_EQ(dialog->isVisible(), c.refused);
                                      });
        // A refused input leaves the editor open and the run ends with -1; an accepted input
        // closes it with 1.
        EXPECT_EQ(result, c.refused ? -1 : 1);
        EXPECT_EQ(boxes.asked().size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(boxes.lastTitle(), "Fehler.");
            EXPECT_EQ(boxes.lastText(), "Die Eingabe ist fehlerhaft!");
        } else {
            // Blanks-only input is taken as it stands, without trimming.
            EXPECT_EQ(editor.fremdwort, QString(" "));
        }
    }
}

TEST_F(FormFremdwortTest, ChangingAndDeletingWorkOnTheChosenWord)
{
    open({{u"Ambiente", u"Umgebung"}, {u"Bonmot", u"Witz"}, {u"Chuzpe", u"Frechheit"}});
    choose(1);
    runEditor(102, "Ambiente", "treffendes Wort");  // a word another pair has is accepted
    EXPECT_EQ(editorCaption, "Eintrag ändern.");
    EXPECT_EQ(editorShowed, "Bonmot|Witz");
    // The changed row takes the new word in place, so "Ambiente" now appears twice.
    EXPECT_EQ(rows(), (QStringList{"Ambiente", "Ambiente", "Chuzpe"}));
    EXPECT_EQ(fremd.GetPair(1), (SFremd{WString(u"Ambiente"), WString(u"treffendes Wort")}));

    choose(2);
    // Cancelling the editor leaves the chosen pair as it was.
    runEditor(102, "nie", "nie", false);
    EXPECT_EQ(fremd.GetPair(2).fremdwort, QString("Chuzpe"));
    // Deleting row 2 removes "Chuzpe" and clears the choice, which turns both buttons off; the
    // second delete then finds no row.
    form.ToolButtonAction(104)->trigger();
    EXPECT_EQ(rows(), (QStringList{"Ambiente", "Ambiente"}));
    EXPECT_TRUE(buttonsOff());
    form.ToolButtonAction(104)->trigger();  // nothing chosen: nothing goes
    EXPECT_EQ(fremd.GetCount(), 2);
}

TEST_F(FormFremdwortTest, TheContextMenuOffersChangeAndDeleteOnlyForAChosenWord)
{
    open({{u"Bonmot", u"Witz"}});
    for (bool chosen : {false, true}) {
        if (chosen)
            choose(0);
        emit list()->customContextMenuRequested(QPoint(2, 2));
        // The menu is hidden again at once; only the enabled state of its actions after the
        // request is checked.
        form.PopupMenu()->hide();
        EXPECT_TRUE(form.PopupAction(10000)->isEnabled());
        EXPECT_EQ(form.PopupAction(10002)->isEnabled(), chosen);
        EXPECT_EQ(form.PopupAction(10003)->isEnabled(), chosen);
    }
    // Popup action 10003 deletes the chosen word, as toolbar action 104 does.
    form.PopupAction(10003)->trigger();
    EXPECT_EQ(fremd.GetCount(), 0);
}

TEST_F(FormFremdwortTest, TheCloseBoxWritesTheListAndEscapeDoesNot)
{
    open({{u"Bonmot", u"Witz"}});
    // Escape hides the form and clears isOpen, and it saves the placement without writing the
    // list.
    QTest::keyClick(search(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isOpen);
    EXPECT_FALSE(QFileInfo::exists(filePath()));
    EXPECT_FALSE(IniFile::read(settingsFile, u"FremdlisteKoordinaten", u"Koordinaten", QString()).isEmpty());

    // The same form object can be created again after it has closed.
    ASSERT_TRUE(form.Create(&owner));
    EXPECT_TRUE(form.isOpen);
    form.close();
    EXPECT_FALSE(form.isOpen);
    // The file holds the count "1", then the word and the meaning, each ended by a NUL: 1 + 1 + 6
    // + 1 + 4 + 1 = 14 bytes.
    EXPECT_EQ(readFileBytes(filePath()), QByteArray("1\0Bonmot\0Witz\0", 14));
    // The form was never maximised, so the saved flag is "0".
    EXPECT_EQ(IniFile::read(settingsFile, u"FremdlisteKoordinaten", u"Maximized", QString()), "0");

    // An emptied list removes the file.
    ASSERT_TRUE(form.Create(&owner));
    choose(0);
    // Deleting the only word and then closing removes the file that the earlier close wrote.
    form.PopupAction(10003)->trigger();
    form.close();
    EXPECT_FALSE(QFileInfo::exists(filePath()));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

}  // namespace
