// The main window closed through the window manager, or the session's end, while the entry editor
// is open: the editor, which keeps the program open, comes to the front. While the user works in
// another program it comes without the keyboard and asks for attention, so what is typed there never
// reaches it.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/MainWindowEditorOnScreen.h"
#include "realdisplay/OtherDesktop.h"
#include "realdisplay/WindowState.h"

#include "controls/ExtendedRTB.h"
#include "platform/SessionEnd.h"
#include "platform/widgets/XConnection.h"
#include "support/RowName.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

namespace {

using namespace realinput;

// The X connection of this program, as the window manager's messages are sent on it.
class XDisplay
{
public:
    XDisplay() : connection_(XConnection::Get()) {}
    bool ready() const { return connection_ != nullptr; }

    // Asks the window manager to close `window`, as its close button does.
    void closeThroughWindowManager(const QWidget* window)
    {
        constexpr std::uint32_t fromTheUser = 2;
        XConnection::AskWindowManager(connection_, xcb_window_t(window->winId()), "_NET_CLOSE_WINDOW",
                                      {XCB_CURRENT_TIME, fromTheUser, 0, 0, 0});
    }

private:
    xcb_connection_t* connection_;
};

// The boxes show themselves on the screen, until the test's hook takes them again.
class ShownBoxes
{
public:
    ShownBoxes() = default;
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;
    ~ShownBoxes()
    {
        if (hooked_)
            hookAgain();
    }
    void hookAgain() { (void)MessageBox::setHook(std::exchange(hooked_, {})); }

private:
    MessageBox::Hook hooked_ = MessageBox::setHook({});
};

// kill -TERM from another program, as a logout or a shutdown sends it.
void sendTermination()
{
    const QString program = QString::number(QCoreApplication::applicationPid());
    ASSERT_EQ(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-TERM"), program}), 0);
}

class MainWindowCloseOnScreen : public MainWindowEditorOnScreen
{
protected:
    // Types a title into a new entry, goes to another program and from there asks the program to end
    // through `askToEnd`: the editor asks for attention with the title, the other program keeps the
    // keyboard, and nothing ends or is asked.
    void expectTheEditorToKeepItsWork(const std::function<void()>& askToEnd)
    {
        QString kept;
        bool askedForAttention = false;
        bool keptAway = false;
        bool windowStayed = false;
        runInEditor([&](FormNeueingabe& editor) {
            auto* title = editor.findChild<ExtendedRTB*>(QStringLiteral("rtb_titel"));
            ASSERT_TRUE(realinput::type(QStringLiteral("Angefangen")));
            ASSERT_TRUE(waitFor([title] { return title->GetText() == QStringLiteral("Angefangen"); }));
            // Where the user works before the program is asked to end.
            AnotherProgram other;
            ASSERT_TRUE(other.toFront()) << "the other program did not take the keyboard";
            askToEnd();
            askedForAttention = waitFor([&editor] { return demandsAttention(&editor); });
            ASSERT_TRUE(realinput::type(QStringLiteral("danke")));
            keptAway = other.keepsInputFocus();
            kept = title->GetText();
            windowStayed = window->isVisible();
        });
        EXPECT_TRUE(askedForAttention) << "the editor did not ask for attention";
        EXPECT_TRUE(keptAway) << "the editor took the keyboard from the program in front";
        EXPECT_EQ(kept, "Angefangen");
        EXPECT_TRUE(windowStayed);
        EXPECT_TRUE(boxes.asked().isEmpty());
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    }
};

TEST_F(MainWindowCloseOnScreen, TheOpenEditorComesToTheFrontWithItsTypedWork)
{
    XDisplay display;
    ASSERT_TRUE(display.ready());
    expectTheEditorToKeepItsWork([&] { display.closeThroughWindowManager(window.get()); });
}

// kill -TERM from another program, as a logout or a shutdown sends it.
TEST_F(MainWindowCloseOnScreen, TheSessionsEndKeepsTheEditorWithItsTypedWork)
{
    const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
    expectTheEditorToKeepItsWork([] { sendTermination(); });
}

// The user went to another virtual desktop, leaving the editor with its typed work: a signal's end
// brings the editor over to the user's desktop, in front but without the keyboard (a signal is not
// the user's act), and the program keeps the request until the editor has closed.
TEST_F(MainWindowCloseOnScreen, TheEditorOnAnotherDesktopComesToTheUsersDesktop)
{
    const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
    OtherDesktop desktop;
    bool cameOver = false;
    bool tookKeyboard = true;
    runInEditor([&](FormNeueingabe& editor) {
        ASSERT_TRUE(realinput::type(QStringLiteral("Angefangen")));
        ASSERT_TRUE(desktop.enter()) << "the window manager did not switch desktops";
        ASSERT_TRUE(waitFor([&editor] { return !editor.windowHandle()->isExposed(); }));
        sendTermination();
        cameOver = waitFor([&editor] { return VirtualDesktop::Of(&editor) == VirtualDesktop::Current(); });
        tookKeyboard = windowManagerCaughtUp() && focusedXWindow() == editor.winId();
        boxes.queue(MessageBox::Answer::No);  // the kept request asks once the editor has gone
    });
    EXPECT_TRUE(cameOver) << "the editor stayed on the desktop the user left";
    EXPECT_FALSE(tookKeyboard) << "the signal gave the editor the keyboard";
    EXPECT_TRUE(waitFor([this] { return !window->isVisible(); })) << "the kept request was not carried out";
}

// A question of the program's own is up when the signal comes, the user in another program: the
// question asks for attention without taking the keyboard; the user comes to it, and once it is
// answered the program asks its close question.
TEST_F(MainWindowCloseOnScreen, ASignalUnderAQuestionAsksOnceTheQuestionIsAnswered)
{
    const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
    window->Settings().dataChanged = true;
    // The first question shows itself on the screen; the test's hook takes the boxes again after it.
    ShownBoxes shown;
    bool cameToFront = false;
    bool askedBeneath = true;
    QObject scope;
    whenDialog<QMessageBox>(
        [&](QMessageBox* question) {
            AnotherProgram other;
            ASSERT_TRUE(other.toFront()) << "the other program did not take the keyboard";
            sendTermination();
            cameToFront = waitFor([question] { return demandsAttention(question); }) && other.keepsInputFocus();
            // The user comes to it (its entry in the task bar).
            ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QString::number(question->winId())}));
            ASSERT_TRUE(hasKeyboard(question));
            shown.hookAgain();
            askedBeneath = !boxes.asked().isEmpty();
            boxes.queue(MessageBox::Answer::No);
            ASSERT_TRUE(key(QStringLiteral("Escape")));  // "Abbrechen": the card index stays loaded
        },
        &scope);
    trigger(mainwindowtest::MainCommand::Open);
    EXPECT_TRUE(cameToFront) << "the question did not ask for attention, or took the keyboard";
    EXPECT_FALSE(askedBeneath);
    EXPECT_TRUE(waitFor([this] { return !window->isVisible(); })) << "the kept request was not carried out";
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].title, "Beenden");
}

// kill -TERM while the user types in another program, a change unsaved: the close question comes up
// without the keyboard and asks for attention, so what is typed there answers nothing. It takes the
// keyboard when the user comes to it; "Abbrechen" keeps the program with its change.
TEST_F(MainWindowCloseOnScreen, ASignalsQuestionLeavesTheKeyboardWithTheProgramInFront)
{
    const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
    window->Settings().dataChanged = true;
    const ShownBoxes shown;
    AnotherProgram other;
    ASSERT_TRUE(other.toFront()) << "the other program did not take the keyboard";
    QString asked;
    bool keptKeyboard = false;
    bool askedForAttention = false;
    bool answeredByTyping = true;
    bool tookKeyboardOnReturn = false;
    bool askingOnReturn = true;
    bool over = false;
    QObject scope;
    whenReady([] { return shownBox() != nullptr; },
              [&] {
                  QMessageBox* box = shownBox();
                  asked = box->windowTitle();
                  keptKeyboard = other.keepsKeyboard();
                  askedForAttention = demandsAttention(box);
                  ASSERT_TRUE(realinput::type(QStringLiteral("nein danke")));
                  ASSERT_TRUE(windowManagerCaughtUp());
                  answeredByTyping = !box->isVisible();
                  // The user comes back to it (its entry in the task bar).
                  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QString::number(box->winId())}));
                  tookKeyboardOnReturn = hasKeyboard(box);
                  askingOnReturn = windowManagerCaughtUp() && demandsAttention(box);
                  ASSERT_TRUE(key(QStringLiteral("Escape")));  // "Abbrechen"
              },
              [&over] {
                  if (QMessageBox* box = shownBox())
                      box->reject();
                  over = true;
              },
              &scope);
    sendTermination();
    ASSERT_TRUE(waitFor([&over] { return over; }));
    EXPECT_EQ(asked, "Beenden");
    EXPECT_TRUE(keptKeyboard) << "the question took the keyboard";
    EXPECT_TRUE(askedForAttention);
    EXPECT_FALSE(answeredByTyping) << "the keys typed into the other program answered the question";
    EXPECT_TRUE(tookKeyboardOnReturn);
    EXPECT_FALSE(askingOnReturn) << "the question still asks for attention with the user in it";
    EXPECT_TRUE(waitFor([] { return shownBox() == nullptr; }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Settings().dataChanged);
}

// The user elsewhere while the program asks something, and back where its question waits.
class UserAway
{
public:
    virtual ~UserAway() = default;
    // True once the user is there, `window` (the program's, active until then) left behind.
    virtual bool go(const QWidget& window) = 0;
    // True once the user is back on the desktop where `question` waits, and the question is on the
    // screen there, ready for the keyboard.
    virtual bool comeBack(const QWidget& question) = 0;
};

class OnAnotherDesktop : public UserAway
{
public:
    bool go(const QWidget& window) override
    {
        return desktop_.enter() && waitFor([&window] {
                   return !window.windowHandle()->isExposed()
                          && QGuiApplication::applicationState() != Qt::ApplicationActive;
               });
    }
    bool comeBack(const QWidget& question) override
    {
        return desktop_.leave() && waitExposed(&question) && windowManagerCaughtUp();
    }

private:
    OtherDesktop desktop_;
};

class InAnotherProgram : public UserAway
{
public:
    bool go(const QWidget&) override { return other_.toFront(); }
    bool comeBack(const QWidget&) override { return true; }

private:
    AnotherProgram other_;
};

struct AwayCase {
    const char* name;
    std::function<std::unique_ptr<UserAway>()> make;
};

void PrintTo(const AwayCase& row, std::ostream* out)
{
    *out << row.name;
}

const AwayCase kAway[] = {
    {"on another desktop", [] { return std::make_unique<OnAnotherDesktop>(); }},
    {"in another program", [] { return std::make_unique<InAnotherProgram>(); }},
};

// The message box of ours that is up, on the screen or not (a window on a desktop the user left is
// never exposed); null when none is.
QMessageBox* boxUp()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    return nullptr;
}

class SignalsQuestionWhileAway : public MainWindowCloseOnScreen, public ::testing::WithParamInterface<AwayCase>
{};

// kill -TERM while the user is away, a change unsaved: the close question asks for attention wherever
// it is, through the window manager's state and the urgency hint, both of which hold until the user
// comes to it; the task bar's click on it then ends both.
TEST_P(SignalsQuestionWhileAway, ItsQuestionAsksForAttentionUntilTheUserComes)
{
    const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
    window->Settings().dataChanged = true;
    const ShownBoxes shown;
    const std::unique_ptr<UserAway> away = GetParam().make();
    ASSERT_TRUE(away->go(*window)) << "the user did not get away";
    bool urgentWhileAway = false;
    bool demandingWhileAway = false;
    bool tookKeyboard = false;
    bool urgentOnReturn = true;
    bool demandingOnReturn = true;
    bool over = false;
    QObject scope;
    whenReady([] { return boxUp() != nullptr; },
              [&] {
                  QMessageBox* box = boxUp();
                  ASSERT_TRUE(windowManagerCaughtUp());
                  urgentWhileAway = isUrgent(box);
                  demandingWhileAway = demandsAttention(box);
                  ASSERT_TRUE(away->comeBack(*box));
                  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QString::number(box->winId())}));
                  tookKeyboard = hasKeyboard(box);
                  urgentOnReturn = isUrgent(box);
                  demandingOnReturn = windowManagerCaughtUp() && demandsAttention(box);
                  ASSERT_TRUE(key(QStringLiteral("Escape")));  // "Abbrechen"
              },
              [&over] {
                  if (QMessageBox* box = boxUp())
                      box->reject();
                  over = true;
              },
              &scope);
    sendTermination();
    ASSERT_TRUE(waitFor([&over] { return over; }));
    EXPECT_TRUE(urgentWhileAway) << "the question carried no urgency hint";
    EXPECT_TRUE(demandingWhileAway) << "the window manager did not show that the question wants the user";
    EXPECT_TRUE(tookKeyboard);
    EXPECT_FALSE(urgentOnReturn) << "the question stayed urgent with the user in it";
    EXPECT_FALSE(demandingOnReturn) << "the question still asks for attention with the user in it";
    EXPECT_TRUE(waitFor([] { return boxUp() == nullptr; }));
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(WhereTheUserIs, SignalsQuestionWhileAway, ::testing::ValuesIn(kAway), fixtures::RowName());

}  // namespace
