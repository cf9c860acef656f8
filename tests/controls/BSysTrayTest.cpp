/*
 * Checks the tray wrapper with its availability check swapped out. Without a notification area,
 * every call that would show or change the icon fails. With one, the tip is cut to 63 characters
 * until the icon is removed. The click tests feed activation reasons straight to ProcessMessage,
 * with no TrayHost, and count the button signals with QSignalSpy. A double-click runs only the
 * popup menu's default action.
 */
#include "controls/BSysTray.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

namespace {

// Pretends the desktop has (or lacks) a notification area while it lives.
class TrayHost
{
public:
    // Installs a check that always answers `present` and keeps the one it replaces. Copying is
    // deleted so that only one destructor hands that check back.
    explicit TrayHost(bool present) : previous_(BSysTray::SetAvailabilityCheck([present] { return present; })) {}
    ~TrayHost() { (void)BSysTray::SetAvailabilityCheck(previous_); }  // gives back this host's check
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

private:
    std::function<bool()> previous_;
};

QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkBlue);
    return QIcon(pixmap);
}

}  // namespace

TEST(BSysTrayTest, WithoutATrayHostNoIconIsShownAndTheOwnerIsTold)
{
    const TrayHost host(false);
    BSysTray tray;
    EXPECT_FALSE(BSysTray::IsAvailable());
    EXPECT_FALSE(tray.AddIcon(someIcon(), "Notizenhorst"));
    EXPECT_FALSE(tray.ShowIcon(true));
    EXPECT_FALSE(tray.IsIconShown());
    EXPECT_FALSE(tray.SetTip("x"));
    EXPECT_FALSE(tray.SetIcon(someIcon()));
}

TEST(BSysTrayTest, TheIconShowsItsTipCutTo63CharactersUntilRemoved)
{
    const TrayHost host(true);
    BSysTray tray;
    ASSERT_TRUE(tray.AddIcon(someIcon(), "Notizenhorst"));
    EXPECT_TRUE(tray.IsIconShown());
    EXPECT_EQ(tray.GetTip(), "Notizenhorst");

    // A tip of 100 characters comes back as its first 63.
    EXPECT_TRUE(tray.SetTip(QString(100, u'x')));
    EXPECT_EQ(tray.GetTip(), QString(63, u'x'));
    EXPECT_TRUE(tray.SetIcon(someIcon()));

    tray.RemoveIcon();
    EXPECT_FALSE(tray.IsIconShown());
    EXPECT_FALSE(tray.SetTip("y"));
}

TEST(BSysTrayTest, ClicksOnTheIconBecomeButtonSignals)
{
    BSysTray tray;
    QSignalSpy left(&tray, &BSysTray::LeftButtonUp);
    QSignalSpy right(&tray, &BSysTray::RightButtonUp);
    QSignalSpy doubled(&tray, &BSysTray::LeftButtonDouble);

    // Trigger gives LeftButtonUp and Context gives RightButtonUp; MiddleClick emits none of the
    // three signals.
    tray.ProcessMessage(QSystemTrayIcon::Trigger);
    tray.ProcessMessage(QSystemTrayIcon::Context);
    tray.ProcessMessage(QSystemTrayIcon::MiddleClick);
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(right.size(), 1);
    EXPECT_EQ(doubled.size(), 0);

    // A double-click emits LeftButtonDouble and another LeftButtonUp, so the left count goes from
    // 1 to 2.
    tray.ProcessMessage(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubled.size(), 1);
    EXPECT_EQ(left.size(), 2);  // the owner restores on the button going up
}

TEST(BSysTrayTest, ADoubleClickRunsThePopupMenusDefaultItemOnly)
{
    BSysTray tray;
    tray.ProcessMessage(QSystemTrayIcon::DoubleClick);  // no menu: nothing happens

    QMenu menu;
    QAction* other = menu.addAction("Beenden");
    QAction* restore = menu.addAction("Wiederherstellen");
    QSignalSpy otherRuns(other, &QAction::triggered);
    QSignalSpy restoreRuns(restore, &QAction::triggered);
    tray.SetPopupMenu(&menu);

    tray.ProcessMessage(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(otherRuns.size() + restoreRuns.size(), 0);  // no default item

    // The double-click triggers an action only once it is marked default, and then that action
    // alone.
    menu.setDefaultAction(restore);
    tray.ProcessMessage(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(restoreRuns.size(), 1);
    EXPECT_EQ(otherRuns.size(), 0);
}
