#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Stored window rectangles read from and put on top-level widgets. A rectangle comes back wholly
// inside the available area of its screen, frame and all, shrunk where that screen is smaller
// than the one it was stored on; where the display server does not let programs position windows
// (Wayland) only the size is set.
class WindowPlacement
{
public:
    // Where a stored rectangle's corner lies: at the window manager's frame (the windows' own
    // sections) or at the client area (the main window's "Koordinaten"). Its size is the client
    // area's in both.
    enum class Corner {
        Frame,
        Client
    };

    // The window's rectangle in its normal state, also while it is maximised or minimised.
    static QRect rectOf(const QWidget& window);
    // Places the window; false (nothing changes) for a rectangle without width or height.
    static bool apply(QWidget& window, const QRect& stored, Corner corner = Corner::Frame,
                      bool canPosition = platformCanPosition());
    // `client`, framed by `frame`, moved into the available area of its screen and shrunk to that
    // area as far as `minimum` allows; the left and top edges stay inside when it still does not
    // fit, so the title bar can be reached. Its screen is the one it overlaps most, else
    // `areas[fallback]`.
    [[nodiscard]] static QRect fitIntoScreen(const QRect& client, const QMargins& frame, const QSize& minimum,
                                             const QList<QRect>& areas, int fallback);
    static bool platformCanPosition();
};
