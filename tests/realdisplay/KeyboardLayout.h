#pragma once

#include "realdisplay/RealInput.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace realinput {

// A keyboard layout on the test display (setxkbmap) for the life of the object, as the users type
// on it: "de" gives AltGr (the right Alt key, "ISO_Level3_Shift" to xdotool) with @ € { } [ ] \ ~ |.
// The display's own layout comes back at the end. Both wait until the program reads the keys by the
// new layout: Qt hears of it a moment after the display changed.
class KeyboardLayout
{
public:
    explicit KeyboardLayout(const QString& layout) : previous_(current()) { ready_ = use(layout); }
    ~KeyboardLayout()
    {
        if (!previous_.isEmpty() && !use(previous_))
            ADD_FAILURE() << "the display's keyboard layout " << previous_.toStdString() << " did not come back";
    }
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    bool ready() const { return ready_; }

private:
    static QString current()
    {
        QProcess query;
        query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
        if (!query.waitForFinished(waitLimitMs))
            return {};
        const QRegularExpressionMatch layout =
            QRegularExpression(QStringLiteral("^layout:\\s*(\\S+)"), QRegularExpression::MultilineOption)
                .match(QString::fromLocal8Bit(query.readAllStandardOutput()));
        return layout.captured(1);
    }

    // Y and Z change places between the German and the English layout: xdotool sends the key of "y"
    // by the display's layout, so "y" arrives once the program reads the keys by it too.
    static bool use(const QString& layout)
    {
        QProcess set;
        set.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout});
        if (!set.waitForFinished(waitLimitMs) || set.exitStatus() != QProcess::NormalExit || set.exitCode() != 0)
            return false;
        QWidget probe;
        auto* box = new QLineEdit;
        (new QVBoxLayout(&probe))->addWidget(box);
        if (!showActive(&probe))
            return false;
        return waitFor([box] {
            box->clear();
            if (!key(QStringLiteral("y")))
                return false;
            (void)waitFor([box] { return !box->text().isEmpty(); }, 500);
            return box->text() == u"y";
        });
    }

    QString previous_;
    bool ready_ = false;
};

}  // namespace realinput
