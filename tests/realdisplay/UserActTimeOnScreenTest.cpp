// The user's presses as UserActTime counts them: a key a client sends to a window of ours through the X
// server (XSendEvent; the program's own keys sent on to the window they waited for) is no new act of
// the user's, though the window reads it as a key.
#include "realdisplay/KeyWatch.h"
#include "realdisplay/RealInput.h"

#include "platform/widgets/UserActTime.h"
#include "platform/widgets/XConnection.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

using namespace realinput;

TEST(UserActTimeOnScreen, AKeySentByAClientIsNoPressOfTheUsers)
{
    QLineEdit window;
    window.resize(300, 40);
    ASSERT_TRUE(showActive(&window));
    const PressesIn presses(window.windowHandle(),
                            [](const QKeyEvent& key) { return key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z; });

    const unsigned long beforeTyping = UserActTime::Presses();
    ASSERT_TRUE(key(QStringLiteral("a")));
    ASSERT_TRUE(waitFor([&presses] { return presses.count() == 1; }));
    EXPECT_EQ(UserActTime::Presses(), beforeTyping + 1);

    // The same key again, sent by a client.
    xcb_connection_t* x = XConnection::Get();
    ASSERT_NE(x, nullptr);
    xcb_key_press_event_t sent{};
    sent.response_type = XCB_KEY_PRESS;
    sent.detail = xcb_keycode_t(presses.keyCode());
    sent.time = xcb_timestamp_t(presses.time());
    sent.root = XConnection::Root(x);
    sent.event = xcb_window_t(window.winId());
    sent.same_screen = 1;
    const unsigned long beforeSending = UserActTime::Presses();
    xcb_send_event(x, 0, sent.event, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char*>(&sent));
    xcb_flush(x);
    ASSERT_TRUE(waitFor([&presses] { return presses.count() == 2; })) << "the window never read the key sent";
    EXPECT_EQ(UserActTime::Presses(), beforeSending);
    EXPECT_EQ(window.text(), QStringLiteral("aa"));
}

}  // namespace
