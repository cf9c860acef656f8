#include "support/FileWarnings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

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
