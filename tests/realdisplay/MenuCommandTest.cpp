// A command chosen in the real menu leaves no picture of the menu on the screen: saving, the one
// command that took long without a window of its own, writes on the writer thread while the window
// draws itself again where the menu stood.
#include "realdisplay/RealInput.h"

#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/CardIndexFixture.h"
#include "support/HeldBackupWrites.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace realinput;

// The screen's pixels in `area` (global coordinates), as the X server shows them.
QImage screenPixels(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

qint64 differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return qint64(a.width()) * a.height();
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

TEST(MenuCommandOnScreen, TheMenuLeavesTheScreenWhileItsSaveIsBeingWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("user")));
    ASSERT_TRUE(fixtures::writeDataFile(dir.filePath("kartei.nhn"), 3));
    MessageBoxHook boxes;
    HeldBackupWrites held;
    Notizenhorst window(dir.filePath("user"));
    ASSERT_TRUE(window.Create(CommandLine::FromArguments({dir.filePath("kartei.nhn")})));
    window.Backups().SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    window.CardIndex().AppendEntry(fixtures::sampleEntry(4));
    window.Settings().dataChanged = true;
    window.ShowCurrentEntry();
    window.setGeometry(100, 100, 900, 700);
    ASSERT_TRUE(showActive(&window));

    QMenu* fileMenu = window.menuBar()->actions().first()->menu();
    // By its key: the window manager may still be placing the window, so a click on the title could
    // miss it, while the popup places itself.
    ASSERT_TRUE(key(QStringLiteral("alt+d")));
    ASSERT_TRUE(waitExposed(fileMenu));
    const QRect menuArea = fileMenu->geometry();
    const QImage menuPicture = fileMenu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The menu is on the screen before it is used.
    const qint64 fewPixels = qint64(menuArea.width()) * menuArea.height() / 20;
    ASSERT_TRUE(waitFor([&] { return differingPixels(screenPixels(menuArea), menuPicture) < fewPixels; }));

    QAction* save = window.CommandAction(MainCommands::Id(MainCommands::MainCommand::Save));
    ASSERT_TRUE(save->isEnabled());
    ASSERT_TRUE(clickMenuItem(fileMenu, save));
    ASSERT_TRUE(waitFor([&] { return held.entered() == 1; }));

    // The window's own picture, not the menu's, stands where the menu was, while the file is written.
    const auto windowPicture = [&] {
        return window.grab(QRect(window.mapFromGlobal(menuArea.topLeft()), menuArea.size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(waitFor([&] { return differingPixels(screenPixels(menuArea), windowPicture()) < fewPixels; }));
    EXPECT_FALSE(fileMenu->isVisible());
    EXPECT_TRUE(held.ends().isEmpty()) << "the save ended before the window was drawn again";

    held.open();
    EXPECT_TRUE(window.WaitForSave());
    EXPECT_FALSE(window.Settings().dataChanged);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

}  // namespace
