#include "mainwindow/ApplicationClass.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notizenhorst"));
    QApplication::setOrganizationName(QStringLiteral("notizenhorst"));

    // Qt's own dialogs speak German like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // The data file and the entry to show: "notizenhorst [DATAFILE [ENTRY]]".
    ApplicationClass application(AppPaths().userFolder(), CommandLine::FromArguments(QApplication::arguments().mid(1)));
    return application.Run();
}
