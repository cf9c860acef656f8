#include "realdisplay/RealInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace realinput;

// The suite runs on a real X server with a window manager, or fails: it never passes unseen.
TEST(RealDisplayTest, RunsOnAnXServerWithAWindowManager)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "the real-display tests need QT_QPA_PLATFORM=xcb and DISPLAY (scripts/test starts both)";
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    ASSERT_TRUE(xprop.waitForFinished(waitLimitMs));
    EXPECT_TRUE(xprop.readAllStandardOutput().contains("window id")) << "no window manager on the display";
}

// Real keys reach the focused widget, and Alt opens a real menu.
TEST(RealDisplayTest, KeysReachTheFocusedWidgetAndOpenMenus)
{
    QMainWindow window;
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Datei"));
    menu->addAction(QStringLiteral("&Neu"));
    window.resize(400, 200);
    ASSERT_TRUE(showActive(&window));
    edit->setFocus();
    ASSERT_TRUE(waitFor([edit] { return edit->hasFocus(); }));

    ASSERT_TRUE(type(QStringLiteral("abc")));
    EXPECT_TRUE(waitFor([edit] { return edit->text() == QStringLiteral("abc"); })) << edit->text().toStdString();

    ASSERT_TRUE(key(QStringLiteral("alt+d")));
    EXPECT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    EXPECT_TRUE(waitFor([menu] { return !menu->isVisible(); }));
}

}  // namespace
