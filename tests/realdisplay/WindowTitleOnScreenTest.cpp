// Titles as the window manager draws them: a window's title bar shows its title whole.
#include "mainwindow/ChildWindows.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/MainWindowFixture.h"
#include "realdisplay/RealInput.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QScreen>
#include <QWindow>

namespace {

using namespace mainwindowtest;
using namespace realinput;

// The title bar of `window` as the window manager drew it (frame top, without its border). The
// frame comes from the window's handle, which asks for the frame margins each time: the widget's own
// frameGeometry() keeps a frame it worked out once and at times misses the window manager's later
// frame (the title bar then read from inside the window).
QImage titleBar(const QWidget& window)
{
    const QMargins frame = window.windowHandle()->frameMargins();
    const QRect outer = window.windowHandle()->frameGeometry();
    const QRect bar(outer.left() + frame.left(), outer.top() + 1, window.width(), frame.top() - 2);
    return window.screen()->grabWindow(0, bar.x(), bar.y(), bar.width(), bar.height()).toImage();
}

// A title bar read from the screen: the pixels that stand out from their row's background (the most
// common colour of the row) are the title's letters, the icon and the buttons. The same icon and
// buttons in two title bars leave the letters to tell them apart: a cut title has fewer. The
// letters count differently in the active and the inactive colours, so only readings with the same
// backgrounds compare.
struct BarReading {
    int ink = 0;
    QList<QRgb> backgrounds;  // row by row
    QImage image;
};

BarReading read(const QImage& bar)
{
    BarReading reading{0, {}, bar};
    for (int y = 0; y < bar.height(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = 0; x < bar.width(); ++x)
            ++counts[bar.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(background))
                background = it.key();
        reading.backgrounds.append(background);
        for (int x = 0; x < bar.width(); ++x) {
            const QRgb pixel = bar.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background))
                                 + std::abs(qBlue(pixel) - qBlue(background));
            reading.ink += distance > 60 ? 1 : 0;
        }
    }
    return reading;
}

// The title bar of `window` once the window manager has drawn it for the window's activation: the
// same in readings over kSettledMs. The window manager gives the window the keyboard first and
// paints its frame in the active colours after, so a reading right after the window has become
// active may still show an empty bar or the inactive colours.
BarReading settledBar(const QWidget& window)
{
    constexpr qint64 kSettledMs = 300;
    BarReading last;
    QElapsedTimer unchanged;
    unchanged.start();
    (void)waitFor([&] {
        BarReading now = read(titleBar(window));
        if (now.image != last.image) {
            last = std::move(now);
            unchanged.restart();
        }
        return last.ink > 0 && unchanged.elapsed() >= kSettledMs;
    });
    return last;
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
    QDialog wide(window.get());
    wide.setWindowTitle(bookmarks.windowTitle());
    wide.resize(bookmarks.width() * 3, 50);
    ASSERT_TRUE(drawnActive(wide));
    const BarReading whole = settledBar(wide);
    ASSERT_GT(whole.ink, 0);
    wide.hide();
    ASSERT_TRUE(drawnActive(bookmarks));
    BarReading shown;
    EXPECT_TRUE(waitFor([&] {
        shown = read(titleBar(bookmarks));
        return shown.backgrounds == whole.backgrounds && shown.ink >= whole.ink - 4;
    })) << "\""
        << bookmarks.windowTitle().toStdString() << "\" in a window "
        << bookmarks.windowHandle()->frameGeometry().width() << " pixels wide: " << shown.ink << " pixels of ink, "
        << whole.ink << " in a wide one" << (shown.backgrounds == whole.backgrounds ? "" : " (in other colours)");
    bookmarks.close();
    ASSERT_TRUE(closeWindow());
}

}  // namespace
