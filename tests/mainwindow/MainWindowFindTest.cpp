/*
 * Tests the main window's find dialog on the text box. Each test opens the dialog from the text's
 * context menu, types a term and clicks the button captioned "&Weitersuchen". Each click selects
 * the next match after the previous one. Past the last match, a box titled "Suche beendet" appears
 * and the dialog is hidden. A selection made before the dialog opens bounds the search and is
 * selected again when it ends.
 */
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "platform/widgets/WFindReplaceDialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using namespace mainwindowtest;

class MainWindowFind : public MainWindowTest
{
protected:
    ExtendedRTB* text() { return window->findChild<ExtendedRTB*>("rtb_main"); }
    QString selection() { return text()->textCursor().selectedText(); }
    int selectionStart() { return text()->textCursor().selectionStart(); }
    void openFind()
    {
        // The request opens the text menu as a right click would, so its items get their enabled
        // state; the menu is hidden again and Find is triggered directly.
        emit text()->customContextMenuRequested(QPoint(2, 2));
        window->PopupMenu(Popup::Text)->hide();
        QAction* item = popupItem(Popup::Text, MainCommands::TextMenu::Find);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
    void search(const QString& what)
    {
        WFindReplaceDialog* dialog = &window->Children().FindDialog();
        dialog->findChild<QLineEdit*>()->setText(what);
        QPushButton* next = nullptr;
        // The button is found by its caption.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "&Weitersuchen")
                next = button;
        QTest::mouseClick(next, Qt::LeftButton);
    }
};

TEST_F(MainWindowFind, FindsEveryMatchTowardsTheEndThenSaysItIsDone)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 1));
    start({file("a.nhn")});
    text()->SetText("Abc abc xabc");
    openFind();
    search("abc");
    EXPECT_EQ(selectionStart(), 0);  // A-Z fold without the case option
    search("abc");
    EXPECT_EQ(selectionStart(), 4);
    search("abc");
    // Matches inside a word count: "xabc" yields the one at 9.
    EXPECT_EQ(selectionStart(), 9);
    EXPECT_TRUE(boxes.asked().isEmpty());
    search("abc");
    EXPECT_EQ(boxes.lastTitle(), "Suche beendet");
    EXPECT_FALSE(window->Children().FindDialog().isVisible());
}

TEST_F(MainWindowFind, ASelectionLimitsTheSearchAndIsSelectedAgainAtTheEnd)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 1));
    start({file("a.nhn")});
    text()->SetText("eins zwei eins zwei eins");
    QTextCursor cursor(text()->document());
    cursor.setPosition(5);
    cursor.setPosition(19, QTextCursor::KeepAnchor);  // "zwei eins zwei"
    text()->setTextCursor(cursor);
    openFind();
    search("eins");
    // The occurrences at 0 and 20 lie outside 5..19, so 10 is the only match.
    EXPECT_EQ(selectionStart(), 10);
    search("eins");
    EXPECT_EQ(boxes.lastTitle(), "Suche beendet");
    EXPECT_EQ(selection(), "zwei eins zwei");
}

}  // namespace
