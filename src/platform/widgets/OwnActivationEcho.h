#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <memory>

class QWindow;
class XServerGrab;

// Qt's X11 platform activates every modal window it maps, whatever the window's wish. With a window
// manager that takes EWMH's requests it asks by a message to the root window, and Qt, listening there
// too, takes that message back as the window's activation: it counts the program active and the window
// focused though the window manager gave it nothing. Without one (no window manager, or one without
// EWMH) it moves the X input focus into the window itself. For a window held from the keyboard until
// it is on the screen (WorkEndWhileAway), a window of ours closing would then take the keyboard back
// (FocusReturn), the user would count as come back, or the keys typed in another program would reach
// the window. For one window, until it is hidden, its own request's echo is dropped, and Qt's own
// move of the focus into it is undone where KeyboardFocus would not move it (the user left, or a
// request from outside is noted): the X server is held from the window's map, where Qt moves it,
// until the focus is back where it was, and Qt never hears of the window's short gain. The window
// manager's focus (a click, the task bar) reaches Qt as always. Without X11 it does nothing. Owned by
// the window.
class OwnActivationEcho : public QObject, public QAbstractNativeEventFilter
{
public:
    // Drops the echo for `window`, once it has its native window, until it is hidden.
    static void DropUntilHidden(QWindow* window);

    ~OwnActivationEcho() override;
    OwnActivationEcho(const OwnActivationEcho&) = delete;
    OwnActivationEcho& operator=(const OwnActivationEcho&) = delete;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OwnActivationEcho(QWindow* window);

    // The window is being mapped: where Qt will move the focus into it itself, the focus now is kept.
    void mapping();
    // Once Qt has read the map: the focus goes back where it was, and the server is let go.
    void mapped();
    bool isOwnEcho(const void* message) const;

    QWindow* window_;
    std::unique_ptr<XServerGrab> held_;
    std::uint32_t focusBefore_ = 0;
    std::uint8_t revertBefore_ = 0;
    // Qt's own move into the window and its undoing, which Qt is not to read: its focus events are
    // dropped up to the loss.
    bool droppingFocus_ = false;
};
