#pragma once

#include "realdisplay/RealInput.h"
#include "realdisplay/WindowManagerCaughtUp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace realinput {

// The arguments for xdotool by which the user goes to `window`: the window manager activates it, as a
// click into it would; without a window manager that takes the request (twm, none) the pointer goes
// into it, where twm's focus follows the pointer, and the focus is put there, as a click-to-focus
// window manager does.
inline QStringList goingTo(WId window)
{
    const QString id = QString::number(window);
    if (windowManagerKeepsEwmh())
        return {QStringLiteral("windowactivate"), id};
    return {QStringLiteral("mousemove"), QStringLiteral("--window"),    id, QStringLiteral("5"),
            QStringLiteral("5"),         QStringLiteral("windowfocus"), id};
}

// The user goes to `window` (another program's, or one of ours), as `goingTo` says; true once it has
// the X input focus.
inline bool goTo(WId window)
{
    constexpr int settleMs = 2000;
    return xdotool(goingTo(window)) && waitFor([window] { return focusedXWindow() == window; }, settleMs);
}

// Another program on the same display (xmessage, a client of its own): `toFront` gives it the
// keyboard as a click into it would.
class AnotherProgram
{
public:
    AnotherProgram()
    {
        process_.start(QStringLiteral("xmessage"),
                       {QStringLiteral("-title"), title(), QStringLiteral("Ein anderes Programm")});
        // Once its window is mapped, the window manager has taken it on.
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                 QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title()});
        if (search.waitForFinished(waitLimitMs))
            window_ = WId(search.readAllStandardOutput().split('\n').value(0).toULongLong());
        if (window_ == 0)
            ADD_FAILURE() << "xmessage did not come up";
        // What the window manager does with a new window (gives it the keyboard) is done before a window
        // of ours comes: done late, it would take the keyboard from that window.
        else if (const ::testing::AssertionResult caughtUp = windowManagerCaughtUp(); !caughtUp)
            ADD_FAILURE() << caughtUp.message();
    }
    ~AnotherProgram()
    {
        process_.kill();
        process_.waitForFinished(waitLimitMs);
    }
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

    // True once it has the keyboard and Qt counts this program inactive. Asked again when the window
    // manager gave the keyboard to a window of ours it was still mapping instead.
    bool toFront()
    {
        constexpr int attempts = 3;
        constexpr int settleMs = 2000;
        for (int attempt = 0; attempt < attempts && window_ != 0; ++attempt) {
            // No --sync: a refused activation would keep xdotool waiting and fail the test there.
            if (xdotool(goingTo(window_)) && waitFor([this] { return hasKeyboard(); }, settleMs))
                return true;
        }
        return false;
    }
    // The user goes to it, and this program has not yet seen it go: its event loop does not run
    // meanwhile (a command started just before the switch runs on). True once it has the X input focus.
    bool toFrontUnseen() { return moveFocusUnseen(window_, goingTo(window_)); }
    // Whether it keeps the keyboard once the window manager has done what this program asked of it
    // (a window of ours asking for the keyboard would have it then).
    bool keepsKeyboard() const { return windowManagerCaughtUp() && hasKeyboard(); }
    // Whether it keeps the X input focus, so the keys go to it. (Qt may count a window of ours active
    // all the same: the window manager's offer of the keyboard reaches Qt though the window took none.)
    bool keepsInputFocus() const { return windowManagerCaughtUp() && focusedXWindow() == window_; }
    // Its window, which has the X input focus while it has the keyboard.
    WId window() const { return window_; }
    bool hasKeyboard() const
    {
        return focusedXWindow() == window_ && QGuiApplication::applicationState() != Qt::ApplicationActive;
    }

private:
    static QString title() { return QStringLiteral("Anderes Programm %1").arg(QCoreApplication::applicationPid()); }

    QProcess process_;
    WId window_ = 0;
};

}  // namespace realinput
