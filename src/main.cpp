#include "mainwindow/ApplicationClass.h"
#include "platform/AppPaths.h"
#include "platform/ApplicationSetUp.h"
#include "platform/HeapPolicy.h"

#include <QApplication>

int main(int argc, char** argv)
{
    HeapPolicy::Apply();
    QApplication app(argc, argv);
    const ApplicationSetUp setUp;  // the program's names; Qt's own dialogs speak German like the rest

    // The data file and the entry to show: "notizenhorst [DATAFILE [ENTRY]]".
    ApplicationClass application(AppPaths().userFolder(), CommandLine::FromArguments(QApplication::arguments().mid(1)));
    return application.Run();
}
