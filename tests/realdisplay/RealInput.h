#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Input as a user gives it: xdotool sends key and pointer events through the X server (XTest), so
// the window manager, focus changes and Qt's own event path all take part. Waiting is polling with a
// time limit, never a fixed sleep.
namespace realinput {

constexpr int waitLimitMs = 5000;

// Polls `condition` while the event loop runs; false when the limit passed first.
inline bool waitFor(const std::function<bool()>& condition, int limitMs = waitLimitMs)
{
    return QTest::qWaitFor(condition, limitMs);
}

inline bool xdotool(const QStringList& arguments)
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
    // The events are in the X server's queue now; let Qt read them.
    QCoreApplication::processEvents();
    return ok;
}

// Keys in xdotool's names ("alt+f", "ctrl+v", "Return") to the window that has the focus.
inline bool key(const QString& chord)
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"), chord});
}

// Text typed key by key, `delayMs` between the keys.
inline bool type(const QString& text, int delayMs = 12)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

inline bool keyDown(const QString& key) { return xdotool({QStringLiteral("keydown"), key}); }
inline bool keyUp(const QString& key) { return xdotool({QStringLiteral("keyup"), key}); }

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

// Shows `window` and waits until the window manager made it the active window.
inline bool showActive(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return waitFor([window] { return window->isActiveWindow(); });
}

}  // namespace realinput
