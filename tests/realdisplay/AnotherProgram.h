#pragma once

#include "realdisplay/RealInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace realinput {

// Another program on the same display (xmessage, a client of its own): `toFront` gives it the
// keyboard as a click into it would.
class AnotherProgram
{
public:
    AnotherProgram()
    {
        process_.start(QStringLiteral("xmessage"),
                       {QStringLiteral("-title"), title(), QStringLiteral("Ein anderes Programm")});
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title()});
        if (search.waitForFinished(waitLimitMs))
            window_ = WId(search.readAllStandardOutput().split('\n').value(0).toULongLong());
        if (window_ == 0)
            ADD_FAILURE() << "xmessage did not come up";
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
            if (xdotool({QStringLiteral("windowactivate"), QString::number(window_)})
                && waitFor([this] { return hasKeyboard(); }, settleMs))
                return true;
        }
        return false;
    }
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
