// The main window closed through the window manager, or the session's end, while the entry editor
// is open: the editor, which keeps the program open, comes to the front with the keyboard.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/MainWindowEditorOnScreen.h"
#include "realdisplay/OtherDesktop.h"

#include "controls/ExtendedRTB.h"
#include "platform/SessionEnd.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

namespace {

using namespace realinput;

// The X connection of this program, as the window manager's messages are sent on it.
class XDisplay
{
public:
    XDisplay()
    {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 ? x11->connection() : nullptr;
        if (connection_)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    bool ready() const { return connection_ != nullptr; }

    // Asks the window manager to close `window`, as its close button does.
    void closeThroughWindowManager(const QWidget* window)
    {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = xcb_window_t(window->winId());
        request.type = atom("_NET_CLOSE_WINDOW");
        request.data.data32[0] = XCB_CURRENT_TIME;
        request.data.data32[1] = 2;  // from the user
        xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

class MainWindowCloseOnScreen : public MainWindowEditorOnScreen
{
protected:
    // Types a title into a new entry, goes to another program and from there asks the program to end
    // through `askToEnd`: the editor comes to the front with the title, and nothing ends or is asked.
    void expectTheEditorToKeepItsWork(const std::function<void()>& askToEnd)
    {
        QString kept;
        bool activated = false;
        bool windowStayed = false;
        runInEditor([&](FormNeueingabe& editor) {
            auto* title = editor.findChild<ExtendedRTB*>(QStringLiteral("rtb_titel"));
            ASSERT_TRUE(realinput::type(QStringLiteral("Angefangen")));
            ASSERT_TRUE(waitFor([title] { return title->GetText() == QStringLiteral("Angefangen"); }));
            // Where the user works before the program is asked to end.
            AnotherProgram other;
            ASSERT_TRUE(other.toFront()) << "the other program did not take the keyboard";
            askToEnd();
            activated = waitActive(&editor);
            kept = title->GetText();
            windowStayed = window->isVisible();
        });
        EXPECT_TRUE(activated) << "the editor did not come to the front";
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
    expectTheEditorToKeepItsWork([] {
        const QString program = QString::number(QCoreApplication::applicationPid());
        ASSERT_EQ(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-TERM"), program}), 0);
    });
}

// The user went to another virtual desktop, leaving the editor with its typed work: a signal's end
// brings the editor over to the user's desktop, in front with the keyboard, and the program keeps
// the request until the editor has closed.
TEST_F(MainWindowCloseOnScreen, TheEditorOnAnotherDesktopComesToTheUsersDesktop)
{
    const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
    OtherDesktop desktop;
    bool cameOver = false;
    bool activated = false;
    runInEditor([&](FormNeueingabe& editor) {
        ASSERT_TRUE(realinput::type(QStringLiteral("Angefangen")));
        ASSERT_TRUE(desktop.enter()) << "the window manager did not switch desktops";
        ASSERT_TRUE(waitFor([&editor] { return !editor.windowHandle()->isExposed(); }));
        const QString program = QString::number(QCoreApplication::applicationPid());
        ASSERT_EQ(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-TERM"), program}), 0);
        cameOver = waitFor([&editor] { return VirtualDesktop::Of(&editor) == VirtualDesktop::Current(); });
        activated = waitActive(&editor);
        boxes.queue(MessageBox::Answer::No);  // the kept request asks once the editor has gone
    });
    EXPECT_TRUE(cameOver) << "the editor stayed on the desktop the user left";
    EXPECT_TRUE(activated) << "the editor did not come to the front";
    EXPECT_TRUE(waitFor([this] { return !window->isVisible(); })) << "the kept request was not carried out";
}

// A question of the program's own is up when the signal comes, the user in another program: the
// question comes to the front, and once it is answered the program asks its close question.
TEST_F(MainWindowCloseOnScreen, ASignalUnderAQuestionAsksOnceTheQuestionIsAnswered)
{
    const SessionEnd sessionEnd(window->SessionEndProgram());  // as the application holds it
    window->Settings().dataChanged = true;
    // The first question shows itself on the screen; the test's hook takes the boxes again after it.
    struct ShownBoxes {
        MessageBox::Hook hooked = MessageBox::setHook({});
        void hookAgain() { (void)MessageBox::setHook(std::exchange(hooked, {})); }
        ~ShownBoxes()
        {
            if (hooked)
                hookAgain();
        }
    } shown;
    bool cameToFront = false;
    bool askedBeneath = true;
    QObject scope;
    whenDialog<QMessageBox>(
        [&](QMessageBox* question) {
            AnotherProgram other;
            ASSERT_TRUE(other.toFront()) << "the other program did not take the keyboard";
            const QString program = QString::number(QCoreApplication::applicationPid());
            ASSERT_EQ(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-TERM"), program}), 0);
            cameToFront = waitActive(question);
            shown.hookAgain();
            askedBeneath = !boxes.asked().isEmpty();
            boxes.queue(MessageBox::Answer::No);
            ASSERT_TRUE(key(QStringLiteral("Escape")));  // "Abbrechen": the card index stays loaded
        },
        &scope);
    trigger(mainwindowtest::MainCommand::Open);
    EXPECT_TRUE(cameToFront) << "the question did not come to the front";
    EXPECT_FALSE(askedBeneath);
    EXPECT_TRUE(waitFor([this] { return !window->isVisible(); })) << "the kept request was not carried out";
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].title, "Beenden");
}

}  // namespace
