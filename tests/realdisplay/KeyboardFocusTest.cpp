// Whether the keyboard is in this program, as the X server has it at the moment of asking: another
// program's window counts as away before Qt's event loop has seen the switch; the window manager's
// own window, where it keeps the keyboard while it gives it to no window, leaves Qt's state to decide.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/RealInput.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/XConnection.h"

#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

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

TEST(KeyboardFocusOnScreen, TheWindowManagersOwnWindowLeavesItToQt)
{
    xcb_connection_t* x = XConnection::Get();
    ASSERT_NE(x, nullptr);
    const WId windowManagers = XConnection::WindowManagersWindow(x);
    ASSERT_NE(windowManagers, 0u) << "the window manager names no window of its own";
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    ASSERT_TRUE(showActive(&window));

    ASSERT_TRUE(moveFocusUnseen(windowManagers, FocusMove::Focus));
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive) << "Qt saw the change already";
    EXPECT_TRUE(KeyboardFocus::IsInThisProgram()) << "the window manager's own window counted as another program";
}

}  // namespace
