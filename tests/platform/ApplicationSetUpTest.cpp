#include "platform/ApplicationSetUp.h"

#include <QCoreApplication>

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

}  // namespace
