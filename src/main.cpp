#include "mainwindow/ApplicationClass.h"
#include "mainwindow/StartOptions.h"
#include "platform/AppPaths.h"
#include "platform/ApplicationSetUp.h"
#include "platform/HeapPolicy.h"
#include "platform/StartActivation.h"
#include "platform/widgets/ApplicationRules.h"
#include "platform/widgets/XConnection.h"

#include <QApplication>

int main(int argc, char** argv)
{
    HeapPolicy::Apply();
    // Judged before anything needs a display: usage, version and a wrong option answer without one.
    const StartOptions options = StartOptions::Parse(StartOptions::RawArguments(argc, argv));
    if (options.action() != StartOptions::Action::Run)
        return options.Answer();

    // The user's act this start answers, for a running program it may hand over to: kept before Qt's
    // X11 platform takes the launcher's startup id out of the environment.
    StartActivation::KeepThisStart();

    // Qt gets its own options only: a data file after "--" stays ours even when Qt knows its name.
    std::vector<char*> qtArguments = options.ApplicationArguments(argv);
    int qtArgumentCount = int(qtArguments.size()) - 1;
    QApplication app(qtArgumentCount, qtArguments.data());
    // The time this start began, from the X server as soon as Qt is on one: asked only then, since a
    // connection to the display may start an X server (a Wayland desktop's, started on demand).
    if (XConnection::Get() != nullptr)
        StartActivation::KeepStartTime(XConnection::ServerTimeNow());
    const ApplicationSetUp setUp;  // the program's names; Qt's own dialogs speak German like the rest
    ApplicationRules::Install();   // before the first window, Qt's own dialogs among them

    // The data file and the entry to show: "notizenhorst [DATEI [EINTRAG]]".
    ApplicationClass application(AppPaths().userFolder(), CommandLine::FromArguments(options.positional()));
    return application.Run();
}
