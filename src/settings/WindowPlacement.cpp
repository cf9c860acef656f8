#include "settings/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Squared distance between two rectangles, 0 when they overlap.
qint64 distance(const QRect& a, const QRect& b)
{
    const qint64 dx = std::max({qint64(0), qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max({qint64(0), qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

// The coordinate that puts a span of `length` inside [first, first + available), or at `first`
// when it is longer.
int moveInside(int start, int length, int first, int available)
{
    if (length >= available)
        return first;
    return std::clamp(start, first, first + available - length);
}

QList<QRect> availableScreens()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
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

bool WindowPlacement::apply(QWidget& window, const QRect& stored, bool canPosition)
{
    if (stored.width() <= 0 || stored.height() <= 0)
        return false;
    const QRect fitted = fitOntoScreens(stored, availableScreens());
    window.resize(fitted.size());
    if (canPosition)
        window.move(fitted.topLeft());
    return true;
}

QRect WindowPlacement::fitOntoScreens(const QRect& rect, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return rect;
    const QRect* nearest = &screens.front();
    for (const QRect& screen : screens) {
        if (screen.intersects(rect))
            return rect;
        if (distance(rect, screen) < distance(rect, *nearest))
            nearest = &screen;
    }
    return QRect(QPoint(moveInside(rect.left(), rect.width(), nearest->left(), nearest->width()),
                        moveInside(rect.top(), rect.height(), nearest->top(), nearest->height())),
                 rect.size());
}

bool WindowPlacement::platformCanPosition()
{
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}
