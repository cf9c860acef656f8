// The main window's commands that open the entry editor.
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "editor/FormNeueingabe.h"
#include "platform/widgets/PrivateMessage.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

// Answers the next entry editor: `text` replaces its text (when not null), then OK.
void answerEditor(const QString& text, QString* shown = nullptr)
{
    // The handler runs later, inside the modal loop of the command the test triggers, so `shown`
    // must point to a variable that is still alive when that command runs.
    whenModal([text, shown](QDialog* dialog) {
        auto* main = dialog->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
        if (shown)
            *shown = main->GetText();
        // A default QString is null and leaves the loaded text alone; an empty but non-null string
        // would clear the editor.
        if (!text.isNull())
            main->SetText(text);
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
}

class MainWindowEditor : public MainWindowTest
{
protected:
    // Opens a fresh a.nhn of `count` entries and then clears dataChanged, so a test sees only the
    // change made by its own command.
    void startWith(int count)
    {
        ASSERT_TRUE(writeDataFile(file("a.nhn"), count));
        start({file("a.nhn")});
        window->Settings().dataChanged = false;
    }
};

TEST_F(MainWindowEditor, NewEntryIsAppendedAndShown)
{
    startWith(2);
    ASSERT_TRUE(enabled(MainCommand::NewEntry));
    ASSERT_TRUE(button(ToolButton::NewEntry)->isEnabled());
    answerEditor(QStringLiteral("Neu"));
    trigger(MainCommand::NewEntry);
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 3u);
    // GetEntry counts from 0 and current() from 1, so index 2 and position 3 are the same new,
    // last entry of three.
    EXPECT_EQ(window->CardIndex().GetEntry(2)[SDaten::Text], "Neu");
    EXPECT_EQ(current(), 3u);
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_FALSE(window->IsEditorOpen());
}

TEST_F(MainWindowEditor, InsertRenumbersTheBookmarks)
{
    startWith(5);
    window->CardIndex().SetCurrentEntry(2);
    for (unsigned mark : {2u, 3u, 5u})
        window->Bookmarks().AddBookmark(mark);
    // A No is queued for a message box the insert command may show before its editor.
    boxes.queue(Answer::No);
    answerEditor(QStringLiteral("Eingefügt"));
    trigger(MainCommand::InsertEntry);
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 6u);
    EXPECT_EQ(window->CardIndex().GetEntry(2)[SDaten::Text], "Eingefügt");
    EXPECT_EQ(current(), 3u);
    // The insert lands at position 3, the shown entry's place. Bookmarks from there on move up by
    // one: 3 becomes 4 and 5 becomes 6, while 2, before it, stays.
    EXPECT_EQ(window->Bookmarks().EntriesWithin(6), (WArray<unsigned>{2, 4, 6}));
}

TEST_F(MainWindowEditor, ChangeWorksOnTheShownEntry)
{
    startWith(3);
    QString shown;
    answerEditor(QStringLiteral("Geändert"), &shown);
    trigger(MainCommand::EditEntry);
    // The editor opened on the first entry, the one shown after start, whose text from
    // writeDataFile is "Text 1".
    EXPECT_EQ(shown, "Text 1");
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Text], "Geändert");
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
}

TEST_F(MainWindowEditor, DroppedTextFilesOpenOneNewEntryEach)
{
    startWith(1);
    for (const char* name : {"eins.txt", "zwei.txt"}) {
        // Each QFile is closed when it leaves scope at the end of the loop body, so both files are
        // complete before the drop.
        QFile text(file(name));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("Inhalt von ") + name);
    }
    // The drop question first, then one editor a file.
    QList<QString> seen;
    // Each handler registers the one for the next dialog before clicking OK, because the next
    // dialog opens once the current one closes.
    whenModal([&seen](QDialog* question) {
        whenModal([&seen](QDialog* first) {
            seen << first->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->GetText();
            whenModal([&seen](QDialog* second) {
                seen << second->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->GetText();
                second->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
            });
            first->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
        });
        question->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    EXPECT_FALSE(window->OnDropFiles({file("eins.txt"), file("zwei.txt")}));
    EXPECT_EQ(seen, QStringList({"Inhalt von eins.txt", "Inhalt von zwei.txt"}));
    // One entry from the start plus one for each of the two dropped files.
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(window->CardIndex().GetEntry(2)[SDaten::Text], "Inhalt von zwei.txt");
}

TEST_F(MainWindowEditor, EntryRequestsWaitWhileTheEditorRuns)
{
    startWith(3);
    whenModal([this](QDialog* editor) {
        // A request for entry 2 is sent synchronously while the editor is still modal. It must
        // leave the shown entry at 1 and raise the "Eingabe beenden" box instead.
        PrivateMessage request(2, nullptr);
        QApplication::sendEvent(window.get(), &request);
        editor->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    trigger(MainCommand::EditEntry);
    EXPECT_EQ(current(), 1u);
    ASSERT_FALSE(boxes.asked().isEmpty());
    EXPECT_EQ(boxes.asked()[0].title, "Eingabe beenden");
    EXPECT_EQ(boxes.asked()[0].text, "Die Eingabe muss erst beendet werden. Vorher kann man nicht mit den anderen "
                                     "Suchergebnissen weiterarbeiten!");
}

// The main window's close while the editor is open ends nothing and asks nothing: the editor comes
// to the front with the keyboard, holding what was typed.
TEST_F(MainWindowEditor, ClosingTheWindowBringsTheOpenEditorToTheFront)
{
    startWith(2);
    bool closed = true;
    bool editorActive = false;
    bool editorOpen = false;
    QString kept;
    whenModal([&](QDialog* editor) {
        auto* text = editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
        text->SetText(QStringLiteral("Angefangen"));
        // Clearing the active window first means the wait below can only succeed if the close
        // attempt itself activates the editor.
        QApplication::setActiveWindow(nullptr);  // the user is elsewhere, at the main window's close button
        closed = closeWindow();
        // qWaitFor keeps processing events until the editor is active or the wait times out.
        editorActive = QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; });
        editorOpen = editor->isVisible();
        kept = text->GetText();
        editor->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    // The handler above runs inside this call, once the new entry's editor is shown.
    trigger(MainCommand::NewEntry);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(editorActive);
    EXPECT_TRUE(editorOpen);
    EXPECT_EQ(kept, "Angefangen");
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_TRUE(window->isVisible());
    // The typed text survives the refused close and is stored as the third entry when OK is
    // clicked.
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(window->CardIndex().GetEntry(2)[SDaten::Text], "Angefangen");
}

}  // namespace
