#include "mainwindow/StartOptions.h"
#include "preferences/ProgramInfo.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using Action = StartOptions::Action;

TEST(StartOptions, UsageAndVersionEndTheStartAndDoubleDashEndsTheOptions)
{
    const struct {
        const char* name;
        QStringList arguments;
        Action action;
        QStringList positional;
    } cases[] = {
        {"nothing", {}, Action::Run, {}},
        {"a data file and an entry", {"/daten/a.nhn", "12"}, Action::Run, {"/daten/a.nhn", "12"}},
        {"--help", {"--help"}, Action::ShowUsage, {}},
        {"-h after a file", {"a.nhn", "-h"}, Action::ShowUsage, {"a.nhn"}},
        {"--version", {"--version"}, Action::ShowVersion, {}},
        {"-v", {"-v"}, Action::ShowVersion, {}},
        {"a data file named like an option after --", {"--", "--help", "3"}, Action::Run, {"--help", "3"}},
        {"a data file beginning with a dash after --", {"--", "-entwurf.nhn"}, Action::Run, {"-entwurf.nhn"}},
        {"a single dash is a name", {"-"}, Action::Run, {"-"}},
        {"an unknown option", {"--farbe"}, Action::Refuse, {}},
        {"an unknown short option", {"-x", "a.nhn"}, Action::Refuse, {"a.nhn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StartOptions options = StartOptions::Parse(QStringList{"notizenhorst"} + c.arguments);
        EXPECT_EQ(options.action(), c.action);
        EXPECT_EQ(options.positional(), c.positional);
    }
    EXPECT_EQ(StartOptions::Parse({"notizenhorst", "--farbe"}).error(), "Unbekannte Option \"--farbe\".");
    EXPECT_EQ(StartOptions::Parse({"notizenhorst", "-x"}).error(), "Unbekannte Option \"-x\".");
}

// Before the application object has taken Qt's own options out, they are no reason to refuse.
TEST(StartOptions, QtsOwnOptionsPassTheFirstLook)
{
    const StartOptions early =
        StartOptions::Parse({"notizenhorst", "-style", "fusion", "a.nhn"}, StartOptions::Unknown::Ignore);
    EXPECT_EQ(early.action(), Action::Run);
    EXPECT_EQ(
        StartOptions::Parse({"notizenhorst", "-style", "fusion", "--version"}, StartOptions::Unknown::Ignore).action(),
        Action::ShowVersion);
}

// The program itself: usage and version print and end without a window, so they work without a
// display; a wrong option ends with its reason.
TEST(ProgramStart, UsageAndVersionPrintAndEndWithoutAWindow)
{
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString out;
        QString error;
    } cases[] = {
        {"--help", {"--help"}, 0, "Aufruf: notizenhorst [OPTIONEN] [DATEI [EINTRAG]]", ""},
        {"--version", {"--version"}, 0, ProgramInfo::kNameAndVersion + "\n", ""},
        {"an unknown option",
         {"--farbe"},
         StartOptions::kWrongArgumentsExitCode,
         "",
         "notizenhorst: Unbekannte Option \"--farbe\".\nAufrufhilfe: notizenhorst --help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display to open a window on: a start that tried would fail.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", c.error.isEmpty() ? "xcb" : "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NH_PROGRAM_PATH), c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode) << error.toStdString();
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out)) << out.toStdString();
        EXPECT_EQ(error, c.error);
        if (program.state() != QProcess::NotRunning)
            program.kill();
    }
}

}  // namespace
