/*
 * Tests for the link dialog and the attachment editor, run against a temporary folder that holds
 * "daten/Bilder" and "programm". Each test loads one entry's attachment field, opens the dialog
 * through run(), and lets a callback read its widgets and press its buttons while it is modal. The
 * dialog's result and the form's linksText and modified flags are checked afterwards.
 * MessageBoxHook stands in for message boxes: tests queue its answers and read back the last title
 * and text. OpenedUrls records what would be handed to the desktop and reports success or failure
 * as the case asks.
 */
#include "editor/FormLink.h"
#include "editor/FormEditLink.h"

#include "data/WDaten.h"
#include "platform/IniFile.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/ModalDriver.h"
#include "support/OpenedUrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Answer = MessageBox::Answer;

class FormLinkTest : public ::testing::Test
{
protected:
    // Both folders must exist before any test, so that relative paths such as "../programm/c.txt"
    // and "Bilder/..." resolve. SetPlaces receives the settings file, where the first test later
    // finds the dialog's saved "Koordinaten", and the program folder, which serves as the base
    // when an entry gives none.
    FormLinkTest()
    {
        QDir(dir.path()).mkpath("daten/Bilder");
        QDir(dir.path()).mkpath("programm");
        form.SetPlaces(path("notizenhorst.ini"), path("programm"));
    }

    // Joins a name onto the temporary folder, giving the absolute paths the expectations compare
    // against.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Creates an empty file and then sets its permissions; the opening cases use an
    // owner-executable script. A failed ASSERT here only leaves this helper, as googletest's
    // ASSERT returns from the current function.
    void touch(const QString& name, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }
    // One entry with these attachments, the dialog on it with the data folder as its base.
    void setAttachments(const QString& field)
    {
        // SetData takes index 0, so the data must be empty beforehand or the dialog would see an
        // older entry; the table-driven test calls ClearData before each case for that reason.
        SDaten entry;
        entry[SDaten::Attachments] = field;
        data.AppendEntry(entry);
        form.SetData(&data, 0, path("daten"));
    }
    // The list is found by its object name "lb_1", so renaming the widget breaks every helper
    // built on this one.
    QListWidget* list(QDialog* dialog) const { return dialog->findChild<QListWidget*>("lb_1"); }
    // Collects the row texts in display order, which is how the tests check the sorting.
    QStringList rows(QDialog* dialog) const
    {
        QStringList texts;
        for (int row = 0; row < list(dialog)->count(); ++row)
            texts.append(list(dialog)->item(row)->text());
        return texts;
    }
    // Presses a button by object name; the tests use "cb_1" to end with result 1 and "cb_2" to
    // cancel with 0.
    void click(QDialog* dialog, const char* button) const { dialog->findChild<QPushButton*>(button)->click(); }
    // Exactly one row must match the text, so a duplicate or missing item stops the helper with a
    // message naming it.
    void select(QDialog* dialog, const QString& item) const
    {
        const QList<QListWidgetItem*> found = list(dialog)->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        found.first()->setSelected(true);
    }
    // Runs the attachment editor from `command`, typing `text` and ending with `button`.
    void runEditor(int command, const QString& text, const char* button = "cb_1")
    {
        whenModal([text, button](QDialog* editor) {
            editor->findChild<QLineEdit*>("textb_1")->setText(text);
            editor->findChild<QPushButton*>(button)->click();
        });
        form.ToolButton(command)->trigger();
    }
    // Sends a drag-enter and then a drop carrying the files as local URLs. The enter event has to
    // be accepted, as a real drag would need, before the drop is sent.
    void drop(QDialog* dialog, const QStringList& files) const
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog, &enter);
        EXPECT_TRUE(enter.isAccepted()) << "the dialog takes dropped files";
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog, &event);
    }
    // driveModal creates the dialog with form.Create and runs `drive` while it is shown. It
    // returns the dialog's result: 1 after "cb_1" and 0 after "cb_2" in these tests.
    int run(const std::function<void(QDialog*)>& drive)
    {
        return driveModal([this] { return form.Create(nullptr); }, drive);
    }

    // dir is declared first, so it exists before the constructor body creates folders in it.
    QTemporaryDir dir;
    WDaten data;
    FormLink form;
    MessageBoxHook boxes;
};

// The field holds an empty item, which is dropped, and a quoted item whose ";" belongs to the
// name. The items come back sorted, and only "x;y.txt" is quoted again on joining. The checkbox
// starts ticked, Edit is disabled while nothing is selected, and closing the dialog stores its
// coordinates in the settings file.
TEST_F(FormLinkTest, ListsTheItemsSortedAndGivesThemBackJoined)
{
    setAttachments("zeta.txt;;\"x;y.txt\";a.txt");
    QStringList shown;
    EXPECT_EQ(run([&](QDialog* dialog) {
                  shown = rows(dialog);
                  EXPECT_EQ(dialog->windowTitle(), "Verknüpfung(en)");
                  EXPECT_TRUE(dialog->findChild<QCheckBox*>("checkbox_1")->isChecked());
                  EXPECT_FALSE(form.ToolButton(FormLink::kEditButton)->isEnabled());
                  click(dialog, "cb_1");
              }),
              1);
    EXPECT_EQ(shown, QStringList({"a.txt", "x;y.txt", "zeta.txt"}));
    EXPECT_EQ(form.linksText, "a.txt;\"x;y.txt\";zeta.txt");
    EXPECT_FALSE(form.modified);
    EXPECT_FALSE(IniFile::read(path("notizenhorst.ini"), u"EinstellungenFormLink", u"Koordinaten", {}).isEmpty());
}

// An empty field yields no rows and, after OK, an empty linksText; the second run checks that
// cancelling returns 0.
TEST_F(FormLinkTest, AnEmptyFieldGivesAnEmptyListAndCancelGivesZero)
{
    setAttachments("");
    EXPECT_EQ(run([&](QDialog* dialog) {
                  EXPECT_EQ(list(dialog)->count(), 0);
                  click(dialog, "cb_1");
              }),
              1);
    EXPECT_EQ(form.linksText, "");
    EXPECT_EQ(run([&](QDialog* dialog) { click(dialog, "cb_2"); }), 0);
}

// With the box ticked, dropped files are made relative to the data folder: "Bilder/b.jpg" below it
// and "../programm/c.txt" beside it. The order also shows that sorting ignores case, since "a.txt"
// precedes "Bilder/b.jpg" although "B" comes before "a" in character order.
TEST_F(FormLinkTest, DroppedFilesBecomeItemsRelativeToTheDataFolderWhenTicked)
{
    setAttachments("a.txt");
    const QStringList files = {path("daten/Bilder/b.jpg"), path("programm/c.txt")};
    QStringList relative;
    QStringList absolute;
    run([&](QDialog* dialog) {
        drop(dialog, files);
        relative = rows(dialog);
        click(dialog, "cb_1");
    });
    EXPECT_EQ(relative, QStringList({"../programm/c.txt", "a.txt", "Bilder/b.jpg"}));
    EXPECT_TRUE(form.modified);
    EXPECT_EQ(form.linksText, "../programm/c.txt;a.txt;Bilder/b.jpg");

    // Unticking the box keeps dropped paths absolute, so both full paths appear among the rows.
    run([&](QDialog* dialog) {
        dialog->findChild<QCheckBox*>("checkbox_1")->setChecked(false);
        drop(dialog, files);
        absolute = rows(dialog);
    });
    EXPECT_TRUE(absolute.contains(files[0]));
    EXPECT_TRUE(absolute.contains(files[1]));
}

// New turns an absolute path below the data folder into "Bilder/neu.jpg", and cancelling the
// editor adds nothing. Edit opens with the selected text and replaces "c.txt" with "a.txt", which
// re-sorts to the top. Delete from the popup removes the selected row.
TEST_F(FormLinkTest, NewChangeAndDeleteGoThroughTheAttachmentEditor)
{
    setAttachments("b.txt;c.txt");
    QStringList afterNew, afterEdit, afterDelete;
    QString editCaption;
    run([&](QDialog* dialog) {
        runEditor(FormLink::kNewButton, path("daten/Bilder/neu.jpg"));
        afterNew = rows(dialog);
        runEditor(FormLink::kNewButton, "verworfen", "cb_2");  // "&Abbruch" adds nothing
        select(dialog, "c.txt");
        EXPECT_TRUE(form.ToolButton(FormLink::kEditButton)->isEnabled());
        whenModal([&](QDialog* editor) {
            editCaption = editor->windowTitle();
            EXPECT_EQ(editor->findChild<QLineEdit*>("textb_1")->text(), "c.txt");
            editor->findChild<QLineEdit*>("textb_1")->setText("a.txt");
            editor->findChild<QPushButton*>("cb_1")->click();
        });
        form.ToolButton(FormLink::kEditButton)->trigger();
        afterEdit = rows(dialog);
        select(dialog, "b.txt");
        form.PopupItem(FormLink::kDeleteItem)->trigger();
        afterDelete = rows(dialog);
        click(dialog, "cb_1");
    });
    EXPECT_EQ(afterNew, QStringList({"b.txt", "Bilder/neu.jpg", "c.txt"}));
    EXPECT_EQ(editCaption, "Eintrag ändern.");
    EXPECT_EQ(afterEdit, QStringList({"a.txt", "b.txt", "Bilder/neu.jpg"}));
    EXPECT_EQ(afterDelete, QStringList({"a.txt", "Bilder/neu.jpg"}));
    EXPECT_TRUE(form.modified);
    EXPECT_EQ(form.linksText, "a.txt;Bilder/neu.jpg");
}

// Each item is wrapped in quotes so that its text stays one item. An empty base falls back to the
// program folder. The URL is encoded with spaces as %20, the scheme is lower-cased, and a
// backslash counts as a separator. A scheme that is not at the start makes the item a file path. A
// program or launcher needs a confirmation, which stays at No when no answer is queued.
TEST_F(FormLinkTest, ItemsOpenThroughTheDesktopOrAreReported)
{
    touch("daten/Bilder/a.jpg");
    touch("programm/p.txt");
    touch("daten/start.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    touch("daten/app.desktop");
    const QString missing = path("daten/fehlt.txt");
    const struct {
        const char* name;
        QString item;
        QString base;
        QList<Answer> answers;
        bool accepted;
        QString opened;   // empty: nothing handed to the desktop
        QString message;  // the box's text, empty: none
    } cases[] = {
        {"a web address", "http://example.org/a b", path("daten"), {}, true, "http://example.org/a%20b", ""},
        {"mail in capitals", "MAILTO:a@b.de", path("daten"), {}, true, "mailto:a@b.de", ""},
        {"a relative file below the data folder",
         "Bilder\\a.jpg",
         path("daten"),
         {},
         true,
         QUrl::fromLocalFile(path("daten/Bilder/a.jpg")).toString(),
         ""},
        {"without a base: the program's folder",
         "p.txt",
         "",
         {},
         true,
         QUrl::fromLocalFile(path("programm/p.txt")).toString(),
         ""},
        {"a scheme further on is a file",
         "Bilder/http://x",
         path("daten"),
         {},
         true,
         "",
         "Die Datei scheint unter dieser Pfadangabe (" + path("daten") + "/Bilder/http://x) nicht mehr zu existieren."},
        {"a missing file",
         missing,
         path("daten"),
         {},
         true,
         "",
         "Die Datei scheint unter dieser Pfadangabe (" + missing + ") nicht mehr zu existieren."},
        {"outlook has no handler",
         "outlook:Posteingang",
         path("daten"),
         {},
         true,
         "",
         "Für Verknüpfungen mit \"outlook:\" gibt es auf diesem System kein Programm. Die Verknüpfung "
         "(outlook:Posteingang) kann nicht geöffnet werden."},
        {"a program, declined",
         "start.sh",
         path("daten"),
         {Answer::No},
         true,
         "",
         "Die Datei (" + path("daten")
             + "/start.sh) ist ein Programm oder startet eines. Soll sie wirklich geöffnet "
               "werden?"},
        {"a program, confirmed",
         "start.sh",
         path("daten"),
         {Answer::Yes},
         true,
         QUrl::fromLocalFile(path("daten/start.sh")).toString(),
         "Die Datei (" + path("daten")
             + "/start.sh) ist ein Programm oder startet eines. Soll sie wirklich geöffnet "
               "werden?"},
        {"a desktop launcher asks by default No",
         "app.desktop",
         path("daten"),
         {},
         true,
         "",
         "Die Datei (" + path("daten")
             + "/app.desktop) ist ein Programm oder startet eines. Soll sie wirklich "
               "geöffnet werden?"},
        {"no program takes the file",
         "Bilder/a.jpg",
         path("daten"),
         {},
         false,
         QUrl::fromLocalFile(path("daten/Bilder/a.jpg")).toString(),
         "Die Datei (" + path("daten")
             + "/Bilder/a.jpg) konnte nicht geöffnet werden. Es ist kein Programm dafür "
               "eingerichtet."},
        {"no program takes the address",
         "https://example.org",
         path("daten"),
         {},
         false,
         "https://example.org",
         "Die Verknüpfung (https://example.org) konnte nicht geöffnet werden."},
    };
    // SCOPED_TRACE names the case in every failure inside the loop, and boxes.clear() keeps a
    // previous case's text from satisfying this one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.ClearData();
        setAttachments("\"" + c.item + "\"");
        form.SetData(&data, 0, c.base);
        OpenedUrls opened(c.accepted);
        boxes.clear();
        for (Answer answer : c.answers)
            boxes.queue(answer);
        run([&](QDialog* dialog) {
            list(dialog)->item(0)->setSelected(true);
            // Enter on a selected row opens it; the following check proves the dialog stays open.
            QTest::keyClick(list(dialog), Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << "Enter opens, it does not end the dialog";
            click(dialog, "cb_1");
        });
        // Compares the first URL handed over, in fully encoded form, or an empty string when
        // nothing was opened.
        EXPECT_EQ(opened.urls.isEmpty() ? QString() : opened.urls.first().toString(QUrl::FullyEncoded), c.opened);
        EXPECT_EQ(boxes.lastText(), c.message);
        if (!c.message.isEmpty()) {
            // Questions ending in "werden?" carry the title "Verknüpfung öffnen"; every other
            // message is an error titled "Fehler.".
            EXPECT_EQ(boxes.lastTitle(), c.message.endsWith("werden?") ? "Verknüpfung öffnen" : "Fehler.");
        }
        EXPECT_FALSE(form.modified) << "opening changes nothing";
    }
}

// The file chooser is replaced by a lambda that records its start folder and returns a fixed file.
// An empty link gives the caption "Neuer Eintrag.". "cb_3" browses, starting in the base folder
// and filling the text box. After a cancel the editor still keeps the chosen file's folder, with a
// trailing slash.
TEST_F(FormLinkTest, AttachmentEditorCaptionsAndBrowsing)
{
    FormEditLink editor;
    QString chosenStart;
    editor.SetFileChooser([&](const QString& folder) {
        chosenStart = folder;
        return path("daten/Bilder/a.jpg");
    });
    editor.SetData(WString(), path("daten"));
    QString caption;
    EXPECT_EQ(driveModal([&] { return editor.Create(nullptr); },
                         [&](QDialog* dialog) {
                             caption = dialog->windowTitle();
                             dialog->findChild<QPushButton*>("cb_1")->click();
                         }),
              1);
    EXPECT_EQ(caption, "Neuer Eintrag.");
    EXPECT_EQ(editor.linkText, "");

    EXPECT_EQ(driveModal([&] { return editor.Create(nullptr); },
                         [&](QDialog* dialog) {
                             dialog->findChild<QPushButton*>("cb_3")->click();
                             EXPECT_EQ(dialog->findChild<QLineEdit*>("textb_1")->text(), path("daten/Bilder/a.jpg"));
                             dialog->findChild<QPushButton*>("cb_2")->click();
                         }),
              0);
    EXPECT_EQ(chosenStart, path("daten"));
    EXPECT_EQ(editor.folder, path("daten/Bilder") + "/") << "kept after cancel";
}

}  // namespace
