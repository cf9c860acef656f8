// Whether the keyboard is in this program, as the X server has it at the moment of asking: another
// program's window counts as away before Qt's event loop has seen the switch; the window manager's
// own window, where it keeps the keyboard while it gives it to no window, leaves Qt's state to decide.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/RealInput.h"
#include "realdisplay/WindowState.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/UserActTime.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "platform/widgets/XConnection.h"
#include "platform/widgets/XServerGrab.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace realinput;

TEST(KeyboardFocusOnScreen, AnotherProgramsWindowIsAwayBeforeQtHasSeenTheSwitch)
{
    AnotherProgram other;
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(KeyboardFocus::IsInThisProgram());

    ASSERT_TRUE(moveFocusUnseen(other.window(), FocusMove::Focus));
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive) << "Qt saw the switch already";
    EXPECT_FALSE(KeyboardFocus::IsInThisProgram());
}

// The window around a window of ours, where the X server puts the keyboard back for a moment as a
// dialog of ours closes, until the window manager moves it on.
WId frameOf(const QWidget& window)
{
    xcb_connection_t* x = XConnection::Get();
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(x, xcb_query_tree(x, xcb_window_t(window.winId())), nullptr), &std::free);
    return tree && tree->parent != tree->root ? tree->parent : 0;
}

// The window manager's own windows have the keyboard for no program: whether this program has it is
// left to Qt, and a window of ours that is to take it asks the window manager, which moves it on.
TEST(KeyboardFocusOnScreen, TheWindowManagersOwnWindowsLeaveItToQtAndToTheWindowManager)
{
    xcb_connection_t* x = XConnection::Get();
    ASSERT_NE(x, nullptr);
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    QWidget next;
    next.setGeometry(450, 100, 300, 200);
    ASSERT_TRUE(showActive(&next));
    const struct {
        const char* name;
        WId holder;
    } rows[] = {
        {"its own window", XConnection::WindowManagersWindow(x)},
        {"the frame around a window of ours", showActive(&window) ? frameOf(window) : 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.holder, 0u) << "no such window";
        ASSERT_TRUE(showActive(&window));
        {
            // The window manager moves the keyboard on from a window of its own only once the server
            // is let go: until then it stays there, as it does while a dialog of ours closes.
            const XServerGrab held(x);
            xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, xcb_window_t(row.holder), XCB_CURRENT_TIME);
            const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
                xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
            ASSERT_TRUE(focus && focus->focus == row.holder) << "the window took no keyboard";
            EXPECT_TRUE(KeyboardFocus::IsInThisProgram()) << "the window manager's window counted as another program";
            (void)KeyboardFocus::Give(&next);
        }
        EXPECT_TRUE(waitActive(&next));
        EXPECT_TRUE(waitFor([&next] { return focusedXWindow() == next.winId(); }));
    }
}

// Another program's window that the window manager does not manage (an override-redirect window, as a
// menu or a compositor's own window is): keys typed there go to that program, so it has the keyboard,
// though no WM_STATE marks its window as a program's.
class UnmanagedWindowOfAnother
{
public:
    UnmanagedWindowOfAnother() : x_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(x_) != 0)
            return;
        window_ = xcb_generate_id(x_);
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root, 20,
                          20, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(x_, window_);
        // Given again until it holds: a move at the server's current time is ignored while that time
        // still lags behind the last focus change.
        const QDeadlineTimer limit(waitLimitMs);
        while (!limit.hasExpired() && !hasFocus())
            xcb_set_input_focus(x_, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
    }
    ~UnmanagedWindowOfAnother() { xcb_disconnect(x_); }
    UnmanagedWindowOfAnother(const UnmanagedWindowOfAnother&) = delete;
    UnmanagedWindowOfAnother& operator=(const UnmanagedWindowOfAnother&) = delete;
    WId window() const { return window_; }

private:
    bool hasFocus() const
    {
        const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
            xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr), &std::free);
        return focus && focus->focus == window_;
    }

    xcb_connection_t* x_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

TEST(KeyboardFocusOnScreen, AnotherProgramsWindowWithoutWindowManagerStateIsAnotherProgramsStill)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(windowManagerCaughtUp());  // nothing it was asked for comes after
    const UnmanagedWindowOfAnother other;
    ASSERT_NE(other.window(), 0u);
    ASSERT_EQ(focusedXWindow(), other.window()) << "the other program's window took no keyboard";
    EXPECT_FALSE(KeyboardFocus::IsInThisProgram()) << "counted as no program's";
    EXPECT_EQ(KeyboardFocus::HolderOfFocus(XConnection::Get()), KeyboardFocus::Holder::AnotherProgram);
}

// The time of the X server once it is later than `after`: a property change on `window` (of ours)
// comes back with the server's time, asked again until that time has passed `after`.
class ServerTime : public QAbstractNativeEventFilter
{
public:
    explicit ServerTime(xcb_window_t window) : window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ServerTime() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ServerTime(const ServerTime&) = delete;
    ServerTime& operator=(const ServerTime&) = delete;

    std::uint32_t laterThan(std::uint32_t after)
    {
        xcb_connection_t* x = XConnection::Get();
        const std::uint32_t probe = XConnection::Atom(x, "_NH_TIME_PROBE", XConnection::AtomIs::Make);
        const QDeadlineTimer limit(waitLimitMs);
        while (!limit.hasExpired() && std::int32_t(time_ - after) <= 0) {
            const std::uint32_t value = 0;
            time_ = after;
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, window_, probe, XCB_ATOM_CARDINAL, 32, 1, &value);
            xcb_flush(x);
            (void)waitFor([this, after] { return time_ != after; });
        }
        return time_;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY
            && event->window == window_)
            time_ = event->time;
        return false;
    }

private:
    xcb_window_t window_;
    std::uint32_t time_ = 0;
};

// The window manager's offers of the keyboard to a window of ours (ICCCM's WM_TAKE_FOCUS), as it
// gives the window the keyboard it was asked for.
class KeyboardOffers : public QAbstractNativeEventFilter
{
public:
    explicit KeyboardOffers(xcb_window_t window) : window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeyboardOffers() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    KeyboardOffers(const KeyboardOffers&) = delete;
    KeyboardOffers& operator=(const KeyboardOffers&) = delete;
    bool came() const { return came_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_client_message_event_t*>(message);
        if (eventType != "xcb_generic_event_t" || (event->response_type & ~0x80) != XCB_CLIENT_MESSAGE
            || event->window != window_ || event->format != 32)
            return false;
        xcb_connection_t* x = XConnection::Get();
        if (event->type == XConnection::Atom(x, "WM_PROTOCOLS", XConnection::AtomIs::Make)
            && event->data.data32[0] == XConnection::Atom(x, "WM_TAKE_FOCUS", XConnection::AtomIs::Make))
            came_ = true;
        return false;
    }

private:
    xcb_window_t window_;
    bool came_ = false;
};

// A command's window is to take the keyboard, but the last focus change came after the user's act (the
// window manager moved the keyboard within the program since, or a switch of the user's is on its way):
// the move at the act's time is ignored, and the window manager is asked with that time instead, never
// a move at the current time, which would undo a switch the user made since. It used to move the
// keyboard again at the current time.
TEST(KeyboardFocusOnScreen, AMoveOlderThanTheLastFocusChangeAsksTheWindowManagerWithTheActsTime)
{
    if (!windowManagerKeepsEwmh())
        GTEST_SKIP() << "no window manager to ask";
    xcb_connection_t* x = XConnection::Get();
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    QWidget other;
    other.setGeometry(100, 400, 300, 200);
    QWidget next;
    next.setGeometry(450, 100, 300, 200);
    ASSERT_TRUE(showActive(&next));
    ASSERT_TRUE(showActive(&other));
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(clickOn(&window));  // the user's act
    ASSERT_TRUE(windowManagerCaughtUp());
    // The server's time has passed the act's (the window manager's activation that followed the click
    // included, which counts as the act too).
    ServerTime server(xcb_window_t(other.winId()));
    std::uint32_t act = 0;
    std::uint32_t now = 0;
    do {
        act = UserActTime::Latest(KeyboardFocus::ActiveWindowIsOurs(x));
        now = server.laterThan(act);
    } while (std::int32_t(now - UserActTime::Latest(KeyboardFocus::ActiveWindowIsOurs(x))) <= 0);
    const KeyboardOffers offers(xcb_window_t(next.winId()));
    {
        // A focus change after the act (the window manager's, or the user's switch), which the window
        // manager learns of only once the server is let go.
        const XServerGrab held(x);
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, xcb_window_t(other.winId()), XCB_CURRENT_TIME);
        (void)KeyboardFocus::Give(&next);
    }
    // The window manager, asked, gives it the keyboard: no switch of the user's came after the act.
    EXPECT_TRUE(waitFor([&offers] { return offers.came(); })) << "the window manager was not asked";
    EXPECT_TRUE(waitActive(&next));
}

// A request from outside the user's reach (a termination signal) while the user works in a window of
// ours: the question it brings comes without the keyboard, and asks for attention all the same, so the
// user learns why the keys reach nothing. It used to ask only while another program had the keyboard.
TEST(KeyboardFocusOnScreen, AWindowHeldFromTheKeyboardAsksForAttentionWhileTheUserWorksHere)
{
    QWidget main;
    main.setGeometry(100, 100, 500, 300);
    ASSERT_TRUE(showActive(&main));
    ASSERT_TRUE(clickOn(&main));  // the user is in the program
    WorkEndWhileAway::NoteRequestFromOutside();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Beenden"), QStringLiteral("Beenden?"),
                         QMessageBox::Yes | QMessageBox::No, &main);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    EXPECT_TRUE(waitExposed(&question));
    EXPECT_TRUE(windowManagerCaughtUp());
    EXPECT_EQ(focusedXWindow(), main.winId()) << "the question took the keyboard";
    EXPECT_TRUE(isUrgent(&question)) << "the question did not ask for attention";
    question.hide();
    WorkEndWhileAway::Forget();
}

}  // namespace
