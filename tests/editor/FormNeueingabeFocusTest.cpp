// The entry editor's commands follow the control that has the focus in its window: a menu that opens
// or a dialog that takes the keyboard for a while changes nothing. (What only a window manager shows
// is tested in tests/realdisplay.)
#include "EditorFixture.h"

#include <QAction>

namespace editortest {
namespace {

struct MenuCase {
    const char* name;
    // Opens a menu over the focused text box, as the user does, and gives it.
    QMenu* (*open)(FormNeueingabe&);
};

QMenu* formatMenu(FormNeueingabe& window)
{
    for (QMenu* menu : window.MenuBar()->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("&Format"))
            return menu;
    return nullptr;
}

ExtendedRTB* textBox(FormNeueingabe& window)
{
    return window.findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
}

const MenuCase kMenuCases[] = {
    {"the Format menu from the menu bar",
     [](FormNeueingabe& window) {
         window.MenuBar()->setActiveAction(formatMenu(window)->menuAction());
         return formatMenu(window);
     }},
    {"the Format menu by Alt F",
     [](FormNeueingabe& window) {
         QTest::keyClick(textBox(window), Qt::Key_F, Qt::AltModifier);
         return formatMenu(window);
     }},
    {"the context menu",
     [](FormNeueingabe& window) {
         QMenu* menu = window.PopupMenu(FormNeueingabe::Popup::Main);
         menu->popup(textBox(window)->mapToGlobal(QPoint(5, 5)));
         return menu;
     }},
};

class MenuOverTheTextBox : public EditorTest, public ::testing::WithParamInterface<MenuCase>
{};

TEST_P(MenuOverTheTextBox, KeepsTheFormatCommandsOn)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        box(window, "rtb_main")->setFocus();
        QMenu* menu = GetParam().open(window);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        for (int id : {FormNeueingabe::kBold, FormNeueingabe::kFont, FormNeueingabe::kColour})
            EXPECT_TRUE(window.MenuAction(id)->isEnabled()) << window.MenuAction(id)->text().toStdString();
        for (int position : {FormNeueingabe::kToolBold, FormNeueingabe::kToolColour, FormNeueingabe::kToolFont})
            EXPECT_TRUE(window.ToolAction(position)->isEnabled()) << position;
        menu->hide();
        discard(window);
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, MenuOverTheTextBox, ::testing::ValuesIn(kMenuCases), RowName());

// The colour and font dialogs give the keyboard back only when the window is active again, which on a
// desktop comes after the dialog has closed: the tags still go into the text box.
struct DialogCase {
    const char* name;
    int command;
    const char* result;
};

const DialogCase kDialogCases[] = {
    {"colour", FormNeueingabe::kColour, "<color #ff0000>Wort</color>"},
    {"font", FormNeueingabe::kFont, "<font Arial,12>Wort</font>"},
};

class DialogLeavingTheWindowInactive : public EditorTest, public ::testing::WithParamInterface<DialogCase>
{};

TEST_P(DialogLeavingTheWindowInactive, StillWrapsTheSelection)
{
    editor.SetColourChooser([](QWidget*) {
        QApplication::setActiveWindow(nullptr);
        return QColor(255, 0, 0);
    });
    editor.SetFontChooser([](QWidget*, bool* chosen) {
        QApplication::setActiveWindow(nullptr);
        *chosen = true;
        return QFont(QStringLiteral("Arial"), 12);
    });
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->setFocus();
        main->SetText(QStringLiteral("Wort"));
        main->SetSel(0, 4);
        window.MenuAction(GetParam().command)->trigger();
        EXPECT_EQ(main->GetText(), QString::fromLatin1(GetParam().result));
        discard(window);
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, DialogLeavingTheWindowInactive, ::testing::ValuesIn(kDialogCases), RowName());

TEST_F(EditorTest, FontsComeFromTheToolbarAndCtrlAltA)
{
    editor.SetFontChooser([](QWidget*, bool* chosen) {
        *chosen = true;
        return QFont(QStringLiteral("Arial"), 12);
    });
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->setFocus();
        QAction* button = window.ToolAction(FormNeueingabe::kToolFont);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Schriftart"));
        button->trigger();
        EXPECT_EQ(main->GetText(), "<font Arial,12></font>");
        QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(main->GetText(), "<font Arial,12><font Arial,12></font></font>");
        discard(window);
    });
}

// A user who gave Ctrl+Alt+A to a command of the hot-key file keeps it there.
TEST_F(EditorTest, TheFontKeyGivesWayToAHotKeyOfTheFile)
{
    constexpr int kSymbolSlot = 31;
    hotkeys.SetState(kSymbolSlot, 2 | 4);
    hotkeys.SetCode(kSymbolSlot, 'A');
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        EXPECT_TRUE(window.MenuAction(FormNeueingabe::kFont)->shortcuts().isEmpty());
        EXPECT_EQ(window.MenuAction(FormNeueingabe::kSymbol)->shortcut(),
                  QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_A));
        discard(window);
    });
}

// Tab moves on from the boxes of plain text, one field each, and Umschalt+Tab goes back; what was
// typed stays in its box. The text box, which holds formatted text, keeps its tabs.
struct TabCase {
    const char* name;
    const char* box;
    const char* next;      // where Tab goes; the box itself when Tab writes there
    const char* previous;  // where Umschalt+Tab goes
    const char* typed;     // the box's text after "Wort", Tab
};

const TabCase kTabCases[] = {
    {"title", "rtb_titel", "rtb_main", "cb_ok", "Wort"},
    {"author", "rtb_autor", "cb_autor", "rtb_main", "Wort"},
    {"keywords", "rtb_stichwort", "rtb_vermerk", "cb_autor", "Wort"},
    {"remark", "rtb_vermerk", "lb_links", "rtb_stichwort", "Wort"},
    {"text", "rtb_main", "rtb_main", "rtb_titel", "Wort\t"},
};

class TabInABox : public EditorTest, public ::testing::WithParamInterface<TabCase>
{};

TEST_P(TabInABox, MovesOnFromPlainTextAndWritesInTheText)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        const TabCase& row = GetParam();
        ExtendedRTB* start = box(window, row.box);
        type(start, QStringLiteral("Wort"));
        QTest::keyClick(start, Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), row.next);
        EXPECT_EQ(start->GetText().toStdString(), row.typed);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
        focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), row.previous);
        EXPECT_EQ(start->GetText().toStdString(), row.typed);
        discard(window);
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, TabInABox, ::testing::ValuesIn(kTabCases), RowName());

}  // namespace
}  // namespace editortest
