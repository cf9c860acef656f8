#include "platform/ApplicationSetUp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationSetUp, NamesTheProgramAndQtSpeaksGermanWhileItLives)
{
    const QString name = QCoreApplication::applicationName();
    const QString organization = QCoreApplication::organizationName();
    {
        const ApplicationSetUp setUp;
        EXPECT_EQ(QCoreApplication::applicationName(), QString("Notizenhorst"));
        EXPECT_EQ(QCoreApplication::organizationName(), QString("notizenhorst"));
        ASSERT_TRUE(setUp.hasGermanQtTexts());  // the build's set-up installs them
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organization);
}

// A process started with the C locale (LANG unset, as from some launchers and services) still
// shows Qt's month names, sizes and numbers in German, and its windows belong to the desktop
// entry "notizenhorst".
TEST(ApplicationSetUp, QtsOwnWordsAndNumbersAreGermanUnderTheCLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    {
        const ApplicationSetUp setUp;
        EXPECT_EQ(QLocale().language(), QLocale::German);
        EXPECT_EQ(QLocale().monthName(12, QLocale::ShortFormat), "Dez.");
        EXPECT_EQ(QLocale().formattedDataSize(512), "512 Bytes");
        EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1.234,5");
        EXPECT_EQ(QGuiApplication::desktopFileName(), "notizenhorst");
    }
    EXPECT_EQ(QLocale().language(), QLocale::C);
    QLocale::setDefault(previous);
    QGuiApplication::setDesktopFileName(QString());
}

}  // namespace
