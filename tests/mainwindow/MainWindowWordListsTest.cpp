/*
 * Checks how the main window uses two word lists: the autocorrect list, fed from a selection in
 * the text, author or remark box, and the shared foreign-word window. For each box, a selection is
 * sent through the box's context menu, and the dialog that opens is read and answered. The box's
 * shown text must then change while the card index stays untouched. Without a selection the same
 * menu items are disabled. The foreign-word command opens one window, brings it back from
 * minimised instead of opening a second, and on close writes the list and its window coordinates.
 */
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "editor/FormFremdwort.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "platform/IniFile.h"
#include "support/ModalDriver.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using namespace mainwindowtest;

// The boxes whose context menus offer their selection to the autocorrect list.
struct AutocorrectItem {
    const char* box;
    Popup popup;
    int item;
};
// Each test loops over all three rows, so a new box with this item needs only a row here.
const AutocorrectItem kAutocorrectItems[] = {
    {"rtb_main", Popup::Text, MainCommands::Id(MainCommands::TextMenu::AddAutocorrect)},
    {"rtb_autor", Popup::Author, MainCommands::Id(MainCommands::AuthorMenu::AddAutocorrect)},
    {"rtb_vermerk", Popup::Remark, MainCommands::Id(MainCommands::RemarkMenu::AddAutocorrect)},
};

class MainWindowWordLists : public MainWindowTest
{
protected:
    ExtendedRTB* box(const char* name) { return window->findChild<ExtendedRTB*>(name); }

    // The anchor stays at `from` and the cursor moves to `to`; with 2 and 7 on "ab  Teh cd" the
    // selection is "  Teh".
    static void select(ExtendedRTB* box, int from, int to)
    {
        QTextCursor cursor(box->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }

    // Opens the box's context menu and chooses the item; false when it is disabled.
    bool choose(ExtendedRTB* box, Popup popup, int id)
    {
        // The signal makes the window prepare the popup as a right click would, which sets the
        // items' enabled state; the popup is then hidden so no menu stays open.
        emit box->customContextMenuRequested(QPoint(2, 2));
        window->PopupMenu(popup)->hide();
        QAction* action = window->PopupAction(popup, id);
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
};

TEST_F(MainWindowWordLists, ASelectionBecomesARuleAndTheShownTextIsCorrectedWhereTheWordStands)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 1));
    start({file("a.nhn")});
    for (const AutocorrectItem& c : kAutocorrectItems) {
        ExtendedRTB* text = box(c.box);
        text->SetText("ab  Teh cd");
        select(text, 2, 7);  // "  Teh": the blanks go, the word stays where it stands
        QString proposal;
        // The handler is set up before choose, because the item opens the dialog modally and the
        // handler must run inside that call.
        whenModal([&](QDialog* dialog) {
            proposal = dialog->findChild<QLineEdit*>("textb_falsch")->text();
            dialog->findChild<QLineEdit*>("textb_richtig")->setText("the");
            dialog->findChild<QPushButton*>("cb_add")->click();
            dialog->findChild<QPushButton*>("cb_cancel")->click();
        });
        ASSERT_TRUE(choose(text, c.popup, c.item)) << c.box;
        EXPECT_EQ(proposal, "Teh") << c.box;
        EXPECT_EQ(text->toPlainText(), "ab  the cd") << c.box;
    }
    // The correction changes only what is shown: the card's stored text and the changed flag stay
    // as they were, while the rule goes into the list file in the user folder.
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Text], QString("Text 1"));
    EXPECT_FALSE(window->Settings().dataChanged);
    EXPECT_TRUE(QFileInfo::exists(QDir(userFolder()).filePath(QString::fromUtf16(WKorrekt::kFileName))));
}

TEST_F(MainWindowWordLists, WithoutASelectionTheAutocorrectItemsAreOff)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 1));
    start({file("a.nhn")});
    for (const AutocorrectItem& c : kAutocorrectItems)
        EXPECT_FALSE(choose(box(c.box), c.popup, c.item)) << c.box;
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(MainWindowWordLists, TheForeignWordCommandOpensOneWindowOnTheSharedList)
{
    start();
    EXPECT_FALSE(enabled(MainCommand::ForeignWordList));  // no entry yet
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 1));
    window->OpenPath(file("a.nhn"));
    ASSERT_TRUE(enabled(MainCommand::ForeignWordList));
    ASSERT_TRUE(button(ToolButton::ForeignWordList)->isEnabled());
    button(ToolButton::ForeignWordList)->trigger();
    FormFremdwort* words = &window->Children().ForeignWordWindow();
    ASSERT_TRUE(words->isVisible());
    EXPECT_TRUE(words->isOpen);
    words->showMinimized();
    // A second trigger restores the minimised window rather than making another.
    trigger(MainCommand::ForeignWordList);
    EXPECT_FALSE(words->isMinimized());
    EXPECT_EQ(window->findChildren<FormFremdwort*>().size(), 1);

    whenModal([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("textb_f")->setText("Bonmot");
        dialog->findChild<QLineEdit*>("textb_d")->setText("Witz");
        dialog->findChild<QPushButton*>("cb_ok")->click();
    });
    words->NewEntry();
    words->close();
    EXPECT_FALSE(words->isOpen);
    EXPECT_TRUE(QFileInfo::exists(QDir(userFolder()).filePath(QString::fromUtf16(WFremd::kFileName))));
    EXPECT_FALSE(IniFile::read(QDir(userFolder()).filePath("notizenhorst.ini"), u"FremdlisteKoordinaten",
                               u"Koordinaten", QString())
                     .isEmpty());
}

}  // namespace
