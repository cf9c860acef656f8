#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QWindow;

// Qt's X11 platform asks the window manager to activate every modal window it maps, by a message to
// the root window, and Qt, listening there too, takes that message back as the window's activation:
// it counts the program active and the window focused though the window manager gave it nothing.
// For a window that comes up without the keyboard while the user works in another program
// (WorkEndWhileAway) a window of ours closing would then take the keyboard back (FocusReturn), and
// the user would count as come back. For one window, until it is hidden, its own request's echo is
// dropped; the window manager's focus (a click, the task bar) reaches Qt as always. Without X11 it
// does nothing. Owned by the window.
class OwnActivationEcho : public QObject, public QAbstractNativeEventFilter
{
public:
    // Drops the echo for `window`, once it has its native window, until it is hidden.
    static void DropUntilHidden(QWindow* window);

    ~OwnActivationEcho() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OwnActivationEcho(QWindow* window, std::uint32_t activeWindowAtom);

    QWindow* window_;
    std::uint32_t activeWindowAtom_;
};
