// Whether the keyboard is in this program, as the X server has it at the moment of asking: another
// program's window counts as away before Qt's event loop has seen the switch; the window manager's
// own window, where it keeps the keyboard while it gives it to no window, leaves Qt's state to decide.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/RealInput.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/XConnection.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace realinput;

// Puts the X input focus into `window` as a window manager does, and waits until the X server has it
// there, without running this program's event loop: Qt has not yet seen the change.
bool focusUnseen(WId window)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(window)});
    if (!tool.waitForFinished(waitLimitMs))
        return false;
    const QDeadlineTimer limit(waitLimitMs);
    while (!limit.hasExpired())
        if (focusedXWindow() == window)
            return true;
    return false;
}

TEST(KeyboardFocusOnScreen, AnotherProgramsWindowIsAwayBeforeQtHasSeenTheSwitch)
{
    AnotherProgram other;
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(KeyboardFocus::IsInThisProgram());

    ASSERT_TRUE(focusUnseen(other.window()));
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

    ASSERT_TRUE(focusUnseen(windowManagers));
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive) << "Qt saw the change already";
    EXPECT_TRUE(KeyboardFocus::IsInThisProgram()) << "the window manager's own window counted as another program";
}

}  // namespace
