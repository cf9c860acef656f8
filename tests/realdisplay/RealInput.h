#pragma once

#include "platform/widgets/XConnection.h"
#include "realdisplay/FailureSnapshot.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <xcb/xcb.h>

// Input as a user gives it: xdotool sends key and pointer events through the X server (XTest), so
// the window manager, focus changes and Qt's own event path all take part. Waiting is polling with a
// time limit, never a fixed sleep.
namespace realinput {

// Generous, as other builds may load the machine; a passing wait ends as soon as its condition holds.
constexpr int waitLimitMs = 10000;

// Polls `condition` while the event loop runs; false when the limit passed first, saying where the
// keyboard was then (a wait that is meant to run out, as while another program keeps the keyboard,
// reads it as a plain false).
inline ::testing::AssertionResult waitFor(const std::function<bool()>& condition, int limitMs = waitLimitMs)
{
    if (QTest::qWaitFor(condition, limitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not within " << limitMs << " ms; " << keyboardWhereabouts();
}

// While it lives, the X server repeats no key held down. A key that is tapped is let go at once, but on
// a busy machine the server may take its press and get to its release only after the repeat delay:
// the "v" of a tapped Ctrl+V then typed a "v" after the paste. Keys held on purpose (keyDown) repeat
// as the user's do. The server has the setting before the constructor returns; xdotool's requests are
// all done when it exits (it closes its display), before the destructor turns repeating on again.
class TapsWithoutRepeat
{
public:
    TapsWithoutRepeat() { setRepeat(XCB_AUTO_REPEAT_MODE_OFF); }
    ~TapsWithoutRepeat() { setRepeat(XCB_AUTO_REPEAT_MODE_ON); }
    TapsWithoutRepeat(const TapsWithoutRepeat&) = delete;
    TapsWithoutRepeat& operator=(const TapsWithoutRepeat&) = delete;

private:
    static void setRepeat(std::uint32_t mode)
    {
        xcb_connection_t* x = XConnection::Get();
        if (x == nullptr)
            return;
        std::free(xcb_request_check(x, xcb_change_keyboard_control_checked(x, XCB_KB_AUTO_REPEAT_MODE, &mode)));
    }
};

// xdotool with `arguments`, to its end; false, with a failure, where it did not run through.
inline bool runXdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(waitLimitMs)) {
        ADD_FAILURE() << "xdotool did not answer: " << arguments.join(u' ').toStdString();
        return false;
    }
    const bool ok = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
    return ok;
}

inline bool xdotool(const QStringList& arguments)
{
    const bool ok = runXdotool(arguments);
    // The events are in the X server's queue now; let Qt read them.
    QCoreApplication::processEvents();
    return ok;
}

// xdotool's taps of keys, the X server repeating none of them; Qt reads them once repeating is on
// again, as a window they open may be driven from there and hold a key of its own.
inline bool tap(const QStringList& arguments)
{
    bool ok = false;
    {
        const TapsWithoutRepeat tapped;
        ok = runXdotool(arguments);
    }
    QCoreApplication::processEvents();
    return ok;
}

// How the X input focus goes to another window: `Activate` asks the window manager, as a click into the
// window would; `Focus` sets it directly, as a window manager itself does.
enum class FocusMove {
    Activate,
    Focus
};

// Moves the X input focus into `window` and waits until the X server has it there, without running this
// program's event loop (so unlike `xdotool` above): Qt has not yet seen the change, as while a command
// started just before the user's switch runs on.
// Asked again while it does not hold: a move at the X server's current time is ignored while that time
// still lags behind the last focus change.
inline bool moveFocusUnseen(WId window, const QStringList& xdotoolArguments)
{
    constexpr int settleMs = 1000;
    const QDeadlineTimer limit(waitLimitMs);
    while (!limit.hasExpired()) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), xdotoolArguments);
        if (!tool.waitForFinished(waitLimitMs))
            return false;
        const QDeadlineTimer settled(settleMs);
        while (!settled.hasExpired())
            if (focusedXWindow() == window)
                return true;
    }
    return false;
}

inline bool moveFocusUnseen(WId window, FocusMove move)
{
    return moveFocusUnseen(
        window, {move == FocusMove::Activate ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                 QString::number(window)});
}

// Keys in xdotool's names ("alt+f", "ctrl+v", "Return") to the window that has the focus, tapped.
inline bool key(const QString& chord)
{
    return tap({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"), chord});
}

// Text typed key by key, `delayMs` between the keys.
inline bool type(const QString& text, int delayMs = 12)
{
    return tap({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

inline bool keyDown(const QString& key)
{
    return xdotool({QStringLiteral("keydown"), key});
}
inline bool keyUp(const QString& key)
{
    return xdotool({QStringLiteral("keyup"), key});
}

// A left click at a point of the screen.
inline bool clickAt(QPoint global, int button = 1)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QString::number(button)});
}

inline bool clickOn(const QWidget* widget, int button = 1)
{
    return clickAt(widget->mapToGlobal(widget->rect().center()), button);
}

// Waits until `widget` is on the screen: shown, and its window mapped and exposed by the X server, so
// a click at it reaches it and nothing that was there before.
inline ::testing::AssertionResult waitExposed(const QWidget* widget)
{
    return waitFor([widget] {
        const QWidget* window = widget->window();
        return widget->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
    });
}

// Waits until the window manager has made `window` (shown by someone else, e.g. a dialog's exec)
// the active window, on the screen.
inline ::testing::AssertionResult waitActive(const QWidget* window)
{
    if (::testing::AssertionResult exposed = waitExposed(window); !exposed)
        return exposed << " (" << describe(window) << " was not exposed)";
    return waitFor([window] { return window->isActiveWindow(); }) << " (" << describe(window) << " was not active)";
}

// Waits until `window` has the keyboard: the X server sends it the keys, and Qt has a focus widget in it.
inline ::testing::AssertionResult hasKeyboard(const QWidget* window)
{
    return waitFor([window] {
               const QWidget* focus = QApplication::focusWidget();
               return window->isActiveWindow() && focus && focus->window() == window
                      && focusedXWindow() == window->winId();
           })
           << " (the keyboard was to be in " << describe(window) << ", X window " << window->winId() << ')';
}

// The message box of ours on the screen, active or not; null when none is.
inline QMessageBox* shownBox()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box && box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed())
            return box;
    return nullptr;
}

// Shows `window` and waits until the window manager made it the active window. Activated as the user's
// click would, once on the screen: a window of ours takes no keyboard while it is being mapped.
inline ::testing::AssertionResult showActive(QWidget* window)
{
    window->show();
    if (::testing::AssertionResult exposed = waitFor([window] {
            const QWindow* handle = window->windowHandle();
            return handle && handle->isExposed() && !(handle->flags() & Qt::WindowDoesNotAcceptFocus);
        });
        !exposed)
        return exposed << " (" << describe(window) << " was not exposed)";
    window->raise();
    window->activateWindow();
    return waitActive(window);
}

// A click on a menu bar's title of `menu`, and on an item of an open menu.
inline bool clickMenuTitle(const QMenuBar* bar, const QMenu* menu, int button = 1)
{
    return clickAt(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center()), button);
}

inline bool clickMenuItem(const QMenu* menu, QAction* item)
{
    return waitExposed(menu) && clickAt(menu->mapToGlobal(menu->actionGeometry(item).center()));
}

// Runs `drive` on the modal dialog of class `Dialog` once it is up, on the screen and active (it
// looks again every few milliseconds, from any event loop, also the dialog's own). The watch ends
// with `context`, so a dialog that never comes leaves nothing behind; a dialog `drive` leaves open
// is ended with `reject`, so a failing test never hangs.
template <typename Dialog>
void whenDialog(const std::function<void(Dialog*)>& drive, QObject* context)
{
    QTimer::singleShot(20, context, [drive, context] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            whenDialog<Dialog>(drive, context);
            return;
        }
        const QPointer<Dialog> open(dialog);
        if (const ::testing::AssertionResult active = waitActive(dialog))
            drive(dialog);
        else
            ADD_FAILURE() << "the dialog " << dialog->metaObject()->className()
                          << " did not become active: " << active.message();
        if (open && open->isVisible())
            open->reject();
    });
}

// Runs `act` once `ready` holds, looking every few milliseconds from whatever event loop runs and never
// holding one up; then `end`, also when `ready` did not come within the time limit.
inline void whenReady(const std::function<bool()>& ready, const std::function<void()>& act,
                      const std::function<void()>& end, QObject* context,
                      QDeadlineTimer limit = QDeadlineTimer(waitLimitMs))
{
    QTimer::singleShot(20, context, [=] {
        if (ready()) {
            act();
        } else if (!limit.hasExpired()) {
            whenReady(ready, act, end, context, limit);
            return;
        } else {
            ADD_FAILURE() << "what was waited for did not come; " << keyboardWhereabouts();
        }
        end();
    });
}

// Answers `dialog` through its window: a real click on its standard `button` (Ok, Cancel, ...), then
// waits until the dialog has closed.
inline bool pressButton(QDialog* dialog, QDialogButtonBox::StandardButton button)
{
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    const QPushButton* target = buttons ? buttons->button(button) : nullptr;
    if (target == nullptr) {
        ADD_FAILURE() << dialog->metaObject()->className() << " has no such button";
        return false;
    }
    const QPointer<QDialog> open(dialog);
    return waitExposed(target) && clickOn(target) && waitFor([open] { return !open || !open->isVisible(); });
}

// Keys and buttons a failed test left pressed would stay pressed on the display for the next test;
// every test starts and ends with all of them released.
class ReleasedInput : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { release(); }
    void OnTestEnd(const ::testing::TestInfo&) override { release(); }

private:
    static void release()
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"),
                   {QStringLiteral("keyup"), QStringLiteral("Shift_L"), QStringLiteral("Shift_R"),
                    QStringLiteral("Control_L"), QStringLiteral("Control_R"), QStringLiteral("Alt_L"),
                    QStringLiteral("Alt_R"), QStringLiteral("Super_L"), QStringLiteral("mouseup"), QStringLiteral("1"),
                    QStringLiteral("mouseup"), QStringLiteral("3")});
        tool.waitForFinished(waitLimitMs);
    }
};

inline const bool releasedInput = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleasedInput);
    return true;
}();

}  // namespace realinput
