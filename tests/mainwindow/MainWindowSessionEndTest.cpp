// The system's end of the session (a logout, a shutdown, kill, Strg+C) closes the program as the
// user's close of its main window does: the questions keep what is not saved.
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/ProgramRun.h"

#include "platform/SessionEnd.h"
#include "platform/SessionManagerLoss.h"

#include "controls/ExtendedRTB.h"
#include "editor/FormFremdwort.h"
#include "editor/WFremd.h"
#include "search/FormShow.h"
#include "search/SavedResults.h"
#include "services/CardIndexJobs.h"
#include "services/FormStarthinweis.h"
#include "services/WLesezeichen.h"
#include "services/WindowWorker.h"
#include "support/FileBytes.h"
#include "support/HeldWork.h"
#include "support/ModalDriver.h"
#include "support/TerminationSignalRows.h"
#include "support/WhileAsked.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

// The titles of the open card index.
QStringList titlesOf(const WDaten& data)
{
    QStringList titles;
    for (const SDaten& entry : data.GetEntries())
        titles << entry[SDaten::Title];
    return titles;
}

// The titles of the boxes asked, in order.
QStringList titlesAsked(const MessageBoxHook& boxes)
{
    QStringList titles;
    for (const MessageBox::Request& asked : boxes.asked())
        titles << asked.title;
    return titles;
}

class MainWindowSessionEnd : public MainWindowTest
{
protected:
    // Runs the program as main.cpp does on "k.nhn" (three entries); `whenShown` runs once its window
    // shows. The program's exit code, or -2 when it still ran at the time limit (then ended here).
    int runProgram(const std::function<void()>& whenShown)
    {
        EXPECT_TRUE(writeNewCardIndex(file("k.nhn"), 3));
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

    // The titles of the card index in the file now.
    QStringList storedTitles() const
    {
        WDaten saved;
        saved.SetFilePath(file("k.nhn"));
        EXPECT_FALSE(saved.LoadDataFile());
        return titlesOf(saved);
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

// A signal while a question whose answer changes the card index is open ("Eintrag löschen"): the
// box is answered and gone while its own event loop still runs, and the kept close comes due there.
// It waits until the command has made the deletion and asked its own question, then asks, and "Ja"
// saves the card index without the entry.
TEST_F(MainWindowSessionEnd, ASignalUnderAQuestionWaitsForItsCommandToFinish)
{
    QStringList atBeenden;
    const WhileAsked beenden(QStringLiteral("Beenden"), [&atBeenden] { atBeenden = titlesOf(MainForm->CardIndex()); });
    bool dueInTheQuestion = false;
    const int exitCode = runProgram([&] {
        change();
        // The question shows itself, with its own event loop; the hook answers the boxes after it.
        MessageBox::Hook hooked = MessageBox::setHook({});
        whenModal([&](QDialog* dialog) {
            auto* question = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(question, nullptr);
            sendToProcess(SIGTERM);
            QTimer* retry = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&retry] {
                retry = MainForm->findChild<QTimer*>(QStringLiteral("closeRetry"));
                return retry && retry->isActive();
            })) << "the signal's request was not kept";
            (void)MessageBox::setHook(std::move(hooked));
            boxes.queue(Answer::No);   // "Verweise aktualisieren"
            boxes.queue(Answer::Yes);  // "Beenden"
            QObject scope;
            int due = 0;
            QObject::connect(retry, &QTimer::timeout, &scope, [&due] { ++due; });
            question->defaultButton()->click();  // "Ja": the deletion follows once the loop returns
            dueInTheQuestion = QTest::qWaitFor([&due] { return due >= 1; });
        });
        MainForm->CommandAction(MainCommands::Id(MainCommand::DeleteEntry))->trigger();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(dueInTheQuestion);
    EXPECT_EQ(titlesAsked(boxes), QStringList({"Verweise aktualisieren", "Beenden"}));
    ASSERT_EQ(atBeenden.size(), 3) << "asked before the deletion";
    EXPECT_EQ(storedTitles(), atBeenden);
}

// An ICE connection to a stand-in for the session manager, another process, watched as Qt's session
// management watches its own: a message that arrives is processed from the event loop. The
// connection is a bare one, or a session client's registered with the manager, as Qt's is.
class ManagerConnection
{
public:
    enum class Protocol {
        Bare,
        SessionManagement
    };

    explicit ManagerConnection(Protocol protocol = Protocol::Bare)
    {
        peer_.start(QStringLiteral(NH_ICE_PEER_PATH), {});
        if (!peer_.waitForReadyRead(20000))
            return;
        const QByteArray ids = peer_.readLine().trimmed();
        if (!(protocol == Protocol::Bare ? openBare(ids) : openClient(ids)))
            return;
        while (!peer_.canReadLine() && peer_.waitForReadyRead(20000)) {
        }
        if (peer_.readLine().trimmed() != "verbunden")
            return;
        watch_ = std::make_unique<QSocketNotifier>(IceConnectionNumber(connection_), QSocketNotifier::Read);
        QObject::connect(watch_.get(), &QSocketNotifier::activated, [this] {
            ++readings_;
            (void)IceProcessMessages(connection_, nullptr, nullptr);
        });
        ready_ = true;
    }
    ~ManagerConnection()
    {
        watch_.reset();
        if (client_)
            (void)SmcCloseConnection(client_, 0, nullptr);
        else if (connection_)
            (void)IceCloseConnection(connection_);
        peer_.closeWriteChannel();
        peer_.waitForFinished(20000);
    }
    ManagerConnection(const ManagerConnection&) = delete;
    ManagerConnection& operator=(const ManagerConnection&) = delete;

    bool ready() const { return ready_; }
    // The manager goes away without a word, as a killed one does.
    bool goAway()
    {
        peer_.closeWriteChannel();
        return peer_.waitForFinished(20000);
    }
    // The manager sends an error ("ice-fehler", "xsmp-fehler", "ice-hinweis": see ice_peer).
    bool sendError(const char* error)
    {
        return peer_.write(QByteArray(error) + '\n') > 0 && peer_.waitForBytesWritten(20000);
    }
    // How often the connection was read.
    int readings() const { return readings_; }

private:
    bool openBare(const QByteArray& ids)
    {
        char error[256] = {};
        connection_ = IceOpenConnection(const_cast<char*>(ids.constData()), nullptr, False, 0, sizeof error, error);
        if (!connection_)
            ADD_FAILURE() << "no connection to the stand-in manager: " << error;
        return connection_ != nullptr;
    }
    bool openClient(const QByteArray& ids)
    {
        SmcCallbacks callbacks = {};
        callbacks.save_yourself.callback = [](SmcConn, SmPointer, int, Bool, int, Bool) {};
        callbacks.die.callback = [](SmcConn, SmPointer) {};
        callbacks.save_complete.callback = [](SmcConn, SmPointer) {};
        callbacks.shutdown_cancelled.callback = [](SmcConn, SmPointer) {};
        const unsigned long mask =
            SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask;
        char* clientId = nullptr;
        char error[256] = {};
        client_ = SmcOpenConnection(const_cast<char*>(ids.constData()), nullptr, SmProtoMajor, SmProtoMinor, mask,
                                    &callbacks, nullptr, &clientId, sizeof error, error);
        std::free(clientId);
        if (!client_) {
            ADD_FAILURE() << "no session with the stand-in manager: " << error;
            return false;
        }
        connection_ = SmcGetIceConnection(client_);
        return true;
    }

    QProcess peer_;
    SmcConn client_ = nullptr;
    IceConn connection_ = nullptr;
    std::unique_ptr<QSocketNotifier> watch_;
    int readings_ = 0;
    bool ready_ = false;
};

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

    // The manager's request to commit, as it arrives while a command is in progress. A request that
    // waited there for the command would wait for ever (the command's own wait returns only after
    // it): the test program then ends with a failure instead of hanging.
    void requestWhileBusy()
    {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] {
            std::fprintf(stderr, "The session manager's request waited for the command in progress.\n");
            std::abort();
        });
        limit.start(20000);
        sessionEnd->AnswerCommitData(manager);
    }

    // The closes that are not the manager's end: a signal's and the user's.
    struct OtherClose {
        const char* name;
        std::function<void()> close;
    };
    std::vector<OtherClose> otherCloses()
    {
        return {{"a signal", [] { sendToProcess(SIGTERM); }}, {"the user's close", [this] { (void)closeWindow(); }}};
    }

    // The next row of a table starts with a window of its own.
    void startAgain()
    {
        boxes.clear();
        sessionEnd.reset();
        window.reset();
        manager = {};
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
        startAgain();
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

// The entry editor open at the request: the request cannot wait for it (Qt answers the manager when
// it returns), so it cancels the logout and keeps the request. The editor keeps its work; once it has
// closed the user is told why the logout was cancelled, and the close asks about the entry typed.
TEST_F(MainWindowSessionManager, AnOpenEditorCancelsTheLogoutAndTheEndFollowsIt)
{
    bool editorStayedWithItsWork = false;
    bool askedAfterTheEditor = false;
    QPointer<QDialog> held;
    const WhileAsked beenden(QStringLiteral("Beenden"), [&] { askedAfterTheEditor = held && !held->isVisible(); });
    whenModal([&](QDialog* editor) {
        held = editor;
        editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_titel"))->SetText(QStringLiteral("Im Editor"));
        editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->SetText(QStringLiteral("Getippt"));
        requestWhileBusy();
        editorStayedWithItsWork = editor->isVisible() && boxes.asked().isEmpty();
        EXPECT_EQ(manager.cancelled, 1);
        EXPECT_EQ(manager.released, 0);
        boxes.queue(Answer::Yes);
        editor->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    trigger(MainCommand::NewEntry);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); })) << "the kept request was not carried out";
    EXPECT_TRUE(editorStayedWithItsWork);
    EXPECT_TRUE(askedAfterTheEditor);
    ASSERT_GE(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked().constLast().title, "Beenden");
    EXPECT_EQ(boxes.asked()[boxes.asked().size() - 2].title, "Abmelden abgebrochen");
    EXPECT_EQ(manager.released, 0);
    ASSERT_EQ(storedCount(), 5u);
}

// The request arrives while "Verweise erstellen" runs, inside the job's wait for its worker: it asks
// nothing over the job and cancels the logout at once. The job ends as usual with "Fertig"; then the
// user is told why the logout was cancelled, and the close asks and saves what the job changed.
TEST_F(MainWindowSessionManager, ARequestDuringAJobCancelsTheLogoutAndTheEndFollowsTheJob)
{
    QSemaphore running;
    QSemaphore goOn;
    const JobBody build = CardIndexJobs::Body(JobBuildReferences, QString());
    window->Children().JobWindow().Runner().SetBodies(JobBuildReferences, {[&, build](JobContext& context) {
                                                          running.release();
                                                          goOn.acquire();
                                                          return build(context);
                                                      }});
    bool askedOverTheJob = true;
    std::function<void()> requestWhileTheJobRuns = [&] {
        if (!running.tryAcquire()) {
            QTimer::singleShot(1, requestWhileTheJobRuns);
            return;
        }
        requestWhileBusy();
        askedOverTheJob = !boxes.asked().isEmpty();
        goOn.release();
    };
    QTimer::singleShot(0, requestWhileTheJobRuns);
    boxes.queue(Answer::Yes);  // "Beenden"
    trigger(MainCommand::RebuildReferences);
    EXPECT_FALSE(askedOverTheJob);
    EXPECT_EQ(manager.cancelled, 1);
    EXPECT_EQ(manager.released, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); })) << "the kept request was not carried out";
    EXPECT_EQ(titlesAsked(boxes), QStringList({"Fertig", "Abmelden abgebrochen", "Beenden"}));
    WDaten saved;
    saved.SetFilePath(file("k.nhn"));
    ASSERT_FALSE(saved.LoadDataFile());
    ASSERT_EQ(saved.GetEntryCount(), 4u);
    EXPECT_FALSE(saved.GetEntry(0)[SDaten::References].isEmpty()) << "the job's references were not saved";
    EXPECT_EQ(saved.GetEntry(0)[SDaten::References], window->CardIndex().GetEntry(0)[SDaten::References]);
}

// The request arrives while the keyword tree builds, inside the build's wait for its worker: it
// cancels the logout at once; once the build is over the user is told why, and the close asks.
TEST_F(MainWindowSessionManager, ARequestDuringAListBuildCancelsTheLogoutAndTheEndFollowsTheBuild)
{
    bool askedDuringTheBuild = true;
    {
        HeldWork held;
        std::function<void()> requestWhileHeld = [&] {
            if (!WindowWorker::AnyBusy()) {
                QTimer::singleShot(1, requestWhileHeld);
                return;
            }
            held.waitUntilHeld();
            requestWhileBusy();
            askedDuringTheBuild = !boxes.asked().isEmpty();
            held.release();
        };
        QTimer::singleShot(0, requestWhileHeld);
        trigger(MainCommand::KeywordTree);
    }
    EXPECT_FALSE(askedDuringTheBuild);
    EXPECT_EQ(manager.cancelled, 1);
    EXPECT_EQ(manager.released, 0);
    boxes.queue(Answer::Yes);  // "Beenden"
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); })) << "the kept request was not carried out";
    EXPECT_EQ(titlesAsked(boxes), QStringList({"Abmelden abgebrochen", "Beenden"}));
    EXPECT_EQ(storedCount(), 4u);
}

// The answer holds for the card index it answered: a change made after it, before the manager's end
// (a command that went on after the answer), is asked about at the end.
TEST_F(MainWindowSessionManager, AChangeAfterTheAnswerIsAskedAboutAtTheEnd)
{
    boxes.queue(Answer::No);
    sessionEnd->AnswerCommitData(manager);
    ASSERT_EQ(manager.released, 1);
    window->CardIndex().AppendEntry(sampleEntry(5));
    window->Settings().dataChanged = true;
    boxes.queue(Answer::Yes);
    endTheSession();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }));
    EXPECT_EQ(titlesAsked(boxes), QStringList({"Beenden", "Beenden"}));
    EXPECT_EQ(storedCount(), 5u);
}

// A checkpoint asks as a logout does and ends nothing: after "Nein" there, a signal or the user's
// close asks as usual, and only the manager's own end would have passed on the answer. The manager's
// end that arrives while that close question is up is answered by it: after "Abbrechen" there the
// next close asks again.
TEST_F(MainWindowSessionManager, ACheckpointsAnswerLetsNoOtherClosePass)
{
    for (const bool endDuringTheQuestion : {false, true}) {
        for (const OtherClose& row : otherCloses()) {
            const std::string name = std::string(row.name) + (endDuringTheQuestion ? ", the end during it" : "");
            if (!window)
                prepare();
            boxes.queue(Answer::No);
            sessionEnd->AnswerCommitData(manager);
            ASSERT_EQ(manager.released, 1) << name;
            bool ended = !endDuringTheQuestion;
            const WhileAsked beenden(QStringLiteral("Beenden"), [&] {
                if (!std::exchange(ended, true))
                    endTheSession();
            });
            boxes.queue(Answer::Cancel);
            row.close();
            EXPECT_TRUE(QTest::qWaitFor([this] { return boxes.asked().size() == 2; })) << name;
            QCoreApplication::processEvents();
            EXPECT_TRUE(ended) << name;
            EXPECT_TRUE(window->isVisible()) << name;
            EXPECT_TRUE(window->Settings().dataChanged) << name;
            boxes.queue(Answer::No);
            row.close();
            EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); })) << name;
            EXPECT_EQ(titlesAsked(boxes), QStringList({"Beenden", "Beenden", "Beenden"})) << name;
            EXPECT_EQ(readFileBytes(file("k.nhn")), storedBytes) << name;
            startAgain();
        }
    }
}

// Every question of the close is asked inside the request: the result window's saved results,
// the bookmarks that cannot be written, the extra backup's missing folder. The manager's end
// then carries out what was answered and shows nothing: a failure it finds (the settings file
// that cannot be written) goes to the error output.
TEST_F(MainWindowSessionManager, TheEndAfterTheAnswerAsksNothingMore)
{
    Ssearchtabs tab;
    tab.numbers = {1, 2};
    tab.term1 = "Gespeichert";
    tab.code2 = -1;
    writeFileBytes(file("k.nhs"), SavedResults::Bytes({tab}));
    trigger(MainCommand::LoadSearchResults);
    FormShow& results = window->Children().ResultWindow();
    ASSERT_TRUE(results.isOpen);
    results.AddListTab(QStringLiteral("3"), QStringLiteral("Neu"));
    const QByteArray storedResults = readFileBytes(file("k.nhs"));
    // The card index as in its file, with a bookmark its side file cannot take (a folder there).
    window->Settings().dataChanged = false;
    window->Bookmarks().AddBookmark(2);
    ASSERT_TRUE(QDir().mkpath(file("k.nhl")));
    window->Settings().MajorBackup = true;
    window->Settings().Backupabfrage = true;
    window->Settings().Backuppfad = file("fehlt");
    const QString settingsFile = QDir(userFolder()).filePath(QStringLiteral("notizenhorst.ini"));
    ASSERT_TRUE(QFile::remove(settingsFile));
    ASSERT_TRUE(QDir().mkpath(settingsFile));
    boxes.clear();

    boxes.queue(Answer::No);   // "Schließen der Suchergebnisse"
    boxes.queue(Answer::Yes);  // "Beenden": without the bookmarks
    boxes.queue(Answer::No);   // "Extra-Backup: Fehler": without the extra backup
    sessionEnd->AnswerCommitData(manager);
    EXPECT_EQ(manager.released, 1);
    EXPECT_EQ(titlesAsked(boxes), QStringList({"Schließen der Suchergebnisse", "Beenden", "Extra-Backup: Fehler"}));
    EXPECT_TRUE(window->isVisible());

    testing::internal::CaptureStderr();
    endTheSession();
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(results.isVisible());
    EXPECT_EQ(boxes.asked().size(), 3) << "asked at the end: " << titlesAsked(boxes).join(", ").toStdString();
    EXPECT_NE(errorOutput.find("Fehler beim Speichern!"), std::string::npos) << errorOutput;
    EXPECT_EQ(readFileBytes(file("k.nhs")), storedResults) << "\"Nein\" left the saved results";
}

// Nobody answers a box at the manager's end, whoever shows it: a window's own close says its
// failure on the error output (the foreign-word window, whose list cannot be written), and the rest
// of the end does not wait behind it (the settings are written).
TEST_F(MainWindowSessionManager, AtItsEndTheWindowsTellTheirFailuresOnTheErrorOutput)
{
    trigger(MainCommand::ForeignWordList);
    FormFremdwort& words = window->Children().ForeignWordWindow();
    ASSERT_TRUE(words.isVisible());
    const QString wordsFile = QDir(userFolder()).filePath(QString::fromUtf16(WFremd::kFileName));
    (void)QFile::remove(wordsFile);
    ASSERT_TRUE(QDir().mkpath(wordsFile));  // a folder at its name
    const QString settingsFile = QDir(userFolder()).filePath(QStringLiteral("notizenhorst.ini"));
    boxes.queue(Answer::Yes);  // "Beenden": saved
    sessionEnd->AnswerCommitData(manager);
    ASSERT_EQ(manager.released, 1);
    ASSERT_TRUE(QFile::remove(settingsFile));
    boxes.clear();

    testing::internal::CaptureStderr();
    endTheSession();
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(words.isVisible());
    EXPECT_TRUE(boxes.asked().isEmpty()) << "shown at the end: " << titlesAsked(boxes).join(", ").toStdString();
    EXPECT_NE(errorOutput.find("notizenhorst: Fehler beim Speichern!\nDie Datei \"" + wordsFile.toStdString()),
              std::string::npos)
        << errorOutput;
    EXPECT_TRUE(QFileInfo::exists(settingsFile));
}

// A bookmark set after the answer, before the manager's end, is written at the end as every close
// writes the bookmarks: the answer spares the questions, not what needs none. A bookmarks file that
// cannot be written then is said on the error output.
TEST_F(MainWindowSessionManager, TheEndWritesTheBookmarksSetAfterTheAnswer)
{
    struct Row {
        const char* name;
        bool writable;
    };
    const Row rows[] = {{"written", true}, {"unwritable", false}};
    for (const Row& row : rows) {
        if (!window)
            prepare();
        boxes.queue(Answer::Yes);  // "Beenden": saved
        sessionEnd->AnswerCommitData(manager);
        ASSERT_EQ(manager.released, 1) << row.name;
        ASSERT_FALSE(window->Settings().dataChanged) << row.name;
        window->Bookmarks().AddBookmark(2);
        if (!row.writable) {
            ASSERT_TRUE(QDir().mkpath(file("k.nhl"))) << row.name;  // a folder at its name
        }
        testing::internal::CaptureStderr();
        endTheSession();
        const std::string errorOutput = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(window->isVisible()) << row.name;
        EXPECT_EQ(titlesAsked(boxes), QStringList({"Beenden"})) << row.name;
        if (row.writable) {
            EXPECT_EQ(readFileBytes(file("k.nhl")), WLesezeichen::Serialize({2})) << row.name;
        } else {
            EXPECT_NE(errorOutput.find("Die Lesezeichen zur Datei"), std::string::npos) << row.name << errorOutput;
        }
        startAgain();
        (void)QFile::remove(file("k.nhl"));
    }
}

// The manager's request while the close question is up (from a signal or the user's close) joins
// it: the logout waits for no answer and is cancelled, and "Abbrechen" there keeps the program
// without another word or question.
TEST_F(MainWindowSessionManager, ARequestDuringTheCloseQuestionJoinsIt)
{
    for (const OtherClose& row : otherCloses()) {
        if (!window)
            prepare();
        bool requested = false;
        const WhileAsked beenden(QStringLiteral("Beenden"), [&] {
            if (std::exchange(requested, true))
                return;
            sessionEnd->AnswerCommitData(manager);
        });
        boxes.queue(Answer::Cancel);
        row.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return requested; })) << row.name;
        EXPECT_EQ(manager.cancelled, 1) << row.name;
        EXPECT_EQ(manager.released, 0) << row.name;
        auto* retry = window->findChild<QTimer*>(QStringLiteral("closeRetry"));
        EXPECT_TRUE(!retry || !retry->isActive()) << row.name << ": a request was kept";
        QCoreApplication::processEvents();
        EXPECT_EQ(titlesAsked(boxes), QStringList({"Beenden"})) << row.name;
        EXPECT_TRUE(window->isVisible()) << row.name;
        EXPECT_TRUE(window->Settings().dataChanged) << row.name;
        startAgain();
    }
}

// The program after its session manager's connection broke or reported an error: it goes on with
// its unsaved change and does not read the connection again and again.
void expectGoesOn(const ManagerConnection& manager, Notizenhorst& window, const char* name)
{
    const int readings = manager.readings();
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_EQ(manager.readings(), readings) << name << ": the connection is read again and again";
    EXPECT_TRUE(window.isVisible()) << name;
    EXPECT_TRUE(window.Settings().dataChanged) << name;
    EXPECT_EQ(window.CardIndex().GetEntryCount(), 4u) << name;
}

// The session manager goes away while the program runs: its connection breaks under the program,
// which goes on without it with its unsaved change, and does not read the closed connection again
// and again.
TEST_F(MainWindowSessionManager, AManagerThatGoesAwayEndsNothing)
{
    ManagerConnection manager;
    ASSERT_TRUE(manager.ready());
    const int droppedBefore = SessionManagerLoss::Dropped();
    ASSERT_TRUE(manager.goAway());
    ASSERT_TRUE(QTest::qWaitFor([] { return SessionManagerLoss::Dropped() > 0; }));
    EXPECT_EQ(SessionManagerLoss::Dropped(), droppedBefore + 1);
    expectGoesOn(manager, *window, "gone");
    boxes.queue(Answer::Yes);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(storedCount(), 4u);
}

// The session manager reports an error after which the connection or its protocol cannot go on:
// libICE's and libSM's own handlers would end the process on the spot. The program drops the
// connection as a broken one, says why on the error output, and goes on without a manager. An
// error the connection goes on after is reported as libICE reports it, and the connection stays.
TEST_F(MainWindowSessionManager, AManagersProtocolErrorEndsNothing)
{
    struct Row {
        const char* name;
        const char* error;
        bool fatal;
        const char* said;
    };
    const Row rows[] = {
        {"ICE's error, fatal to the connection", "ice-fehler", true, "meldet einen Fehler im Protokoll"},
        {"the session management's error, fatal to its protocol", "xsmp-fehler", true,
         "meldet einen Fehler im Protokoll"},
        {"ICE's error that the connection goes on after", "ice-hinweis", false, "Offending minor opcode"}};
    for (const Row& row : rows) {
        ManagerConnection manager(ManagerConnection::Protocol::SessionManagement);
        ASSERT_TRUE(manager.ready()) << row.name;
        const int droppedBefore = SessionManagerLoss::Dropped();
        const int readingsBefore = manager.readings();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(manager.sendError(row.error)) << row.name;
        const bool handled = QTest::qWaitFor([&] {
            return row.fatal ? SessionManagerLoss::Dropped() > droppedBefore : manager.readings() > readingsBefore;
        });
        const std::string errorOutput = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(handled) << row.name;
        EXPECT_EQ(SessionManagerLoss::Dropped(), droppedBefore + (row.fatal ? 1 : 0)) << row.name;
        EXPECT_NE(errorOutput.find(row.said), std::string::npos) << row.name << errorOutput;
        expectGoesOn(manager, *window, row.name);
    }
    boxes.queue(Answer::Yes);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(storedCount(), 4u);
}

}  // namespace
