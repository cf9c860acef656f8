// One key press does one thing: a dialog the entry editor opened, closed by Return, Escape or the
// Alt letter of its button with real keys, tapped or held until the keyboard repeats it, has done
// its part alone. The key's repeats and its release write nothing into the editor's fields, press
// none of its buttons, and the editor stays open with the entry unsaved. The editor is the main
// window's, with the dialogs the main window lends it.
#include "realdisplay/ClosingKey.h"
#include "realdisplay/MainWindowEditorOnScreen.h"

#include "controls/ExtendedRTB.h"
#include "editor/FormAutor.h"
#include "editor/FormEditLink.h"
#include "editor/FormNeueingabe.h"
#include "editor/FormSymbol.h"
#include "lists/FormStichwahl.h"
#include "lists/SortedListBox.h"
#include "platform/widgets/WFindReplaceDialog.h"
#include "support/RowName.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolBar>

#include <vector>

namespace {

using namespace realinput;
using closingkey::Closing;
using closingkey::isUp;

// What the editor shows: its five boxes and its attachments.
QMap<QString, QString> fieldsOf(const FormNeueingabe& editor)
{
    QMap<QString, QString> fields;
    for (const char* name : {"rtb_titel", "rtb_main", "rtb_autor", "rtb_stichwort", "rtb_vermerk"})
        fields.insert(QString::fromLatin1(name), editor.findChild<ExtendedRTB*>(QString::fromLatin1(name))->GetText());
    QStringList links;
    const auto* list = editor.findChild<QListWidget*>(QStringLiteral("lb_links"));
    for (int row = 0; row < list->count(); ++row)
        links.append(list->item(row)->text());
    fields.insert(QStringLiteral("lb_links"), links.join(u'\n'));
    return fields;
}

QString describe(const QMap<QString, QString>& fields)
{
    QStringList parts;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        parts.append(it.key() + QStringLiteral("=\"") + it.value() + u'"');
    return parts.join(u' ');
}

// A field of the editor and the text a confirming key leaves in it; no field for a dialog whose
// confirming key changes none.
struct Change {
    QString field;
    QString text;
};

// A dialog of the editor: the box the keyboard is in and what is typed there (selected when
// `select`), how the user opens it, and its choice made once it is up.
struct DialogUse {
    const char* name;
    const char* box;
    const char* typed;
    bool select;
    std::function<bool(FormNeueingabe&)> open;
    // The dialog is up and ready for keys.
    std::function<bool(QWidget*)> ready;
    // Makes the dialog's choice; returns what a confirming key changes in the editor.
    std::function<Change(QWidget*)> choose;
    // The Alt letter of its confirming button, as xdotool names the chord; empty when none closes
    // it (Qt's "OK" has none; "Weitersuchen" leaves the find dialog open).
    const char* altChord;
};

std::function<bool(FormNeueingabe&)> byKeys(QStringList chords)
{
    return [chords](FormNeueingabe&) {
        for (const QString& chord : chords)
            if (!key(chord))
                return false;
        return true;
    };
}

const DialogUse kDialogs[] = {
    {"the keyword chooser", "rtb_stichwort", "Klima", false, byKeys({QStringLiteral("alt+s")}),
     [](QWidget* window) {
         auto* chooser = qobject_cast<FormStichwahl*>(window);
         return chooser && chooser->isActiveWindow() && chooser->IsBuilt() && !chooser->IsBusy();
     },
     [](QWidget* window) {
         auto* chooser = static_cast<FormStichwahl*>(window);
         chooser->findChild<SortedListBox*>(QStringLiteral("lb_1"))->SelectOnly(0);
         return Change{QStringLiteral("rtb_stichwort"), QStringLiteral("Klima,") + chooser->Items().value(0)};
     },
     "alt+o"},
    {"the quick author input", "rtb_autor", "", false, byKeys({QStringLiteral("alt+s")}), isUp<FormAutor>,
     [](QWidget* window) {
         window->findChild<QListWidget*>(QStringLiteral("lb_autor"))->setCurrentRow(0);
         return Change{QStringLiteral("rtb_autor"),
                       window->findChild<ExtendedRTB*>(QStringLiteral("rtb_autor"))->GetText()};
     },
     "alt+o"},
    {"the attachment editor", "rtb_vermerk", "", false, byKeys({QStringLiteral("alt+v"), QStringLiteral("n")}),
     isUp<FormEditLink>,
     [](QWidget* window) {
         window->findChild<QLineEdit*>(QStringLiteral("textb_1"))->setText(QStringLiteral("https://example.org/"));
         return Change{QStringLiteral("lb_links"), QStringLiteral("https://example.org/")};
     },
     "alt+o"},
    {"the symbol picker", "rtb_main", "", false, byKeys({QStringLiteral("ctrl+shift+y")}), isUp<FormSymbol>,
     [](QWidget* window) {
         return Change{QStringLiteral("rtb_main"),
                       window->findChild<QTableWidget*>(QStringLiteral("grid_1"))->currentItem()->text()};
     },
     "alt+e"},
    {"the colour dialog", "rtb_main", "Wort", true,
     [](FormNeueingabe& editor) {
         return clickOn(editor.findChild<QToolBar*>(QStringLiteral("toolb_ne"))
                            ->widgetForAction(editor.ToolAction(FormNeueingabe::kToolColour)));
     },
     isUp<QColorDialog>,
     [](QWidget* window) {
         static_cast<QColorDialog*>(window)->setCurrentColor(QColor(0x12, 0x34, 0xab));
         return Change{QStringLiteral("rtb_main"), QStringLiteral("<color #1234ab>Wort</color>")};
     },
     ""},
    {"the font dialog", "rtb_main", "Wort", true, byKeys({QStringLiteral("ctrl+alt+a")}), isUp<QFontDialog>,
     [](QWidget* window) {
         auto* dialog = static_cast<QFontDialog*>(window);
         dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
         const QFont chosen = dialog->currentFont();
         return Change{QStringLiteral("rtb_main"),
                       QStringLiteral("<font %1,%2>Wort</font>").arg(chosen.family()).arg(chosen.pointSize())};
     },
     ""},
    // Return looks for the next match, and closes the dialog when there is none; Escape closes it.
    {"find and replace", "rtb_main", "Wort und Wort", false, byKeys({QStringLiteral("alt+b"), QStringLiteral("s")}),
     isUp<WFindReplaceDialog>,
     [](QWidget* window) {
         window->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(QStringLiteral("Wort"));
         return Change{};
     },
     ""},
};

using Row = closingkey::Row<DialogUse>;

std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const DialogUse& dialog : kDialogs)
        for (const auto& [closing, name] : closingkey::kClosings)
            if (closing != Closing::AltLetter || *dialog.altChord != '\0')
                all.push_back({std::string(dialog.name) + " closed by " + name + " held", &dialog, closing, true});
    // The chooser as it was met: a tap.
    all.push_back({"the keyword chooser closed by Return tapped", &kDialogs[0], Closing::Return, false});
    all.push_back({"the keyword chooser closed by its Alt letter tapped", &kDialogs[0], Closing::AltLetter, false});
    return all;
}

class EditorDialogKeys : public MainWindowEditorOnScreen, public ::testing::WithParamInterface<Row>
{};

TEST_P(EditorDialogKeys, TheClosingKeyDoesNothingElse)
{
    const Row& row = GetParam();
    const DialogUse& use = *row.dialog;
    const QString chord = closingkey::chordOf(row.closing, use.altChord);
    const long entries = window->CardIndex().GetEntryCount();
    runInEditor([&](FormNeueingabe& editor) {
        auto* box = editor.findChild<ExtendedRTB*>(QString::fromLatin1(use.box));
        ASSERT_TRUE(clickOn(box));
        ASSERT_TRUE(waitFor([box] { return box->hasFocus(); }));
        const QString typed = QString::fromUtf8(use.typed);
        if (!typed.isEmpty()) {
            ASSERT_TRUE(realinput::type(typed));
            ASSERT_TRUE(waitFor([box, typed] { return box->GetText() == typed; })) << box->GetText().toStdString();
        }
        if (use.select) {
            ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
            ASSERT_TRUE(waitFor([box] { return box->textCursor().hasSelection(); }));
        }
        QMap<QString, QString> expected = fieldsOf(editor);
        KeyWatch watch(chord);
        bool pressed = false;
        QObject scope;
        closingkey::pressWhenUp(
            use.ready,
            [&](QWidget* dialog) {
                const Change change = use.choose(dialog);
                if (row.closing != Closing::Escape && !change.field.isEmpty())
                    expected[change.field] = change.text;
            },
            chord, pressed, &scope);
        ASSERT_TRUE(use.open(editor));
        ASSERT_TRUE(waitFor([&] { return pressed && QApplication::activeWindow() == &editor; }))
            << "the dialog did not close, or the editor did not come back";
        ASSERT_TRUE(closingkey::letGo(chord, watch, row.held));
        EXPECT_TRUE(editor.isVisible()) << "the key closed the editor as well";
        if (!editor.isVisible())
            return;
        EXPECT_EQ(describe(fieldsOf(editor)).toStdString(), describe(expected).toStdString());
        for (const MessageBox::Request& asked : boxes.asked())
            EXPECT_NE(asked.title, QStringLiteral("Eingabe Abbrechen")) << "the key asked to cancel the entry";
    });
    EXPECT_EQ(window->CardIndex().GetEntryCount(), entries) << "the key stored the entry";
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorDialogKeys, ::testing::ValuesIn(rows()), fixtures::RowName());

}  // namespace
