/*
 * Tests the quick author picker. FormAutor gets a WDaten card index and a preselected row, and
 * lists each distinct author of the entries once, sorted. A search box selects by prefix, and the
 * chosen author is shown in the rtb_autor preview. OK or a double click fills author and listIndex
 * and saves the window placement to the settings file. Each test runs the form modally through
 * driveModal.
 */
#include "editor/FormAutor.h"

#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "platform/IniFile.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/DoubleClick.h"
#include "support/ListTexts.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormAutorTest : public ::testing::Test
{
protected:
    // The placement is written to a settings file inside the temporary folder.
    FormAutorTest() { form.SetSettingsFile(settingsFile); }

    void addAuthors(std::initializer_list<const char16_t*> authors)
    {
        for (const char16_t* author : authors) {
            SDaten entry;
            entry[SDaten::Text] = WString(u"Text");
            entry[SDaten::Author] = WString(author);
            cardIndex.AppendEntry(entry);
        }
    }
    int run(int row, const std::function<void()>& drive)
    {
        // The row counts in the sorted author list; -1 preselects nothing.
        form.SetData(&cardIndex, row);
        return driveModal([this] { return form.Create(&owner); }, [&](QDialog*) { drive(); });
    }
    QListWidget* list() { return form.findChild<QListWidget*>("lb_autor"); }
    QLineEdit* search() { return form.findChild<QLineEdit*>("textb_1"); }
    QString preview() { return form.findChild<ExtendedRTB*>("rtb_autor")->toPlainText(); }
    QStringList rows() { return listTexts(list()); }
    QString selected() { return selectedText(list()); }
    void ok() { QTest::mouseClick(form.findChild<QPushButton*>("cb_ok"), Qt::LeftButton); }

    QTemporaryDir dir;
    const QString settingsFile = QDir(dir.path()).filePath("notizenhorst.ini");
    QWidget owner;
    WDaten cardIndex;
    FormAutor form;
    MessageBoxHook boxes;
};

TEST_F(FormAutorTest, ListsEveryAuthorOnceSortedAsTheFirstEntrySpellsIt)
{
    // Seven entries give three rows. The empty author is dropped, and each case variant of
    // "müller, Hans" and of "Zeitung" collapses to the spelling met first. Sorting ignores case,
    // which gives "Abel", "müller, Hans", "Zeitung".
    addAuthors({u"müller, Hans", u"", u"Zeitung", u"MÜLLER, HANS", u"Abel", u"Müller, hans", u"zeitung"});
    run(-1, [&] {
        EXPECT_EQ(form.windowTitle(), "Schnelleingabe für Autor/Quelle");
        EXPECT_EQ(rows(), (QStringList{"Abel", "müller, Hans", "Zeitung"}));
        EXPECT_EQ(selected(), "");
        EXPECT_EQ(preview(), "");
        form.close();
    });
    // Closing with the close box leaves the result at 0.
    EXPECT_EQ(form.GetResult(), 0);
}

TEST_F(FormAutorTest, TypingSelectsTheFirstAuthorBeginningWithTheTextInAnyCase)
{
    addAuthors({u"Goethe", u"Grass", u"Gryphius", u"Brecht"});
    run(-1, [&] {
        struct Step {
            const char* typed;
            const char* selected;
        };
        for (const Step& s :
             {Step{"g", "Goethe"}, Step{"GR", "Grass"}, Step{"gry", "Gryphius"}, Step{"x", ""}, Step{"b", "Brecht"}}) {
            search()->setText(s.typed);
            EXPECT_EQ(selected(), s.selected) << s.typed;
            EXPECT_EQ(preview(), s.selected) << s.typed;
        }
        form.close();
    });
}

TEST_F(FormAutorTest, AcceptingHandsBackTheAuthorAndItsRow)
{
    // Sorted, the list is Kafka, Mann, Zweig, so row 0 is the author that spans two lines.
    addAuthors({u"Zweig", u"Kafka\r\nDer Proceß", u"Mann"});
    const int result = run(-1, [&] {
        list()->setCurrentRow(0);
        // The preview shows a single line break, while the author that is handed back keeps the
        // "\r\n" of the entry.
        EXPECT_EQ(preview(), "Kafka\nDer Proceß");
        ok();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.author, QString("Kafka\r\nDer Proceß"));
    EXPECT_EQ(form.listIndex, 0);
    EXPECT_TRUE(boxes.asked().isEmpty());
    // Accepting writes the window coordinates under FastAutorKoordinaten.
    EXPECT_FALSE(IniFile::read(settingsFile, u"FastAutorKoordinaten", u"Koordinaten", QString()).isEmpty());

    // A double click accepts too; the remembered row comes preselected.
    const int again = run(form.listIndex + 2, [&] {
        // The previous listIndex 0 plus 2 preselects row 2 of Kafka, Mann, Zweig, which is
        // "Zweig". Double-clicking row 1 then hands back "Mann" with listIndex 1.
        EXPECT_EQ(selected(), "Zweig");
        EXPECT_EQ(preview(), "Zweig");
        doubleClickIndex(list(), list()->model()->index(1, 0));
    });
    EXPECT_EQ(again, 1);
    EXPECT_EQ(form.author, QString("Mann"));
    EXPECT_EQ(form.listIndex, 1);
}

TEST_F(FormAutorTest, AcceptingWithoutAnAuthorIsRefusedAndTheWindowStays)
{
    struct Case {
        const char* name;
        std::initializer_list<const char16_t*> authors;
        int row;
    };
    // The last case passes row 1 for a list with one author, so that row lies beyond the list.
    for (const Case& c : {Case{"no authors", {}, -1}, Case{"nothing chosen", {u"Abel"}, -1},
                          Case{"row beyond the list", {u"Abel"}, 1}}) {
        // The index and the recorded boxes are cleared first, so each case starts from nothing and
        // counts its own box.
        cardIndex.ClearData();
        addAuthors(c.authors);
        boxes.clear();
        const int result = run(c.row, [&] {
            ok();
            ASSERT_EQ(boxes.asked().size(), 1) << c.name;
            EXPECT_EQ(boxes.lastTitle(), "Fehler.");
            EXPECT_EQ(boxes.lastText(), "Es wurde kein Autor bzw. keine Quelle ausgewählt!");
            // A refusal keeps the window open, so only the close box ends the run, with result 0.
            EXPECT_TRUE(form.isVisible()) << c.name;
            form.close();
        });
        EXPECT_EQ(result, 0) << c.name;
    }
}

}  // namespace
