#include "mainwindow/ApplicationClass.h"
#include "mainwindow/StartOptions.h"
#include "platform/AppPaths.h"
#include "platform/ApplicationSetUp.h"
#include "platform/HeapPolicy.h"

#include <QApplication>

int main(int argc, char** argv)
{
    HeapPolicy::Apply();
    // "--help" and "--version" answer without a display; Qt's own options are still among the
    // arguments here, so only the application object's list below refuses unknown options.
    const StartOptions early =
        StartOptions::Parse(StartOptions::RawArguments(argc, argv), StartOptions::Unknown::Ignore);
    if (early.action() != StartOptions::Action::Run)
        return early.Answer();

    QApplication app(argc, argv);
    const ApplicationSetUp setUp;  // the program's names; Qt's own dialogs speak German like the rest
    const StartOptions options = StartOptions::Parse(QApplication::arguments());
    if (options.action() != StartOptions::Action::Run)
        return options.Answer();

    // The data file and the entry to show: "notizenhorst [DATAFILE [ENTRY]]".
    ApplicationClass application(AppPaths().userFolder(), CommandLine::FromArguments(options.positional()));
    return application.Run();
}
