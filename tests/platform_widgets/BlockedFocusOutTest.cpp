// The X11 rule for a blocked window's loss of the keyboard, as the program's native filters see the
// event Qt's xcb platform reads (offscreen windows have window ids too).
#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <functional>

namespace {

// True when the application's native filters take `window`'s loss of the keyboard, so Qt never
// answers it.
bool focusOutTaken(const QWidget& window)
{
    xcb_focus_out_event_t event{};
    event.response_type = XCB_FOCUS_OUT;
    event.event = xcb_window_t(window.winId());
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &event,
                                                                   &result);
}

struct Windows {
    QMainWindow main;
    QMainWindow other;  // a window beside the main window, as the result window is
    QDialog modal{&main};
    QDialog overModal{&modal};  // a window the modal window opened: it stands over it
};

TEST(BlockedFocusOut, AWindowThatAnApplicationModalWindowBlocksKeepsItsLossOfTheKeyboard)
{
    const struct {
        const char* name;
        Qt::WindowModality modality;
        std::function<const QWidget&(Windows&)> losing;
        bool taken;
    } rows[] = {
        {"the window the modal window stands over", Qt::ApplicationModal, [](Windows & w) -> auto& {return w.main;
}
, true
}  // namespace
, {"another window of the program", Qt::ApplicationModal, [](Windows& w) -> auto& {return w.other;
}
, true
}
, {"the modal window itself", Qt::ApplicationModal, [](Windows& w) -> auto& {return w.modal;
}
, false
}
, {"a window over the modal window", Qt::ApplicationModal, [](Windows& w) -> auto& {return w.overModal;
}
, false
}
, {"the window under a window-modal dialog", Qt::WindowModal, [](Windows& w) -> auto& {return w.main;
}
, false
}
, {"a window while no modal window is up", Qt::NonModal, [](Windows& w) -> auto& {return w.main;
}
, false
}
,
}
;
for (const auto& row : rows) {
    Windows windows;
    windows.main.show();
    windows.other.show();
    windows.modal.setWindowModality(row.modality);
    windows.modal.show();
    windows.overModal.show();
    EXPECT_EQ(focusOutTaken(row.losing(windows)), row.taken) << row.name;
}
}

// Only a window's loss of the keyboard: its gain still brings the modal window to the front.
TEST(BlockedFocusOut, LeavesABlockedWindowsGainOfTheKeyboardToQt)
{
    Windows windows;
    windows.main.show();
    windows.modal.setWindowModality(Qt::ApplicationModal);
    windows.modal.show();
    xcb_focus_in_event_t event{};
    event.response_type = XCB_FOCUS_IN;
    event.event = xcb_window_t(windows.main.winId());
    qintptr result = 0;
    EXPECT_FALSE(QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                                         &event, &result));
}

}  // namespace
