#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <cstdint>

class QWidget;

// On X11 the window manager's close of a window that a modal window blocks (its close button,
// Alt+F4 on it) never reaches the window: Qt drops it, and the user's click does nothing to see. For
// the window it watches, such a close reaches the window after all, as a close of its own on the
// next turn of the event loop, so the window can show the user what keeps it open. It watches while
// it lives; without X11 it does nothing.
class BlockedClose : public QAbstractNativeEventFilter
{
public:
    explicit BlockedClose(QWidget* window);
    ~BlockedClose() override;
    BlockedClose(const BlockedClose&) = delete;
    BlockedClose& operator=(const BlockedClose&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    // The X atoms of the window manager's close request; none without X11.
    std::uint32_t protocols_ = 0;
    std::uint32_t deleteWindow_ = 0;
};
