#include "platform/ApplicationSetUp.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

ApplicationSetUp::ApplicationSetUp()
{
    QCoreApplication::setApplicationName(QStringLiteral("Notizenhorst"));
    QCoreApplication::setOrganizationName(QStringLiteral("notizenhorst"));
    germanQtTexts_ = qtTranslator_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (germanQtTexts_)
        QCoreApplication::installTranslator(&qtTranslator_);
}
