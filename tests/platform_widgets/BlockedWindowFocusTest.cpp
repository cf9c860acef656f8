// The X11 rule for a blocked window's loss of the keyboard, as the program's native filters see the
// event Qt's xcb platform reads (offscreen windows have window ids too).
#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QMainWindow>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <functional>

namespace {

// The window whose loss of the keyboard Qt reads once the application's native filters have seen
// `window`'s; 0 when they took the event from Qt.
WId lossReadByQt(const QWidget& window)
{
    xcb_focus_out_event_t event{};
    event.response_type = XCB_FOCUS_OUT;
    event.event = xcb_window_t(window.winId());
    qintptr result = 0;
    const bool taken = QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                                               &event, &result);
    return taken ? 0 : WId(event.event);
}

struct Windows {
    QMainWindow main;
    QMainWindow other;  // a window beside the main window, as the result window is
    QDialog modal{&main};
    QDialog overModal{&modal};  // a window the modal window opened: it stands over it
};

// Qt reads a blocked window's loss of the keyboard as the modal window's: it learns that the program
// lost the keyboard, and activates no modal window in answer.
TEST(BlockedWindowFocus, AWindowThatAnApplicationModalWindowBlocksLosesTheKeyboardAsTheModalWindow)
{
    const struct {
        const char* name;
        Qt::WindowModality modality;
        std::function<const QWidget&(Windows&)> losing;
        bool asModal;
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
    const QWidget& losing = row.losing(windows);
    EXPECT_EQ(lossReadByQt(losing), row.asModal ? windows.modal.winId() : losing.winId()) << row.name;
}
}

// A blocked window's gain still brings the modal window to the front (Qt activates it), unless the
// modal window takes no keyboard yet, where Qt's activation would only be refused.
TEST(BlockedWindowFocus, LeavesABlockedWindowsGainOfTheKeyboardToQtUnlessTheModalWindowTakesNoneYet)
{
    for (const bool modalTakesNone : {false, true}) {
        Windows windows;
        windows.main.show();
        windows.modal.setWindowModality(Qt::ApplicationModal);
        windows.modal.show();
        windows.modal.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, modalTakesNone);
        xcb_focus_in_event_t event{};
        event.response_type = XCB_FOCUS_IN;
        event.event = xcb_window_t(windows.main.winId());
        qintptr result = 0;
        EXPECT_EQ(QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                                          &event, &result),
                  modalTakesNone)
            << (modalTakesNone ? "the modal window takes no keyboard yet" : "the modal window takes it");
    }
}

}  // namespace
