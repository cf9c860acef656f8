// Where the keys go as windows of ours come and go, under openbox, twm (no EWMH) and no window manager.
// Another program has the keyboard, and a window of ours is open, or comes late: a termination signal,
// the session manager's request or the window's late map never moves the keyboard to it. The keys the
// user types go on to the other program, and nothing of the card index changes. Only the user leaves
// the program: a window of ours closed after a return from another program, the start's question
// answered by a key, and a return to the desktop where the program waits leave the keyboard in it.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/AsAWindowIsShown.h"
#include "realdisplay/KeysReachingUs.h"
#include "realdisplay/OtherDesktop.h"
#include "realdisplay/RealInput.h"

#include "editor/FormNeueingabe.h"
#include "lists/FormStichliste.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/SessionEnd.h"
#include "platform/widgets/MessageBox.h"
#include "preferences/FormSettings.h"
#include "services/FormStarthinweis.h"
#include "support/CardIndexFixture.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace realinput;

// Counts Qt's warnings that it was asked to activate a window held from the keyboard, while it lives:
// Qt answers a blocked window's gain of the keyboard so when nothing takes the gain from it first.
class RefusedActivations
{
public:
    RefusedActivations()
    {
        count_ = 0;
        previous_ = qInstallMessageHandler(&RefusedActivations::record);
    }
    ~RefusedActivations() { qInstallMessageHandler(previous_); }
    RefusedActivations(const RefusedActivations&) = delete;
    RefusedActivations& operator=(const RefusedActivations&) = delete;
    [[nodiscard]] int count() const { return count_; }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text.contains(QLatin1String("WindowDoesNotAcceptFocus")))
            ++count_;
        if (previous_)
            previous_(type, context, text);
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::atomic<int> count_ = 0;
};

enum class Cause {
    Signal,          // kill -TERM, as a logout or a shutdown sends it
    SessionManager,  // the manager's request to commit before a logout
    LateMap,         // the user goes on to another program before the window is on the screen
    // The user goes to another program and comes back to the window, then closes it by Escape.
    ReturnThenEscape,
    // kill -TERM while the user is on another desktop; the user comes back to the program's.
    DesktopSwitchBack,
    // The program started from another program: its own question at the start answered by a key.
    StartQuestionByKey,
};

// The kinds of window the user may leave open.
enum class Kind {
    Question,    // "Eintrag löschen"
    Editor,      // the entry editor
    FileDialog,  // "Speichern unter"
    Settings,    // "Einstellungen"
    ListWindow,  // "Stichwortliste"
    JobWindow,   // "Verweise erstellen" running
    Done,        // its "Fertig"
};

QMessageBox* boxTitled(const QString& title)
{
    QMessageBox* box = shownBox();
    return box && box->windowTitle() == title ? box : nullptr;
}

// Whether a message box of ours is up, on the screen or not (on a desktop the user left it is never
// exposed).
bool anyBoxUp()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return true;
    return false;
}

template <typename Window>
Window* modalUp()
{
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() ? window
                                                                                                          : nullptr;
}

class KeyboardStaysAway : public ::testing::Test
{
protected:
    // Each row in a folder of its own, with its own card index and user folder: a row whose window was
    // ended by the test leaves side files that the next start would ask about.
    QString file(const QString& name) const { return QDir(dir.filePath(QString::number(rowNumber))).filePath(name); }
    void TearDown() override { (void)MessageBox::setHook(std::move(keptHook)); }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The window of `kind` on the screen; null while it is not.
    static QWidget* windowUp(Kind kind)
    {
        switch (kind) {
        case Kind::Question: return boxTitled(QStringLiteral("Eintrag löschen"));
        case Kind::Editor: return modalUp<FormNeueingabe>();
        case Kind::FileDialog: return modalUp<QFileDialog>();
        case Kind::Settings: return modalUp<FormSettings>();
        case Kind::ListWindow: return modalUp<FormStichliste>();
        case Kind::JobWindow: return modalUp<FormStarthinweis>();
        case Kind::Done: return modalUp<FormStarthinweis>() ? nullptr : shownBox();
        }
        return nullptr;
    }

    // Gives the command that opens `kind`; returns once the window has closed.
    void open(Kind kind)
    {
        switch (kind) {
        case Kind::Question: trigger(MainCommands::MainCommand::DeleteEntry); break;
        case Kind::Editor: trigger(MainCommands::MainCommand::NewEntry); break;
        case Kind::FileDialog: trigger(MainCommands::MainCommand::SaveAs); break;
        case Kind::Settings: trigger(MainCommands::MainCommand::Preferences); break;
        case Kind::ListWindow: trigger(MainCommands::MainCommand::KeywordList); break;
        case Kind::JobWindow:
        case Kind::Done: window->RebuildLinksCommand(); break;
        }
    }

    void trigger(MainCommands::MainCommand command) { window->CommandAction(MainCommands::Id(command))->trigger(); }

    // "Verweise erstellen" runs a job that waits for `ending` (or the wait limit), then is done.
    void holdReferenceJob()
    {
        window->Children().JobWindow().Runner().SetBodies(JobBuildReferences, {[this](JobContext&) {
                                                              (void)ending.tryAcquire(1, waitLimitMs);
                                                              return JobStep::Done;
                                                          }});
    }

    // What the user types into the other program: keys that would act in the window of `kind`.
    static QString keysFor(Kind kind)
    {
        switch (kind) {
        case Kind::Question:
        case Kind::Done: return QStringLiteral("Return");
        case Kind::Editor: return QStringLiteral("n e i n space d a n k e");
        case Kind::FileDialog: return QStringLiteral("n o t i z Return");
        case Kind::Settings:
        case Kind::JobWindow: return QStringLiteral("space Return");
        case Kind::ListWindow: return QStringLiteral("g e h e i m Return");
        }
        return {};
    }

    void requestFromOutside(Cause cause)
    {
        if (cause == Cause::Signal) {
            const QString program = QString::number(QCoreApplication::applicationPid());
            ASSERT_EQ(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-TERM"), program}), 0);
            // The signal reaches the event loop through its pipe.
            ASSERT_TRUE(waitFor([this] { return signalled(); }));
        } else if (cause == Cause::SessionManager) {
            (void)window->SessionEndProgram().askToEnd();
        }
    }

    // Whether the window of `kind` is the one this row watches for its late map (shown, not yet mapped).
    static bool isOfKind(Kind kind, QObject* object)
    {
        switch (kind) {
        case Kind::Question:
        case Kind::Done: return qobject_cast<QMessageBox*>(object) != nullptr;
        case Kind::Editor: return qobject_cast<FormNeueingabe*>(object) != nullptr;
        case Kind::FileDialog: return qobject_cast<QFileDialog*>(object) != nullptr;
        case Kind::Settings: return qobject_cast<FormSettings*>(object) != nullptr;
        case Kind::ListWindow: return qobject_cast<FormStichliste*>(object) != nullptr;
        case Kind::JobWindow: return qobject_cast<FormStarthinweis*>(object) != nullptr;
        }
        return false;
    }

    // Ends the row: the window closed, every later box answered "Nein" (nothing saved, nothing deleted),
    // the job let go.
    void closeRow(Kind kind, QObject* context)
    {
        (void)MessageBox::setHook([](const MessageBox::Request& request) {
            const bool asks = request.kind == MessageBox::Kind::YesNoCancel || request.kind == MessageBox::Kind::YesNo;
            return asks ? MessageBox::Answer::No : MessageBox::Answer::Ok;
        });
        ending.release();
        if (kind == Kind::JobWindow)
            return;  // it ends by itself, its "Fertig" answered by the hook
        // A list window refuses its close until its list is built, and this may run inside the build's
        // own wait for its worker (a timer of the row's comes due there), which goes on only once this
        // returns: the close is asked again from the event loop until the window has gone. Forced at
        // the wait limit, so a row that fails ends too.
        whenReady([kind] { return askToClose(kind); }, [] {},
                  [kind] {
                      if (auto* dialog = qobject_cast<QDialog*>(windowUp(kind)))
                          dialog->done(QDialog::Rejected);
                  },
                  context);
    }

    // Asks the window of `kind` to close as the user would; true once it is no longer up.
    static bool askToClose(Kind kind)
    {
        QWidget* open = windowUp(kind);
        if (auto* editor = qobject_cast<FormNeueingabe*>(open))
            editor->EndDialog(0);  // without storing, and without a question
        else if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        return windowUp(kind) == nullptr;
    }

    // The row's own folder with a card index of three entries, whose bytes are returned.
    QByteArray newRow(const QString& dataFile)
    {
        (void)MessageBox::setHook({});
        ++rowNumber;
        EXPECT_TRUE(QDir().mkpath(file(QStringLiteral("user"))));
        EXPECT_TRUE(fixtures::writeDataFile(file(dataFile), 3));
        return readFile(file(dataFile));
    }

    // The program with the row's card index, active.
    void start()
    {
        window = std::make_unique<Notizenhorst>(file(QStringLiteral("user")));
        ASSERT_TRUE(window->Create(CommandLine::FromArguments({file(QStringLiteral("kartei.nhn"))})));
        window->setGeometry(100, 100, 900, 700);
    }

    // Whether the main window has the keyboard and the user's next key reaches it.
    void expectKeysInTheMainWindow()
    {
        EXPECT_TRUE(hasKeyboard(window.get())) << "the keyboard left the program";
        const KeysReachingUs reaching;
        ASSERT_TRUE(key(QStringLiteral("ctrl+Next")));
        EXPECT_TRUE(waitFor([&reaching] { return reaching.count() > 0; })) << "the key went elsewhere";
    }

    // The user goes to another program and comes back to the window of `kind`, and closes it by
    // Escape: the keyboard stays in the program, with the main window, whichever window the window
    // manager hands it to as the window goes.
    void runReturnThenEscape(Kind kind)
    {
        (void)newRow(QStringLiteral("kartei.nhn"));
        ASSERT_NO_FATAL_FAILURE(start());
        AnotherProgram other;
        ASSERT_TRUE(showActive(window.get()));
        bool cameBack = false;
        bool closed = false;
        QObject scope;
        whenReady(
            [kind] {
                const QWidget* up = windowUp(kind);
                return up && up->isActiveWindow();
            },
            [&] {
                QWidget* up = windowUp(kind);
                ASSERT_TRUE(other.toFront());
                cameBack = goTo(up->winId()) && hasKeyboard(up);
                const QPointer<QWidget> open(up);
                ASSERT_TRUE(key(QStringLiteral("Escape")));
                closed = waitFor([open] { return !open || !open->isVisible(); });
            },
            [this, kind, &scope] { closeRow(kind, &scope); }, &scope);
        open(kind);
        ASSERT_TRUE(cameBack) << "the user did not get back to the window";
        ASSERT_TRUE(closed) << "Escape did not close the window";
        expectKeysInTheMainWindow();
        window.reset();
    }

    // kill -TERM while the user is on another desktop, a change unsaved: the close question waits on
    // the program's desktop; the user comes back there and answers it by a key ("n": not saved).
    void runDesktopSwitchBack()
    {
        const QByteArray stored = newRow(QStringLiteral("kartei.nhn"));
        ASSERT_NO_FATAL_FAILURE(start());
        const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
        ASSERT_TRUE(showActive(window.get()));
        window->Settings().dataChanged = true;
        OtherDesktop desktop;
        ASSERT_TRUE(desktop.enter());
        ASSERT_TRUE(waitFor([this] { return !window->windowHandle()->isExposed(); }));
        bool hadKeyboard = false;
        bool answered = false;
        QObject scope;
        whenReady([] { return anyBoxUp(); },
                  [&] {
                      ASSERT_TRUE(desktop.leave());
                      QMessageBox* box = nullptr;
                      ASSERT_TRUE(waitFor([&box] { return (box = shownBox()) != nullptr; }));
                      hadKeyboard = hasKeyboard(box);
                      const QPointer<QMessageBox> open(box);
                      answered = key(QStringLiteral("n")) && waitFor([open] { return !open || !open->isVisible(); });
                  },
                  [] {
                      if (QMessageBox* box = shownBox())
                          box->reject();
                  },
                  &scope);
        const QString program = QString::number(QCoreApplication::applicationPid());
        ASSERT_EQ(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-TERM"), program}), 0);
        EXPECT_TRUE(waitFor([this] { return !window->isVisible(); })) << "the request to end was lost";
        EXPECT_TRUE(hadKeyboard) << "back on its desktop, the question had no keyboard";
        EXPECT_TRUE(answered) << "the question's answer by key was lost";
        EXPECT_EQ(readFile(file(QStringLiteral("kartei.nhn"))), stored);
        window.reset();
    }

    // The program started while another program has the keyboard, with a backup copy to open: its
    // question, the program's first window, is answered by a key ("n": the copy is not saved under a
    // new name); the main window that comes next has the keyboard.
    void runStartQuestionByKey()
    {
        (void)newRow(QStringLiteral("U.NHB"));
        AnotherProgram other;
        ASSERT_TRUE(goTo(other.window()));  // no window of ours is up, which Qt's state would follow
        QObject scope;
        bool answered = false;
        whenDialog<QMessageBox>(
            [&answered](QMessageBox* question) {
                ASSERT_TRUE(hasKeyboard(question));
                answered = key(QStringLiteral("n"));
            },
            &scope);
        window = std::make_unique<Notizenhorst>(file(QStringLiteral("user")));
        ASSERT_TRUE(window->Create(CommandLine::FromArguments({file(QStringLiteral("U.NHB"))})));
        ASSERT_TRUE(answered) << "the start's question did not come with the keyboard";
        expectKeysInTheMainWindow();
        window.reset();
    }

    void runRow(Kind kind, Cause cause)
    {
        switch (cause) {
        case Cause::ReturnThenEscape: runReturnThenEscape(kind); return;
        case Cause::DesktopSwitchBack: runDesktopSwitchBack(); return;
        case Cause::StartQuestionByKey: runStartQuestionByKey(); return;
        default: break;
        }
        const QByteArray stored = newRow(QStringLiteral("kartei.nhn"));
        const RefusedActivations refused;
        ASSERT_NO_FATAL_FAILURE(start());
        const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
        AnotherProgram other;
        ASSERT_TRUE(showActive(window.get()));
        ASSERT_TRUE(hasKeyboard(window.get()));
        (void)ending.tryAcquire(ending.available());
        holdReferenceJob();
        QObject scope;
        // "Fertig" follows the job window once that is up.
        if (kind == Kind::Done)
            whenReady([] { return modalUp<FormStarthinweis>() != nullptr; }, [] {}, [this] { ending.release(); },
                      &scope);
        bool switched = cause != Cause::LateMap;
        AsAWindowIsShown switchAsItMaps(
            [kind, cause](QObject* shown) { return cause == Cause::LateMap && isOfKind(kind, shown); },
            [&](QWidget*) { switched = other.toFrontUnseen(); });
        bool looked = false;
        bool keptFocus = false;
        int keysReached = -1;
        bool stillUp = false;
        whenReady(
            [kind, cause] {
                const QWidget* up = windowUp(kind);
                return up && (cause == Cause::LateMap || up->isActiveWindow());
            },
            [&] {
                if (cause != Cause::LateMap) {
                    ASSERT_TRUE(other.toFront());
                    requestFromOutside(cause);
                }
                ASSERT_TRUE(windowManagerCaughtUp());
                const KeysReachingUs reaching;
                ASSERT_TRUE(xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")}
                                    + keysFor(kind).split(u' ')));
                ASSERT_TRUE(windowManagerCaughtUp());
                keysReached = reaching.count();
                keptFocus = other.keepsInputFocus();
                stillUp = windowUp(kind) != nullptr;
                looked = true;
            },
            [this, kind, &scope] { closeRow(kind, &scope); }, &scope);
        open(kind);
        EXPECT_TRUE(switched) << "the other program did not take the keyboard";
        ASSERT_TRUE(looked);
        EXPECT_TRUE(keptFocus) << "the keyboard left the other program";
        EXPECT_EQ(keysReached, 0) << "keys typed in the other program reached this one";
        EXPECT_TRUE(stillUp) << "the keys answered the window";
        EXPECT_EQ(refused.count(), 0) << "Qt was asked to activate a window held from the keyboard";
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
        EXPECT_EQ(readFile(file(QStringLiteral("kartei.nhn"))), stored);
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("notiz.nhn"))));
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("notiz"))));
        // The request kept by the signal or the manager is carried out once the window has gone.
        if (cause != Cause::LateMap) {
            EXPECT_TRUE(waitFor([this] { return !window->isVisible(); })) << "the kept request to end was lost";
        }
        window.reset();
    }

    // Whether the request to end has reached the program: its close is kept until it can run.
    bool signalled() const { return window->findChild<QObject*>(QStringLiteral("closeRetry")) != nullptr; }

    QTemporaryDir dir;
    int rowNumber = 0;
    std::unique_ptr<Notizenhorst> window;
    QSemaphore ending;
    MessageBox::Hook keptHook = MessageBox::setHook({});  // the boxes show themselves on the screen
};

TEST_F(KeyboardStaysAway, TheKeysGoToTheProgramInFront)
{
    struct Row {
        const char* name;
        Kind kind;
        Cause cause;
        bool needsDesktops = false;  // EWMH's virtual desktops
    };
    const Row rows[] = {
        {"a question, a signal", Kind::Question, Cause::Signal},
        {"a question, the session manager", Kind::Question, Cause::SessionManager},
        {"a question coming late", Kind::Question, Cause::LateMap},
        {"the editor, a signal", Kind::Editor, Cause::Signal},
        {"the editor, the session manager", Kind::Editor, Cause::SessionManager},
        {"the editor coming late", Kind::Editor, Cause::LateMap},
        {"a file dialog, a signal", Kind::FileDialog, Cause::Signal},
        {"a file dialog, the session manager", Kind::FileDialog, Cause::SessionManager},
        {"a file dialog coming late", Kind::FileDialog, Cause::LateMap},
        {"the settings, a signal", Kind::Settings, Cause::Signal},
        {"the settings, the session manager", Kind::Settings, Cause::SessionManager},
        {"the settings coming late", Kind::Settings, Cause::LateMap},
        {"a list window, a signal", Kind::ListWindow, Cause::Signal},
        {"a list window, the session manager", Kind::ListWindow, Cause::SessionManager},
        {"a list window coming late", Kind::ListWindow, Cause::LateMap},
        {"a job window, a signal", Kind::JobWindow, Cause::Signal},
        {"a job window, the session manager", Kind::JobWindow, Cause::SessionManager},
        {"a job window coming late", Kind::JobWindow, Cause::LateMap},
        {"\"Fertig\", a signal", Kind::Done, Cause::Signal},
        {"\"Fertig\", the session manager", Kind::Done, Cause::SessionManager},
        {"\"Fertig\" coming late", Kind::Done, Cause::LateMap},
        {"a question closed after a return from another program", Kind::Question, Cause::ReturnThenEscape},
        {"the settings closed after a return from another program", Kind::Settings, Cause::ReturnThenEscape},
        {"the start's question answered by a key", Kind::Question, Cause::StartQuestionByKey},
        {"back on the desktop where \"Beenden\" waits", Kind::Question, Cause::DesktopSwitchBack, true},
    };
    const char* only = std::getenv("NH_KEYBOARD_ROW");  // one row alone, when looking into it
    for (const Row& row : rows) {
        if ((only && *only && QString::fromUtf8(only) != QString::fromUtf8(row.name))
            || (row.needsDesktops && !windowManagerKeepsEwmh()))
            continue;
        SCOPED_TRACE(row.name);
        runRow(row.kind, row.cause);
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
