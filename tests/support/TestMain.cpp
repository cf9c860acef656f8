#include "support/FileWarnings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

// Every test program runs with a QApplication (offscreen in CI) and private per-user folders
// (configuration and data), so no test reads or writes the developer's own settings, file types
// or menus; a warning about the program's files fails the test that logs it unless the test
// expects it (FileWarnings).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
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
    QApplication app(argc, argv);
    FileWarnings::installHandler();
    return RUN_ALL_TESTS();
}
