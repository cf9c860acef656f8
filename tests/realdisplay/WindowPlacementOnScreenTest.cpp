// Windows stored on a larger screen come back on a smaller one wholly on it, title bar, close box
// and bottom edge included: the test screen is smaller than what the settings file names.
#include "mainwindow/MainWindowFixture.h"
#include "platform/IniFile.h"
#include "realdisplay/RealInput.h"
#include "settings/WWindowSettings.h"

#include <QDialog>
#include <QScreen>
#include <QWindow>

namespace {

using namespace mainwindowtest;
using namespace realinput;

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Far right and low, and larger than the whole screen.
QRect storedOffTheScreen()
{
    const QRect area = availableArea();
    return QRect(area.right() - 300, area.bottom() - 200, area.width() * 5 / 4, area.height() * 5 / 4);
}

QString numbers(const QRect& rect)
{
    return QStringLiteral("%1 %2 %3 %4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

// The frame as the window manager drew it, once it has drawn one.
bool framedOnScreen(const QWidget& window)
{
    return waitExposed(&window) && waitFor([&window] { return !window.windowHandle()->frameMargins().isNull(); })
           && waitFor([&window] { return availableArea().contains(window.frameGeometry()); });
}

std::string where(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    return QStringLiteral("frame %1 on %2").arg(numbers(frame), numbers(availableArea())).toStdString();
}

class WindowPlacementOnScreen : public MainWindowTest
{
protected:
    QString settingsFile() const { return QDir(userFolder()).filePath(QStringLiteral("notizenhorst.ini")); }
    void store(const QString& section, const QRect& rect, bool maximised)
    {
        QDir().mkpath(userFolder());
        ASSERT_TRUE(IniFile::write(settingsFile(), section, u"Koordinaten", numbers(rect)));
        ASSERT_TRUE(IniFile::write(settingsFile(), section, u"Maximized", maximised ? "1" : "0"));
    }
};

TEST_F(WindowPlacementOnScreen, TheMainWindowComesBackWhollyOnTheSmallerScreen)
{
    store(QStringLiteral("Einstellungen"), storedOffTheScreen(), false);
    start();
    window->show();
    EXPECT_TRUE(framedOnScreen(*window)) << where(*window);
    ASSERT_TRUE(closeWindow());
}

TEST_F(WindowPlacementOnScreen, TheMainWindowStoredMaximisedIsOnTheScreenWhenNoLongerMaximised)
{
    store(QStringLiteral("Einstellungen"), storedOffTheScreen(), true);
    start();
    window->show();
    ASSERT_TRUE(waitExposed(window.get()));
    ASSERT_TRUE(waitFor([this] { return window->isMaximized(); }));
    window->showNormal();
    ASSERT_TRUE(waitFor([this] { return !window->isMaximized(); }));
    EXPECT_TRUE(framedOnScreen(*window)) << where(*window);
    ASSERT_TRUE(closeWindow());
}

TEST_F(WindowPlacementOnScreen, AWindowOfItsOwnSectionComesBackWhollyOnTheScreenBesideItsOwner)
{
    start();
    window->show();
    ASSERT_TRUE(framedOnScreen(*window));
    store(QStringLiteral("ShowLZWinKoordinaten"), storedOffTheScreen(), false);
    QDialog child(window.get());
    child.setWindowTitle(QStringLiteral("Lesezeichen"));
    WWindowSettings placement;
    placement.Init(settingsFile(), WString("ShowLZWinKoordinaten"), &child);
    ASSERT_EQ(placement.LoadPosition(), WWindowSettings::kNormal);
    child.show();
    EXPECT_TRUE(framedOnScreen(child)) << where(child);
    // Stored and restored again where it is now: it stays there.
    const QRect placed = child.frameGeometry();
    ASSERT_TRUE(placement.SavePosition(WWindowSettings::kNormal));
    child.hide();
    ASSERT_EQ(placement.LoadPosition(), WWindowSettings::kNormal);
    child.show();
    ASSERT_TRUE(framedOnScreen(child));
    EXPECT_TRUE(waitFor([&] { return child.frameGeometry() == placed; })) << where(child);
    child.hide();
    ASSERT_TRUE(closeWindow());
}

}  // namespace
