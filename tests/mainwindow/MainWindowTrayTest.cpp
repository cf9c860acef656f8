#include "mainwindow/MainWindowFixture.h"

#include <QTest>

namespace {

using namespace mainwindowtest;

// Whether the desktop has a tray, for one test.
class TrayHost
{
public:
    explicit TrayHost(bool present) : previous_(BSysTray::SetAvailabilityCheck([present] { return present; })) {}
    ~TrayHost() { (void)BSysTray::SetAvailabilityCheck(previous_); }

private:
    std::function<bool()> previous_;
};

class MainWindowTray : public MainWindowTest
{
protected:
    void minimise()
    {
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        QCoreApplication::processEvents();
    }
};

TEST_F(MainWindowTray, WithoutATrayTheWindowIsNeverHidden)
{
    const TrayHost none(false);
    start();
    window->Settings().Systray = true;
    minimise();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Tray().IsIconShown());
}

TEST_F(MainWindowTray, MinimisingHidesBehindTheIconAndAClickBringsTheStateBack)
{
    const TrayHost present(true);
    start();
    window->Settings().Systray = true;
    window->showMaximized();
    minimise();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(window->Tray().IsIconShown());

    emit window->Tray().LeftButtonUp(QPoint());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized()) << "maximised stays maximised";
    EXPECT_FALSE(window->Tray().IsIconShown());

    emit window->Tray().LeftButtonUp(QPoint());  // while the window is visible: nothing
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTray, OptionOffMinimisesAsUsual)
{
    const TrayHost present(true);
    start();
    window->Settings().Systray = false;
    minimise();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Tray().IsIconShown());
}

}  // namespace
