// A command chosen in the real menu starts its work only once the menu has left the screen and the
// window has been drawn again where the menu stood: a long command never leaves the menu frozen there.
#include "realdisplay/RealInput.h"

#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/CardIndexFixture.h"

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

TEST(MenuCommandOnScreen, AMenuCommandStartsAfterTheMenuLeftTheScreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("user")));
    ASSERT_TRUE(fixtures::writeDataFile(dir.filePath("kartei.nhn"), 3));
    MessageBoxHook boxes;
    Notizenhorst window(dir.filePath("user"));
    ASSERT_TRUE(window.Create(CommandLine::FromArguments({dir.filePath("kartei.nhn")})));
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

    // "Speichern unter" begins with its file dialog: what the screen shows then is what the user
    // looks at while the command works.
    QImage screenAtWork;
    QImage windowAtWork;
    window.SetFileDialogHandler([&](const Notizenhorst::FileDialogRequest&) {
        screenAtWork = screenPixels(menuArea);
        windowAtWork = window.grab(QRect(window.mapFromGlobal(menuArea.topLeft()), menuArea.size()))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
        return QString();
    });
    QAction* saveAs = window.CommandAction(MainCommands::Id(MainCommands::MainCommand::SaveAs));
    ASSERT_TRUE(saveAs->isEnabled());
    ASSERT_TRUE(clickMenuItem(fileMenu, saveAs));
    ASSERT_TRUE(waitFor([&] { return !screenAtWork.isNull(); }));

    EXPECT_FALSE(fileMenu->isVisible());
    // The window's own picture, not the menu's, stands where the menu was.
    EXPECT_LT(differingPixels(screenAtWork, windowAtWork), differingPixels(screenAtWork, menuPicture));
    EXPECT_LT(differingPixels(screenAtWork, windowAtWork), fewPixels);
}

}  // namespace
