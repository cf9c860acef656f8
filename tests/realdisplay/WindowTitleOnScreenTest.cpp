// Titles as the window manager draws them: a window's title bar shows its title whole.
#include "mainwindow/ChildWindows.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/MainWindowFixture.h"
#include "realdisplay/RealInput.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QScreen>
#include <QWindow>

namespace {

using namespace mainwindowtest;
using namespace realinput;

// The title bar of `window` as the window manager drew it (frame top, without its border).
QImage titleBar(const QWidget& window)
{
    const QMargins frame = window.windowHandle()->frameMargins();
    const QRect outer = window.frameGeometry();
    const QRect bar(outer.left() + frame.left(), outer.top() + 1, window.width(), frame.top() - 2);
    return window.screen()->grabWindow(0, bar.x(), bar.y(), bar.width(), bar.height()).toImage();
}

// Pixels that stand out from their row's background (the most common colour of the row): the
// title's letters, the icon and the buttons. The same icon and buttons in two title bars leave
// the letters to tell them apart: a cut title has fewer.
int inkOf(const QImage& bar)
{
    int ink = 0;
    for (int y = 0; y < bar.height(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = 0; x < bar.width(); ++x)
            ++counts[bar.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(background))
                background = it.key();
        for (int x = 0; x < bar.width(); ++x) {
            const QRgb pixel = bar.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background))
                                 + std::abs(qBlue(pixel) - qBlue(background));
            ink += distance > 60 ? 1 : 0;
        }
    }
    return ink;
}

bool drawnActive(QWidget& window)
{
    return showActive(&window) && waitFor([&window] { return !window.windowHandle()->frameMargins().isNull(); });
}

class WindowTitleOnScreen : public MainWindowTest
{};

TEST_F(WindowTitleOnScreen, TheBookmarkWindowsTitleIsWhole)
{
    start();
    ASSERT_TRUE(showActive(window.get()));
    FormLesezeichen& bookmarks = window->Children().BookmarkWindow();
    window->ShowBookmarkWindow();
    ASSERT_TRUE(waitExposed(&bookmarks));
    ASSERT_TRUE(drawnActive(bookmarks));
    // The drawing settles once the window manager has framed and activated the window.
    ASSERT_TRUE(waitFor([&] { return inkOf(titleBar(bookmarks)) > 0; }));
    QDialog wide(window.get());
    wide.setWindowTitle(bookmarks.windowTitle());
    wide.resize(bookmarks.width() * 3, 50);
    ASSERT_TRUE(drawnActive(wide));
    int whole = 0;
    ASSERT_TRUE(waitFor([&] { return (whole = inkOf(titleBar(wide))) > 0; }));
    wide.hide();
    ASSERT_TRUE(drawnActive(bookmarks));
    int shown = 0;
    EXPECT_TRUE(waitFor([&] { return (shown = inkOf(titleBar(bookmarks))) >= whole - 4; }))
        << "\"" << bookmarks.windowTitle().toStdString() << "\" in a window " << bookmarks.frameGeometry().width()
        << " pixels wide: " << shown << " pixels of ink, " << whole << " in a wide one";
    bookmarks.close();
    ASSERT_TRUE(closeWindow());
}

}  // namespace
