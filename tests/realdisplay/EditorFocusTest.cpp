// The entry editor on a real display: its menus opened by real clicks and keys keep the format
// commands of the focused text box, and the real colour and font dialogs, answered through their
// windows, put their tags into the entry.
#include "realdisplay/EditorOnScreen.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QToolBar>

namespace {

using namespace realinput;
using editortest::RowName;

class EditorOnScreen : public editortest::EditorOnScreenTest
{
protected:
    // Opens the editor with `text` typed into the text box and selected with real keys; then runs `drive`.
    void runWithSelectedText(const QString& text, const std::function<void(FormNeueingabe&, ExtendedRTB*)>& drive)
    {
        runClickedInto("rtb_main", [&](FormNeueingabe& window, ExtendedRTB* main) {
            ASSERT_TRUE(realinput::type(text));
            ASSERT_TRUE(waitFor([main, text] { return main->GetText() == text; })) << main->GetText().toStdString();
            ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
            ASSERT_TRUE(waitFor([main] { return main->textCursor().hasSelection(); }));
            drive(window, main);
        });
    }

    static QMenu* menuTitled(FormNeueingabe& window, const QString& title)
    {
        for (QMenu* menu : window.MenuBar()->findChildren<QMenu*>())
            if (menu->title() == title)
                return menu;
        return nullptr;
    }
    static QWidget* toolButton(FormNeueingabe& window, int position)
    {
        return window.findChild<QToolBar*>(QStringLiteral("toolb_ne"))->widgetForAction(window.ToolAction(position));
    }
};

const int kFormatItems[] = {FormNeueingabe::kBold,      FormNeueingabe::kItalic, FormNeueingabe::kUnderline,
                            FormNeueingabe::kStrikeOut, FormNeueingabe::kList,   FormNeueingabe::kCentre,
                            FormNeueingabe::kFont,      FormNeueingabe::kColour};
const int kFormatButtons[] = {FormNeueingabe::kToolBold, FormNeueingabe::kToolItalic, FormNeueingabe::kToolUnderline,
                              FormNeueingabe::kToolList, FormNeueingabe::kToolCentre, FormNeueingabe::kToolColour};

struct MenuCase {
    const char* name;
    const char16_t* menu;
    // Opens the menu: xdotool's key chord, or empty for a click on its title.
    const char* chord;
    std::vector<int> enabledItems;
};

const MenuCase kMenuCases[] = {
    {"Format by a click", u"&Format", "", {std::begin(kFormatItems), std::end(kFormatItems)}},
    {"Format by Alt F", u"&Format", "alt+f", {std::begin(kFormatItems), std::end(kFormatItems)}},
    {"Auto-Optionen by Alt A", u"&Auto-Optionen", "alt+a", {FormNeueingabe::kDate, FormNeueingabe::kTime}},
};

class MenuOnScreen : public EditorOnScreen, public ::testing::WithParamInterface<MenuCase>
{};

// The open menu takes the keyboard for a moment; the commands of the text box stay enabled in the
// menu and on the toolbar.
TEST_P(MenuOnScreen, KeepsTheCommandsOfTheFocusedTextBox)
{
    const MenuCase& row = GetParam();
    runWithSelectedText(QStringLiteral("Wort"), [&row](FormNeueingabe& window, ExtendedRTB*) {
        QMenu* menu = menuTitled(window, QString::fromUtf16(row.menu));
        ASSERT_NE(menu, nullptr);
        const QString chord = QString::fromLatin1(row.chord);
        ASSERT_TRUE(chord.isEmpty() ? clickMenuTitle(window.MenuBar(), menu) : key(chord));
        ASSERT_TRUE(waitExposed(menu));
        for (int id : row.enabledItems)
            EXPECT_TRUE(window.MenuAction(id)->isEnabled()) << window.MenuAction(id)->text().toStdString();
        for (int position : kFormatButtons)
            EXPECT_TRUE(window.ToolAction(position)->isEnabled())
                << window.ToolAction(position)->toolTip().toStdString();
        ASSERT_TRUE(key(QStringLiteral("Escape")));
        EXPECT_TRUE(waitFor([menu] { return !menu->isVisible(); }));
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, MenuOnScreen, ::testing::ValuesIn(kMenuCases), RowName());

// The text box's own context menu, opened by a real right click, leaves its format commands on.
TEST_F(EditorOnScreen, TheContextMenuKeepsTheFormatCommands)
{
    runWithSelectedText(QStringLiteral("Wort"), [](FormNeueingabe& window, ExtendedRTB* main) {
        QMenu* popup = window.PopupMenu(FormNeueingabe::Popup::Main);
        ASSERT_TRUE(clickOn(main, 3));
        ASSERT_TRUE(waitExposed(popup));
        EXPECT_TRUE(window.PopupAction(FormNeueingabe::Popup::Main, FormNeueingabe::kPopupCopy)->isEnabled());
        for (int position : kFormatButtons)
            EXPECT_TRUE(window.ToolAction(position)->isEnabled())
                << window.ToolAction(position)->toolTip().toStdString();
        ASSERT_TRUE(key(QStringLiteral("Escape")));
        EXPECT_TRUE(waitFor([popup] { return !popup->isVisible(); }));
        EXPECT_TRUE(waitFor([main] { return main->hasFocus() && main->textCursor().hasSelection(); }));
    });
}

// The colour and font chosen in the real dialogs, answered through their windows (the value set, a real
// click on Ok), wrap the selection, though the keyboard comes back to the editor only after the dialog.
enum class Opening {
    ToolButton,
    FormatMenu,
    HotKey
};

struct DialogCase {
    const char* name;
    int command;
    Opening opening;
    int toolButton;
    const char* chord;
};

const DialogCase kDialogCases[] = {
    {"colour by the toolbar", FormNeueingabe::kColour, Opening::ToolButton, FormNeueingabe::kToolColour, ""},
    {"colour from the Format menu", FormNeueingabe::kColour, Opening::FormatMenu, -1, ""},
    {"font from the Format menu", FormNeueingabe::kFont, Opening::FormatMenu, -1, ""},
    {"font by the toolbar", FormNeueingabe::kFont, Opening::ToolButton, FormNeueingabe::kToolFont, ""},
    {"font by Ctrl Alt A", FormNeueingabe::kFont, Opening::HotKey, -1, "ctrl+alt+a"},
};

class DialogOnScreen : public EditorOnScreen, public ::testing::WithParamInterface<DialogCase>
{
protected:
    // Watches for the command's dialog; `tags` becomes the opening and closing tag of the value chosen.
    static void answerDialog(int command, QObject* scope, QStringList* tags)
    {
        if (command == FormNeueingabe::kColour)
            whenDialog<QColorDialog>(
                [tags](QColorDialog* dialog) {
                    dialog->setCurrentColor(QColor(0x12, 0x34, 0xab));
                    const QColor chosen = dialog->currentColor();
                    *tags = {QString::asprintf("<color #%.2x%.2x%.2x>", chosen.red(), chosen.green(), chosen.blue()),
                             QStringLiteral("</color>")};
                    EXPECT_TRUE(pressButton(dialog, QDialogButtonBox::Ok));
                },
                scope);
        else
            whenDialog<QFontDialog>(
                [tags](QFontDialog* dialog) {
                    dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
                    const QFont chosen = dialog->currentFont();
                    *tags = {QStringLiteral("<font %1,%2>").arg(chosen.family()).arg(chosen.pointSize()),
                             QStringLiteral("</font>")};
                    EXPECT_TRUE(pressButton(dialog, QDialogButtonBox::Ok));
                },
                scope);
    }

    static bool open(FormNeueingabe& window, const DialogCase& row)
    {
        switch (row.opening) {
        case Opening::ToolButton: return clickOn(toolButton(window, row.toolButton));
        case Opening::HotKey: return key(QString::fromLatin1(row.chord));
        case Opening::FormatMenu: {
            QMenu* format = menuTitled(window, QStringLiteral("&Format"));
            return clickMenuTitle(window.MenuBar(), format) && waitExposed(format)
                   && clickMenuItem(format, window.MenuAction(row.command));
        }
        }
        return false;
    }
};

TEST_P(DialogOnScreen, ItsChoiceWrapsTheSelection)
{
    const DialogCase& row = GetParam();
    runWithSelectedText(QStringLiteral("Wort"), [&row](FormNeueingabe& window, ExtendedRTB* main) {
        QObject scope;
        QStringList tags;
        answerDialog(row.command, &scope, &tags);
        ASSERT_TRUE(open(window, row));
        EXPECT_TRUE(waitFor([&] { return tags.size() == 2 && main->GetText() == tags.join(QStringLiteral("Wort")); }))
            << "chosen " << tags.join(u' ').toStdString() << ", text " << main->GetText().toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, DialogOnScreen, ::testing::ValuesIn(kDialogCases), RowName());

}  // namespace
