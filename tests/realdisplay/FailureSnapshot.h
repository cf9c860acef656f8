#pragma once

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// What a failure on the display leaves behind, so one that came only on a loaded machine explains
// itself: where the keyboard was, as the X server and as Qt saw it, and a picture of the screen
// beside the log. Nothing here reports a failure of its own: it runs while one is being reported.
namespace realinput {

// Time enough for xdotool on a loaded machine; a failure's description never holds a test up longer.
constexpr int toolLimitMs = 5000;

inline QString xdotoolOutput(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(toolLimitMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The window that has the X server's keyboard focus, 0 for none.
inline WId focusedXWindow()
{
    return WId(xdotoolOutput({QStringLiteral("getwindowfocus")}).toULongLong());
}

// The descriptions are put together as QString: GCC 12 at -O3 takes std::string's operator+ for an
// overlapping copy (-Wrestrict) and would stop a Release build of the tests.

// A widget as a failure names it: its class, object name and window title.
inline QString describeWidget(const QWidget* widget)
{
    if (widget == nullptr)
        return QStringLiteral("none");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(widget->objectName());
    if (widget->isWindow() && !widget->windowTitle().isEmpty())
        text += QStringLiteral(" titled \"%1\"").arg(widget->windowTitle());
    return text;
}

inline QString describeWindow(const QWindow* window)
{
    if (window == nullptr)
        return QStringLiteral("none");
    return QStringLiteral("\"%1\" titled \"%2\"").arg(window->objectName(), window->title());
}

inline std::string describe(const QWidget* widget)
{
    return describeWidget(widget).toStdString();
}

inline std::string describe(const QWindow* window)
{
    return describeWindow(window).toStdString();
}

// Where the keyboard is: the X server's focus window (with its name, and ours named as a widget), and
// Qt's active window, focus window, focus widget and modal window.
inline std::string keyboardWhereabouts()
{
    const WId xFocus = focusedXWindow();
    QString text = QStringLiteral("X input focus: ");
    if (xFocus == 0) {
        text += QStringLiteral("none");
    } else {
        text += QStringLiteral("%1 \"%2\"").arg(QString::number(xFocus),
                                                 xdotoolOutput({QStringLiteral("getwindowname"), QString::number(xFocus)}));
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->internalWinId() == xFocus)
                text += QStringLiteral(", ours: ") + describeWidget(window);
    }
    text += QStringLiteral("; Qt's active window: %1; focus window: %2; focus widget: %3; modal window: %4")
                .arg(describeWidget(QApplication::activeWindow()), describeWindow(QGuiApplication::focusWindow()),
                     describeWidget(QApplication::focusWidget()), describeWidget(QApplication::activeModalWidget()));
    return text.toStdString();
}

// On a test's failure: where the keyboard was, and a picture of the whole screen in the working
// directory (beside the test log), named after the test. A test's later failures add numbered ones.
class FailureSnapshot : public ::testing::EmptyTestEventListener
{
public:
    FailureSnapshot() : folder_(QDir::currentPath()) {}

    // The name is taken here: while a failure is reported, the test framework's lock is held, and asking
    // it for the running test then would wait for good.
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        test_ = QStringLiteral("%1.%2").arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()));
        pictures_ = 0;
    }

    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        // Qt's screen is read on its own thread only; a failure while this one runs is not described again.
        if (!result.failed() || busy_ || qApp == nullptr || QThread::currentThread() != qApp->thread())
            return;
        busy_ = true;
        std::printf("  On the screen then: %s\n", keyboardWhereabouts().c_str());
        const QString picture = takePicture();
        std::printf("  Screenshot: %s\n", picture.isEmpty() ? "(none taken)" : qPrintable(picture));
        std::fflush(stdout);
        busy_ = false;
    }

private:
    QString takePicture()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return QString();
        QString name = test_;
        // A parameterised test's name holds "/".
        for (QChar& character : name)
            if (!character.isLetterOrNumber() && character != u'.' && character != u'-')
                character = u'_';
        if (++pictures_ > 1)
            name += QStringLiteral("-%1").arg(pictures_);
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        return screen->grabWindow(0).save(path) ? path : QString();
    }

    const QString folder_;  // the working directory at the start: a test may change it
    QString test_;          // "Suite.Case" of the running test
    int pictures_ = 0;
    bool busy_ = false;
};

inline const bool failureSnapshot = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureSnapshot);
    return true;
}();

}  // namespace realinput
