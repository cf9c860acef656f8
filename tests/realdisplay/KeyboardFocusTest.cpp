// Whether the keyboard is in this program, as the X server has it at the moment of asking: another
// program's window counts as away before Qt's event loop has seen the switch; the window manager's
// own window, where it keeps the keyboard while it gives it to no window, leaves Qt's state to decide.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/RealInput.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/XConnection.h"
#include "platform/widgets/XServerGrab.h"

#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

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

}  // namespace
