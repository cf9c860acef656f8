// The system's end of the session (a logout, a shutdown, kill, Strg+C) closes the program as the
// user's close of its main window does: the questions keep what is not saved.
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/ProgramRun.h"

#include "platform/SessionEnd.h"

#include "controls/ExtendedRTB.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/TerminationSignalRows.h"
#include "support/WhileAsked.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

class MainWindowSessionEnd : public MainWindowTest
{
protected:
    // Runs the program as main.cpp does on "k.nhn" (three entries); `whenShown` runs once its window
    // shows. The program's exit code, or -2 when it still ran at the time limit (then ended here).
    int runProgram(const std::function<void()>& whenShown)
    {
        EXPECT_TRUE(writeDataFile(file("k.nhn"), 3));
        storedBytes = readFileBytes(file("k.nhn"));
        QDir().mkpath(userFolder());
        QTimer shown;
        QObject::connect(&shown, &QTimer::timeout, [&] {
            if (!MainForm || !MainForm->isVisible())
                return;
            shown.stop();
            whenShown();
        });
        shown.start(0);
        return runProgramWithin(userFolder(), {file("k.nhn")});
    }

    // The card index changed since it was read.
    static void change()
    {
        MainForm->CardIndex().AppendEntry(sampleEntry(4));
        MainForm->Settings().dataChanged = true;
    }

    QByteArray storedBytes;
};

// With unsaved changes the signal asks the close question: "Abbrechen" keeps the program with its
// changes, "Nein" ends it and leaves the file as it was.
TEST_F(MainWindowSessionEnd, ASignalAsksTheCloseQuestion)
{
    for (const TerminationSignalRow& row : kTerminationSignals) {
        bool keptAfterAbbrechen = false;
        const int exitCode = runProgram([&] {
            change();
            boxes.queue(Answer::Cancel);
            sendToProcess(row.signalNumber);
            (void)QTest::qWaitFor([&] { return !boxes.asked().isEmpty(); });
            keptAfterAbbrechen = MainForm->isVisible() && MainForm->Settings().dataChanged;
            boxes.queue(Answer::No);
            sendToProcess(row.signalNumber);
        });
        EXPECT_EQ(exitCode, 0) << row.name;
        EXPECT_TRUE(keptAfterAbbrechen) << row.name;
        ASSERT_EQ(boxes.asked().size(), 2) << row.name;
        for (const MessageBox::Request& asked : boxes.asked()) {
            EXPECT_EQ(asked.title, "Beenden") << row.name;
            EXPECT_EQ(asked.text, "Sollen die Änderungen vorm Beenden gespeichert werden?") << row.name;
        }
        EXPECT_EQ(readFileBytes(file("k.nhn")), storedBytes) << row.name;
        boxes.clear();
    }
}

// Nothing unsaved: the program ends at once, without a word.
TEST_F(MainWindowSessionEnd, WithNothingUnsavedASignalEndsTheProgramAtOnce)
{
    for (const TerminationSignalRow& row : kTerminationSignals) {
        EXPECT_EQ(runProgram([&] { sendToProcess(row.signalNumber); }), 0) << row.name;
        EXPECT_TRUE(boxes.asked().isEmpty()) << row.name;
    }
}

// A title typed in the entry editor: the signal ends nothing and asks nothing; the editor comes to
// the front holding it, and its entry is stored when the user ends the editor.
TEST_F(MainWindowSessionEnd, ASignalWhileTheEditorIsOpenKeepsWhatWasTyped)
{
    bool editorOpen = false;
    bool editorActive = false;
    bool programRan = false;
    QString kept;
    const int exitCode = runProgram([&] {
        whenModal([&](QDialog* editor) {
            auto* title = editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_titel"));
            title->SetText(QStringLiteral("Angefangener Titel"));
            QApplication::setActiveWindow(nullptr);  // the user works in another program
            sendToProcess(SIGTERM);
            editorActive = QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; });
            editorOpen = editor->isVisible();
            programRan = MainForm->isVisible();
            kept = title->GetText();
            editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->SetText(QStringLiteral("Zu Ende getippt"));
            editor->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
        });
        MainForm->CommandAction(MainCommands::Id(MainCommand::NewEntry))->trigger();
        // The entry is in the card index now; the next signal asks about it.
        boxes.queue(Answer::Yes);
        sendToProcess(SIGTERM);
    });
    EXPECT_TRUE(editorActive);
    EXPECT_TRUE(editorOpen);
    EXPECT_TRUE(programRan);
    EXPECT_EQ(kept, "Angefangener Titel");
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].title, "Beenden");
    WDaten saved;
    saved.SetFilePath(file("k.nhn"));
    ASSERT_FALSE(saved.LoadDataFile());
    ASSERT_EQ(saved.GetEntryCount(), 4u);
    EXPECT_EQ(saved.GetEntry(3)[SDaten::Title], "Angefangener Titel");
}

// A window the user answers first holds the signal's request, which is kept: once the window has
// closed the close question comes, once, however often the signal came meanwhile. The window comes
// to the front for each.
TEST_F(MainWindowSessionEnd, ASignalUnderAModalWindowIsCarriedOutWhenItCloses)
{
    struct Row {
        const char* name;
        MainCommand opens;
        std::function<void(QDialog*)> finish;  // as the user ends the window
    };
    const Row rows[] = {
        {"the entry editor", MainCommand::NewEntry,
         [](QDialog* editor) {
             editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_titel"))->SetText(QStringLiteral("Angefangen"));
             editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->SetText(QStringLiteral("Zu Ende getippt"));
             editor->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
         }},
        {"\"Eintrag anwählen\"", MainCommand::GoTo, [](QDialog* dialog) { dialog->reject(); }},
        {"the file dialog", MainCommand::SaveAs, [](QDialog* dialog) { dialog->reject(); }},
    };
    for (const Row& row : rows) {
        bool broughtToFront = false;
        bool broughtToFrontAgain = false;
        bool askedWhileOpen = true;
        QPointer<QDialog> held;
        const WhileAsked beenden(QStringLiteral("Beenden"), [&held] { EXPECT_TRUE(!held || !held->isVisible()); });
        const int exitCode = runProgram([&] {
            change();
            whenModal([&](QDialog* dialog) {
                held = dialog;
                QApplication::setActiveWindow(nullptr);  // the user works in another program
                sendToProcess(SIGTERM);
                broughtToFront = QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; });
                // The user minimised it meanwhile; the next signal restores it.
                dialog->setWindowState(Qt::WindowMinimized);
                sendToProcess(SIGTERM);
                broughtToFrontAgain = QTest::qWaitFor([dialog] { return !dialog->isMinimized(); });
                askedWhileOpen = !boxes.asked().isEmpty();
                boxes.queue(Answer::No);
                row.finish(dialog);
            });
            MainForm->CommandAction(MainCommands::Id(row.opens))->trigger();
        });
        EXPECT_EQ(exitCode, 0) << row.name;
        EXPECT_TRUE(broughtToFront) << row.name;
        EXPECT_TRUE(broughtToFrontAgain) << row.name;
        EXPECT_FALSE(askedWhileOpen) << row.name;
        ASSERT_EQ(boxes.asked().size(), 1) << row.name;
        EXPECT_EQ(boxes.asked()[0].title, "Beenden") << row.name;
        EXPECT_EQ(readFileBytes(file("k.nhn")), storedBytes) << row.name;  // "Nein"
        boxes.clear();
    }
}

// The session manager's side, as QSessionManager answers.
struct SessionManager {
    bool allowsInteraction() const { return interaction; }
    void release() { ++released; }
    void cancel() { ++cancelled; }

    bool interaction = true;
    int released = 0;
    int cancelled = 0;
};

// The session manager's request before a logout, over a window with a changed card index.
class MainWindowSessionManager : public MainWindowTest
{
protected:
    void SetUp() override { prepare(); }

    // "k.nhn" with three entries open, a fourth added, and the end of the session over the window.
    void prepare()
    {
        ASSERT_TRUE(writeDataFile(file("k.nhn"), 3));
        storedBytes = readFileBytes(file("k.nhn"));
        start({file("k.nhn")});
        sessionEnd = std::make_unique<SessionEnd>(window->SessionEndProgram());
        window->CardIndex().AppendEntry(sampleEntry(4));
        window->Settings().dataChanged = true;
    }

    // The card index in the file now.
    unsigned storedCount() const
    {
        WDaten saved;
        saved.SetFilePath(file("k.nhn"));
        EXPECT_FALSE(saved.LoadDataFile());
        return saved.GetEntryCount();
    }

    // The manager ends the session: Qt quits the application.
    static void endTheSession()
    {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    }

    QByteArray storedBytes;
    std::unique_ptr<SessionEnd> sessionEnd;
    SessionManager manager;
};

// The request only asks: the program runs on with the window and its answer until the manager ends
// the session.
TEST_F(MainWindowSessionManager, TheRequestAsksAndEndsNothing)
{
    struct Row {
        const char* name;
        Answer answer;
        unsigned stored;  // entries in the file afterwards
        bool released;    // else the logout is cancelled
        bool changedAfter;
    };
    const Row rows[] = {
        {"\"Ja\" saves", Answer::Yes, 4, true, false},
        {"\"Nein\" leaves the file", Answer::No, 3, true, true},
        {"\"Abbrechen\" cancels the logout", Answer::Cancel, 3, false, true},
    };
    for (const Row& row : rows) {
        if (!window)
            prepare();
        boxes.queue(row.answer);
        sessionEnd->AnswerCommitData(manager);
        ASSERT_EQ(boxes.asked().size(), 1) << row.name;
        EXPECT_EQ(boxes.asked()[0].title, "Beenden") << row.name;
        EXPECT_EQ(manager.released, row.released ? 1 : 0) << row.name;
        EXPECT_EQ(manager.cancelled, row.released ? 0 : 1) << row.name;
        EXPECT_TRUE(window->isVisible()) << row.name;
        EXPECT_EQ(window->Settings().dataChanged, row.changedAfter) << row.name;
        EXPECT_EQ(storedCount(), row.stored) << row.name;
        boxes.clear();
        sessionEnd.reset();
        window.reset();
        manager = {};
    }
}

// Without the manager's leave to ask, nothing is asked, saved or ended.
TEST_F(MainWindowSessionManager, WithoutLeaveToAskNothingHappens)
{
    manager.interaction = false;
    sessionEnd->AnswerCommitData(manager);
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(manager.released + manager.cancelled, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(readFileBytes(file("k.nhn")), storedBytes);
}

// "Nein" at the request, then the manager's end: the program ends without asking again, the file
// as it was.
TEST_F(MainWindowSessionManager, ItsEndAfterTheAnswerAsksNothingAgain)
{
    boxes.queue(Answer::No);
    sessionEnd->AnswerCommitData(manager);
    endTheSession();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(readFileBytes(file("k.nhn")), storedBytes);
}

// The entry editor open at the request: the request waits for it, so the entry typed is asked
// about and saved, where the logout used to be cancelled without a word.
TEST_F(MainWindowSessionManager, AnOpenEditorIsWaitedFor)
{
    bool editorStayedWithItsWork = false;
    bool askedAfterTheEditor = false;
    QPointer<QDialog> held;
    const WhileAsked beenden(QStringLiteral("Beenden"), [&] { askedAfterTheEditor = held && !held->isVisible(); });
    whenModal([&](QDialog* editor) {
        held = editor;
        editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_titel"))->SetText(QStringLiteral("Im Editor"));
        editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->SetText(QStringLiteral("Getippt"));
        // The user ends the editor while the request waits.
        QTimer::singleShot(0, editor, [&, editor] {
            editorStayedWithItsWork = editor->isVisible() && boxes.asked().isEmpty();
            editor->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
        });
        boxes.queue(Answer::Yes);
        sessionEnd->AnswerCommitData(manager);
    });
    trigger(MainCommand::NewEntry);
    EXPECT_TRUE(editorStayedWithItsWork);
    EXPECT_TRUE(askedAfterTheEditor);
    EXPECT_EQ(manager.released, 1);
    EXPECT_EQ(manager.cancelled, 0);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(storedCount(), 5u);
}

}  // namespace
