#include "platform/ApplicationSetUp.h"

#include <QGuiApplication>
#include <QLibraryInfo>

ApplicationSetUp::ApplicationSetUp()
{
    QCoreApplication::setApplicationName(QStringLiteral("Notizenhorst"));
    QCoreApplication::setOrganizationName(QStringLiteral("notizenhorst"));
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    const QLocale german(QLocale::German, QLocale::Germany);
    // A process started with the C locale would show Qt's month names and sizes in English.
    QLocale::setDefault(german);
    germanQtTexts_ = qtTranslator_.load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (germanQtTexts_)
        QCoreApplication::installTranslator(&qtTranslator_);
}

ApplicationSetUp::~ApplicationSetUp()
{
    QLocale::setDefault(previousLocale_);
}
