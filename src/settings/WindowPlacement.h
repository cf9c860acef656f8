#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Stored window rectangles (position of the frame, size of the client area) read from and put
// on top-level widgets. A rectangle that would lie wholly off every screen is moved onto the
// nearest one; where the display server does not let programs position windows (Wayland) only
// the size is set.
class WindowPlacement
{
public:
    // The window's rectangle in its normal state, also while it is maximised or minimised.
    static QRect rectOf(const QWidget& window);
    // Places the window; false (nothing changes) for a rectangle without width or height.
    static bool apply(QWidget& window, const QRect& stored, bool canPosition = platformCanPosition());
    // `rect` unchanged when it touches one of `screens`, else moved onto the nearest screen.
    [[nodiscard]] static QRect fitOntoScreens(const QRect& rect, const QList<QRect>& screens);
    static bool platformCanPosition();
};
