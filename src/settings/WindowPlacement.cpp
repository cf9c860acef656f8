#include "settings/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Before its first showing a window knows no frame, nor do the others when it is the first one:
// rather more than most window managers draw, so the title bar is certainly on the screen.
const QMargins kUnknownFrame(8, 32, 8, 8);

// The coordinate that puts a span of `length` inside [first, first + available), or at `first`
// when it is longer.
int moveInside(int start, int length, int first, int available)
{
    if (length >= available)
        return first;
    return std::clamp(start, first, first + available - length);
}

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

QMargins shownFrame(const QWidget* window)
{
    if (!window || !window->isVisible() || !window->windowHandle())
        return {};
    return window->windowHandle()->frameMargins();
}

// The frame the window manager will draw around `window`: its own, else its owner's, else that of
// any window of the program on the screen.
QMargins expectedFrame(const QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    for (const QWidget* known : {&window, owner})
        if (const QMargins frame = shownFrame(known); !frame.isNull())
            return frame;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (const QMargins frame = shownFrame(other); !frame.isNull())
            return frame;
    return kUnknownFrame;
}

// The screen under the window's owner (for the main window: the primary one) takes a window
// stored off every screen.
int fallbackScreen(const QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = owner && owner->isVisible() ? owner->screen() : QGuiApplication::primaryScreen();
    return std::max(0, int(QGuiApplication::screens().indexOf(screen)));
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

}  // namespace

QRect WindowPlacement::rectOf(const QWidget& window)
{
    const QRect normal = window.normalGeometry();
    if ((window.isMaximized() || window.isMinimized()) && normal.isValid()) {
        const QPoint frameOffset = window.pos() - window.geometry().topLeft();
        return QRect(normal.topLeft() + frameOffset, normal.size());
    }
    return QRect(window.pos(), window.size());
}

bool WindowPlacement::apply(QWidget& window, const QRect& stored, Corner corner, bool canPosition)
{
    if (stored.width() <= 0 || stored.height() <= 0)
        return false;
    const QMargins frame = expectedFrame(window);
    const QPoint frameCorner(frame.left(), frame.top());
    QRect client(corner == Corner::Frame ? stored.topLeft() + frameCorner : stored.topLeft(),
                 stored.size().boundedTo(window.maximumSize()));
    client = fitIntoScreen(client, frame, window.minimumSize(), availableAreas(), fallbackScreen(window));
    if (!canPosition)
        window.resize(client.size());
    else if (corner == Corner::Client)
        window.setGeometry(client);
    else {
        window.resize(client.size());
        window.move(client.topLeft() - frameCorner);
    }
    return true;
}

QRect WindowPlacement::fitIntoScreen(const QRect& client, const QMargins& frame, const QSize& minimum,
                                     const QList<QRect>& areas, int fallback)
{
    if (areas.isEmpty())
        return client;
    const QRect outer = client.marginsAdded(frame);
    qsizetype chosen = fallback >= 0 && fallback < areas.size() ? fallback : 0;
    qint64 most = 0;
    for (qsizetype i = 0; i < areas.size(); ++i)
        if (const qint64 common = overlap(outer, areas[i]); common > most) {
            most = common;
            chosen = i;
        }
    const QRect& area = areas[chosen];
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize size = client.size().boundedTo(area.size() - frameSize).expandedTo(minimum).expandedTo(QSize(1, 1));
    const int left = moveInside(outer.left(), size.width() + frameSize.width(), area.left(), area.width());
    const int top = moveInside(outer.top(), size.height() + frameSize.height(), area.top(), area.height());
    return QRect(QPoint(left, top) + QPoint(frame.left(), frame.top()), size);
}

bool WindowPlacement::platformCanPosition()
{
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}
