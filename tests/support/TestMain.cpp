#include "platform/TerminationSignals.h"
#include "platform/widgets/ApplicationRules.h"
#include "support/FileWarnings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

// Every test program runs with a QApplication (offscreen in CI), the program's rules for all its
// windows and boxes (ApplicationRules), and private per-user folders (configuration and data), so no
// test reads or writes the developer's own settings, file types or menus; a warning about the
// program's files fails the test that logs it unless the test expects it (FileWarnings).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A script's background job starts with SIGINT ignored, and nohup ignores SIGHUP: the tests of
    // the termination signals set what they need from the default, however the program was started.
    for (const int signalNumber : TerminationSignals::kSignals)
        std::signal(signalNumber, SIG_DFL);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("NH_FIXTURES"))
        qputenv("NH_FIXTURES", NH_FIXTURES_DIR);
    // The real-display tests fail, with the reason, where no X server is there to show them.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "No X display (DISPLAY is empty): the real-display tests run under scripts/test, or "
                             "after `. scripts/setup.sh; nh_start_display` in the same shell.\n");
        return 1;
    }
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    // Sockets of the single-instance hand-over too: no test talks to the developer's program.
    QTemporaryDir runtimeHome;
    qputenv("XDG_RUNTIME_DIR", runtimeHome.path().toLocal8Bit());
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    // Offscreen, the screen is as large as the test display's (Xvfb 1600x1200), not Qt's 800x600:
    // windows are held to the screen they open on, and the main window's designed size would not fit.
    QTemporaryDir screenHome;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString screenFile = screenHome.filePath(QStringLiteral("screen.json"));
        QFile screen(screenFile);
        if (!screen.open(QIODevice::WriteOnly)
            || screen.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, "screens": [)"
                            R"({"name": "OffscreenScreen", "x": 0, "y": 0, "width": 1600, "height": 1200,)"
                            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   < 0) {
            std::fprintf(stderr, "The offscreen screen's description could not be written.\n");
            return 1;
        }
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenFile.toLocal8Bit());
    }
    QApplication app(argc, argv);
    ApplicationRules::Install();
    FileWarnings::installHandler();
    return RUN_ALL_TESTS();
}
