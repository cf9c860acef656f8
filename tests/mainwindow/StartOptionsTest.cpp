/*
 * Tests the start-up argument parser, then starts the built program to show its decisions hold in
 * a real process. StartOptions::Parse sorts the arguments into an action, the program's positional
 * arguments and the indices of those meant for Qt. ApplicationArguments builds the argv for the
 * application object from those indices. The process tests run without a display, so any start
 * that reaches the window system fails. In the single-instance tests the test itself listens as
 * the running program, so a second start hands its data file, entry and launcher activation over
 * and ends.
 */
#include "mainwindow/StartOptions.h"
#include "mainwindow/SingleInstance.h"
#include "preferences/ProgramInfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Action = StartOptions::Action;

// One parse expectation. Its arguments leave out the program name, which expectParsed adds in
// front.
struct ParseCase {
    const char* name;
    QStringList arguments;
    Action action;
    QStringList positional;
    QStringList qtArguments = {};  // what the application object gets besides the program name
};

void expectParsed(const ParseCase& c)
{
    SCOPED_TRACE(c.name);
    // With the program name at index 0, the indices Parse returns point into this list just as
    // into the process's own arguments. The expected Qt lists leave the name itself out.
    const QStringList arguments = QStringList{"notizenhorst"} + c.arguments;
    const StartOptions options = StartOptions::Parse(arguments);
    EXPECT_EQ(options.action(), c.action);
    EXPECT_EQ(options.positional(), c.positional);
    QStringList qtArguments;
    for (const int index : options.qtArgumentIndices())
        qtArguments << arguments.at(index);
    EXPECT_EQ(qtArguments, c.qtArguments);
}

TEST(StartOptions, UsageAndVersionEndTheStartAndDoubleDashEndsTheOptions)
{
    // Usage wins over a wrong option wherever it stands. Positional arguments are still collected
    // beside usage and beside a refused option. After "--" every argument, even a Qt option, is a
    // name. Short options are not bundled and a single-dash "-help" is unknown, so both are
    // refused.
    const ParseCase cases[] = {
        {"nothing", {}, Action::Run, {}},
        {"a data file and an entry", {"/daten/a.nhn", "12"}, Action::Run, {"/daten/a.nhn", "12"}},
        {"--help", {"--help"}, Action::ShowUsage, {}},
        {"-h after a file", {"a.nhn", "-h"}, Action::ShowUsage, {"a.nhn"}},
        {"--version", {"--version"}, Action::ShowVersion, {}},
        {"-v", {"-v"}, Action::ShowVersion, {}},
        {"usage before a wrong option", {"--farbe", "-h"}, Action::ShowUsage, {}},
        {"a data file named like an option after --", {"--", "--help", "3"}, Action::Run, {"--help", "3"}},
        {"a data file beginning with a dash after --", {"--", "-entwurf.nhn"}, Action::Run, {"-entwurf.nhn"}},
        {"a data file named like Qt's option after --", {"--", "-reverse"}, Action::Run, {"-reverse"}},
        {"a single dash is a name", {"-"}, Action::Run, {"-"}},
        {"an unknown option", {"--farbe"}, Action::Refuse, {}},
        {"an unknown short option", {"-x", "a.nhn"}, Action::Refuse, {"a.nhn"}},
        {"letters of -h and -v together", {"-hv"}, Action::Refuse, {}},
        {"-help is no usage", {"-help"}, Action::Refuse, {}},
    };
    for (const auto& c : cases)
        expectParsed(c);
    // The message names the option without its joined value, as "--farbe" for "--farbe=rot". A Qt
    // option that needs a value and stands at the end without one gets its own message.
    EXPECT_EQ(StartOptions::Parse({"notizenhorst", "--farbe=rot"}).error(), "Unbekannte Option \"--farbe\".");
    EXPECT_EQ(StartOptions::Parse({"notizenhorst", "-x"}).error(), "Unbekannte Option \"-x\".");
    EXPECT_EQ(StartOptions::Parse({"notizenhorst", "-platform"}).error(),
              "Die Option \"-platform\" braucht einen Wert.");
}

// Each option QApplication, QGuiApplication and their X11 platform take goes to Qt with its value,
// whatever the letters in its name; none is read as the program's own, none is refused.
TEST(StartOptions, QtsOwnOptionsGoToQtWithTheirValues)
{
    // Only -qmljsdebugger, -session, -style and -stylesheet take a joined "=" value here.
    // -platform=xcb is refused, as is a value joined to -reverse, which takes none. An option's
    // value is consumed even when it looks like an option (-qwindowtitle --help). A Qt option
    // missing its value at the end is still listed for Qt although the start is refused.
    const ParseCase cases[] = {
        {"-platform", {"-platform", "offscreen", "a.nhn"}, Action::Run, {"a.nhn"}, {"-platform", "offscreen"}},
        {"-platformpluginpath",
         {"-platformpluginpath", "/p", "a.nhn"},
         Action::Run,
         {"a.nhn"},
         {"-platformpluginpath", "/p"}},
        {"-platformtheme", {"-platformtheme", "x", "a.nhn"}, Action::Run, {"a.nhn"}, {"-platformtheme", "x"}},
        {"-plugin", {"-plugin", "evdevkeyboard", "a.nhn"}, Action::Run, {"a.nhn"}, {"-plugin", "evdevkeyboard"}},
        {"-qmljsdebugger=",
         {"-qmljsdebugger=port:1234,block", "a.nhn"},
         Action::Run,
         {"a.nhn"},
         {"-qmljsdebugger=port:1234,block"}},
        {"-qwindowgeometry",
         {"-qwindowgeometry", "100x100+50+50", "a.nhn"},
         Action::Run,
         {"a.nhn"},
         {"-qwindowgeometry", "100x100+50+50"}},
        {"-qwindowicon", {"-qwindowicon", "i.png", "a.nhn"}, Action::Run, {"a.nhn"}, {"-qwindowicon", "i.png"}},
        {"-qwindowtitle", {"-qwindowtitle", "Titel", "a.nhn"}, Action::Run, {"a.nhn"}, {"-qwindowtitle", "Titel"}},
        {"-reverse", {"-reverse", "a.nhn"}, Action::Run, {"a.nhn"}, {"-reverse"}},
        {"-session", {"-session", "s1", "a.nhn"}, Action::Run, {"a.nhn"}, {"-session", "s1"}},
        {"-session=", {"-session=s1", "a.nhn"}, Action::Run, {"a.nhn"}, {"-session=s1"}},
        {"-style", {"-style", "fusion", "a.nhn"}, Action::Run, {"a.nhn"}, {"-style", "fusion"}},
        {"-style=", {"-style=fusion", "a.nhn"}, Action::Run, {"a.nhn"}, {"-style=fusion"}},
        {"-stylesheet", {"-stylesheet", "f.qss", "a.nhn"}, Action::Run, {"a.nhn"}, {"-stylesheet", "f.qss"}},
        {"-stylesheet=", {"-stylesheet=f.qss", "a.nhn"}, Action::Run, {"a.nhn"}, {"-stylesheet=f.qss"}},
        {"-widgetcount", {"-widgetcount", "a.nhn"}, Action::Run, {"a.nhn"}, {"-widgetcount"}},
        {"-display", {"-display", ":1", "a.nhn"}, Action::Run, {"a.nhn"}, {"-display", ":1"}},
        {"-geometry", {"-geometry", "100x100+50+50", "a.nhn"}, Action::Run, {"a.nhn"}, {"-geometry", "100x100+50+50"}},
        {"-title", {"-title", "Titel", "a.nhn"}, Action::Run, {"a.nhn"}, {"-title", "Titel"}},
        {"-icon", {"-icon", "i.png", "a.nhn"}, Action::Run, {"a.nhn"}, {"-icon", "i.png"}},
        {"-name", {"-name", "nh", "a.nhn"}, Action::Run, {"a.nhn"}, {"-name", "nh"}},
        {"-visual", {"-visual", "TrueColor", "a.nhn"}, Action::Run, {"a.nhn"}, {"-visual", "TrueColor"}},
        {"-ncols", {"-ncols", "16", "a.nhn"}, Action::Run, {"a.nhn"}, {"-ncols", "16"}},
        {"-cmap", {"-cmap", "a.nhn"}, Action::Run, {"a.nhn"}, {"-cmap"}},
        {"-nograb", {"-nograb", "a.nhn"}, Action::Run, {"a.nhn"}, {"-nograb"}},
        {"-dograb", {"-dograb", "a.nhn"}, Action::Run, {"a.nhn"}, {"-dograb"}},
        {"-sync", {"-sync", "a.nhn"}, Action::Run, {"a.nhn"}, {"-sync"}},
        {"two dashes, as Qt reads them",
         {"--reverse", "--platform", "xcb"},
         Action::Run,
         {},
         {"--reverse", "--platform", "xcb"}},
        {"a value that looks like an option",
         {"-qwindowtitle", "--help"},
         Action::Run,
         {},
         {"-qwindowtitle", "--help"}},
        {"the program's option beside Qt's",
         {"-style", "fusion", "--version"},
         Action::ShowVersion,
         {},
         {"-style", "fusion"}},
        {"a value joined where Qt takes none", {"-platform=xcb"}, Action::Refuse, {}},
        {"a value given to an option without one", {"-reverse=1"}, Action::Refuse, {}},
        {"a value missing at the end", {"a.nhn", "-stylesheet"}, Action::Refuse, {"a.nhn"}, {"-stylesheet"}},
    };
    for (const auto& c : cases)
        expectParsed(c);
}

// The application object gets the program name and Qt's options, the very strings of the
// process; a process without arguments hands on none.
TEST(StartOptions, TheApplicationObjectGetsQtsOptionsOnly)
{
    // Seven arguments: -style and fusion, a file, -reverse, then "--", which makes -platform a
    // name rather than Qt's option.
    char program[] = "notizenhorst", style[] = "-style", fusion[] = "fusion", file[] = "a.nhn", reverse[] = "-reverse",
         end[] = "--", named[] = "-platform";
    char* argv[] = {program, style, fusion, file, reverse, end, named, nullptr};
    const StartOptions options = StartOptions::Parse(StartOptions::RawArguments(7, argv));
    // The result holds the same char pointers as argv, in their original order, and ends with a
    // null entry as argv does. The file, "--" and the -platform after it are left out.
    EXPECT_EQ(options.ApplicationArguments(argv), (std::vector<char*>{program, style, fusion, reverse, nullptr}));
    char* none[] = {nullptr};
    // With no arguments even the program name is absent, so the application gets only the
    // terminating null.
    EXPECT_EQ(StartOptions::Parse(StartOptions::RawArguments(0, none)).ApplicationArguments(none),
              std::vector<char*>{nullptr});
}

// Builds an environment with neither an X11 nor a Wayland display and with Qt's platform forced to
// `platform`. Any start that tries the window system under xcb then cannot open a window.
QProcessEnvironment withoutDisplay(const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", platform);
    return environment;
}

// The program itself, without a display: usage, version and a wrong option answer and end before
// anything needs one, also beside Qt's options.
TEST(ProgramStart, OptionsAreJudgedBeforeAnythingNeedsADisplay)
{
    // The expected error output is the message from Parse, prefixed with the program name, then a
    // line pointing at --help.
    const QString wrongOption = "notizenhorst: Unbekannte Option \"--farbe\".\nAufrufhilfe: notizenhorst --help\n";
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString out;
        QString error;
    } cases[] = {
        {"--help", {"--help"}, 0, "Aufruf: notizenhorst [OPTIONEN] [DATEI [EINTRAG]]", ""},
        {"--version", {"--version"}, 0, ProgramInfo::kNameAndVersion + "\n", ""},
        {"an unknown option", {"--farbe"}, StartOptions::kWrongArgumentsExitCode, "", wrongOption},
        {"-reverse", {"-reverse", "--farbe"}, StartOptions::kWrongArgumentsExitCode, "", wrongOption},
        {"-platformtheme", {"-platformtheme", "x", "--farbe"}, StartOptions::kWrongArgumentsExitCode, "", wrongOption},
        {"-stylesheet", {"-stylesheet", "f", "--version"}, 0, ProgramInfo::kNameAndVersion + "\n", ""},
    };
    // Owns each process until its case is read, since the processes run side by side and are only
    // waited for afterwards, in table order.
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const auto& c : cases) {  // all at once: a start under the sanitizers takes a while
        auto& program = programs.emplace_back(std::make_unique<QProcess>());
        program->setProcessEnvironment(withoutDisplay("xcb"));  // a start that tried would abort
        program->start(QStringLiteral(NH_PROGRAM_PATH), c.arguments);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        QProcess& program = *programs[i];
        ASSERT_TRUE(program.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        // Prints the standard error text on failure, to show why the program ended as it did.
        EXPECT_EQ(program.exitCode(), c.exitCode) << error.toStdString();
        // Usage and version are checked by their start only. An empty expectation means nothing at
        // all may be written.
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out)) << out.toStdString();
        EXPECT_EQ(error, c.error);
    }
}

// The per-user folder of `config` with one program at a time, and the program running for it: the
// test, which receives the starts.
struct RunningProgram {
    // userFolder is declared first, so it is set before instance, received and listening, which
    // are initialised from it in declaration order. Reordering the members would build them from a
    // folder not yet set.
    explicit RunningProgram(const QTemporaryDir& config) : userFolder(oneInstanceFolder(config)) {}

    static QString oneInstanceFolder(const QTemporaryDir& config)
    {
        // The settings file turns on one program at a time, so a started program reading it hands
        // its start over instead of opening a window.
        const QString folder = config.filePath("notizenhorst");
        QDir().mkpath(folder);
        QFile settings(QDir(folder).filePath("notizenhorst.ini"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Einstellungen]\r\nOneInstance=1\r\n");
        return folder;
    }

    QString userFolder;
    SingleInstance instance{SingleInstance::SocketPathFor(userFolder)};
    QSignalSpy received{&instance, &SingleInstance::StartReceived};
    // The tests need false here, which they read as this side now listening on the folder's
    // socket.
    bool listening = !instance.HandOverOrListen({});
};

// Starts that run: Qt takes its options, the program only its data file and entry. With one
// program at a time, a second start hands those to the running one (here, the test) and ends.
TEST(ProgramStart, QtsOptionsReachQtAndTheDataFileReachesTheProgram)
{
    QTemporaryDir config;
    RunningProgram running(config);
    ASSERT_TRUE(running.listening);
    QSignalSpy& received = running.received;

    const QString dataFile = config.filePath("a.nhn");
    const struct {
        const char* name;
        QStringList arguments;
        QString platform;  // without a display, xcb would end the start
    } cases[] = {
        {"-reverse", {"-reverse", dataFile, "3"}, "offscreen"},
        {"-platformtheme and -stylesheet", {"-platformtheme", "x", dataFile, "-stylesheet", "f.qss", "3"}, "offscreen"},
        {"-platform", {"-platform", "offscreen", "-qwindowtitle", "-v", dataFile, "3"}, "xcb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        QProcess program;
        QProcessEnvironment environment = withoutDisplay(c.platform);
        // Points the program's configuration base at the temporary folder, under which
        // RunningProgram wrote the settings. The start then finds OneInstance set and reaches the
        // test's socket.
        environment.insert("XDG_CONFIG_HOME", config.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NH_PROGRAM_PATH), c.arguments);
        // qWaitFor keeps processing events while it waits, which lets the test's SingleInstance
        // take the handover. waitForFinished would block the event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.readAllStandardOutput(), QByteArray()) << "no usage, no version";
        ASSERT_EQ(received.count(), 1);
        // The signal's first argument is the handed-over list. Qt's options are gone and only the
        // data file and entry remain, in order. The data file is never created here.
        EXPECT_EQ(received.first().first().toStringList(), QStringList({dataFile, "3"}));
    }
}

// A later start hands on what its launcher gave it: the startup id (which Qt's X11 platform takes out
// of the environment as it starts) and the activation token.
TEST(ProgramStart, ALaterStartHandsOnTheLaunchersIdAndToken)
{
    QTemporaryDir config;
    RunningProgram running(config);
    ASSERT_TRUE(running.listening);
    QSignalSpy& received = running.received;

    QProcess program;
    QProcessEnvironment environment = withoutDisplay("offscreen");
    environment.insert("XDG_CONFIG_HOME", config.path());
    // The token carries 4712, so the 4711 that ActTime reports comes from the number after _TIME
    // in the startup id.
    environment.insert("DESKTOP_STARTUP_ID", "rechner;1;2;3_TIME4711");
    environment.insert("XDG_ACTIVATION_TOKEN", "token_TIME4712");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NH_PROGRAM_PATH), {config.filePath("a.nhn")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    ASSERT_EQ(received.count(), 1);
    // The signal's second argument carries the launcher's values as the listening side received
    // them.
    const auto activation = received.first().at(1).value<StartActivation>();
    EXPECT_EQ(activation.startupId, QByteArray("rechner;1;2;3_TIME4711"));
    EXPECT_EQ(activation.activationToken, QByteArray("token_TIME4712"));
    EXPECT_EQ(activation.ActTime(), 4711u);
}

}  // namespace
