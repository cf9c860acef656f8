#include "platform/widgets/TypeAhead.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/XConnection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Qt may hold a few keys it has read and not yet handed on; more are long handed on or dropped.
constexpr std::size_t kPassedRemembered = 64;

xcb_key_press_event_t fields(const std::array<std::uint8_t, 32>& key)
{
    xcb_key_press_event_t event;
    static_assert(sizeof event == std::tuple_size_v<std::array<std::uint8_t, 32>>);
    std::memcpy(&event, key.data(), sizeof event);
    return event;
}

bool isPress(const xcb_key_press_event_t& event)
{
    return (event.response_type & ~0x80) == XCB_KEY_PRESS;
}

// Whether the X time `time` is later than `than` (the server's time wraps after 49 days).
bool later(std::uint32_t time, std::uint32_t than)
{
    return std::int32_t(time - than) > 0;
}

// Whether `key`, as Qt hands it to a window, is the X key event `event`: Qt carries the event's key
// code and time along (its shortcut check comes for a press too).
bool isTheEvent(const QKeyEvent& key, const xcb_key_press_event_t& event)
{
    const bool press = key.type() != QEvent::KeyRelease;
    return press == isPress(event) && key.nativeScanCode() == event.detail
           && std::uint32_t(key.timestamp()) == event.time;
}

}  // namespace

TypeAhead::TypeAhead(QObject* rules) : QObject(rules)
{
    installed_ = this;
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &TypeAhead::waitedLongest);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::focusWindowChanged, this, &TypeAhead::focusMoved);
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                userMayHaveLeft();
        });
    }
}

void TypeAhead::WindowComes(QWidget* window)
{
    TypeAhead* rule = installed_;
    // Only an answer to the user waits: a window that comes by itself (a job's end) is not the
    // window the user typed for.
    if (rule != nullptr && rule->answering_ && XConnection::Get() != nullptr)
        rule->wait(window);
}

bool TypeAhead::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t kind = event->response_type & ~0x80;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    XKey key;
    std::memcpy(key.data(), message, key.size());
    // Sent by a client (XSendEvent), not typed: ours come back in the order sent.
    const bool copy = (event->response_type & 0x80) != 0;
    if (copy && staleCopies_ > 0) {
        --staleCopies_;
        return true;
    }
    const bool sentByUs = copy && !underway_.empty();
    if (sentByUs)
        underway_.pop_front();
    return route(key, sentByUs);
}

bool TypeAhead::route(const XKey& key, bool sentByUs)
{
    switch (phase_) {
    case Phase::Free: break;
    case Phase::Waiting: waiting_.push_back(key); return true;
    case Phase::Sending:
        if (!sentByUs) {
            // Typed while the keys waited: it goes to the window after them.
            if (forward(key))
                return true;
            // The window has gone, and what was on its way there with it.
            underway_.clear();
        }
        if (underway_.empty()) {
            phase_ = Phase::Free;
            limit_.stop();
        }
        break;
    }
    passedToQt_.push_back(key);
    if (passedToQt_.size() > kPassedRemembered)
        passedToQt_.pop_front();
    return false;
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the filter sees every event of the application.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        if (!watched->isWindowType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (takenBack(*key)) {
            // An accepted shortcut check keeps it from the window's shortcuts too.
            key->accept();
            return true;
        }
        handedOn(*key);
        userActed(key->timestamp());
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (watched->isWindowType())
            userActed(static_cast<QInputEvent*>(event)->timestamp());
        return false;
    case QEvent::Hide:
        // The window goes before it had the keyboard: what was typed for it belongs to no other.
        if (phase_ == Phase::Waiting && watched == target_.data())
            giveUp();
        return false;
    default: return false;
    }
}

void TypeAhead::userActed(std::uint64_t time)
{
    answering_ = true;
    actTime_ = std::uint32_t(time);
    if (answerEndQueued_)
        return;
    answerEndQueued_ = true;
    // The command runs as Qt hands the key or click on; what comes once the event loop turns again
    // comes by itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            answering_ = false;
            answerEndQueued_ = false;
        },
        Qt::QueuedConnection);
}

bool TypeAhead::handedOn(const QKeyEvent& key, std::deque<XKey>& keys)
{
    const auto handed =
        std::find_if(keys.begin(), keys.end(), [&key](const XKey& passed) { return isTheEvent(key, fields(passed)); });
    if (handed == keys.end())
        return false;
    // Qt hands keys on in order: the ones before it were dropped.
    keys.erase(keys.begin(), handed + 1);
    return true;
}

void TypeAhead::handedOn(const QKeyEvent& key)
{
    (void)handedOn(key, passedToQt_);
}

bool TypeAhead::takenBack(const QKeyEvent& key)
{
    return handedOn(key, takenBack_);
}

void TypeAhead::wait(QWidget* window)
{
    target_ = window;
    limit_.start(kLongestWaitMs);
    if (phase_ == Phase::Waiting)
        return;  // a window the coming one opens at once: the keys wait for the newer one
    // In the order typed: the keys Qt has read after the act and not handed on, then the keys on
    // their way to a window that came before (a key sent there opened this one).
    waiting_.clear();
    for (const XKey& key : passedToQt_)
        if (later(fields(key).time, actTime_))
            waiting_.push_back(key);
    // Qt still hands these on to the window they were typed in: there they are dropped.
    takenBack_ = waiting_;
    passedToQt_.clear();
    waiting_.insert(waiting_.end(), underway_.begin(), underway_.end());
    staleCopies_ += int(underway_.size());
    underway_.clear();
    phase_ = Phase::Waiting;
}

void TypeAhead::focusMoved(QWindow* focus)
{
    if (phase_ == Phase::Waiting && target_ && focus == target_->windowHandle())
        send();
}

void TypeAhead::send()
{
    phase_ = Phase::Sending;
    const std::deque<XKey> keys = std::exchange(waiting_, {});
    for (const XKey& key : keys)
        (void)forward(key);
    if (underway_.empty()) {
        phase_ = Phase::Free;
        limit_.stop();
    } else {
        limit_.start(kLongestWaitMs);
    }
}

bool TypeAhead::forward(XKey key)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr || !target_ || !target_->isVisible())
        return false;
    xcb_key_press_event_t event = fields(key);
    event.event = xcb_window_t(target_->winId());
    event.child = XCB_NONE;
    std::memcpy(key.data(), &event, key.size());
    const std::uint32_t mask = isPress(event) ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(x, 0, event.event, mask, reinterpret_cast<const char*>(key.data()));
    xcb_flush(x);
    underway_.push_back(key);
    return true;
}

void TypeAhead::giveUp()
{
    waiting_.clear();
    phase_ = Phase::Free;
    limit_.stop();
    target_.clear();
}

void TypeAhead::userMayHaveLeft()
{
    // Qt counts the program inactive also while the window manager moves the keyboard on.
    if (phase_ == Phase::Waiting && !KeyboardFocus::IsInThisProgram())
        giveUp();
}

void TypeAhead::waitedLongest()
{
    if (phase_ == Phase::Sending) {
        // The window went while they were on their way.
        underway_.clear();
        phase_ = Phase::Free;
        return;
    }
    if (phase_ != Phase::Waiting)
        return;
    if (!target_ || !target_->isVisible() || !KeyboardFocus::IsInThisProgram()) {
        giveUp();
        return;
    }
    // Still coming (a busy machine): the limit counts from its coming on the screen.
    const QWindow* handle = target_->windowHandle();
    if (handle == nullptr || !handle->isExposed()) {
        limit_.start(kLongestWaitMs);
        return;
    }
    // On the screen, the user still in the program, and it never got the keyboard: the keys were typed
    // for it, and go to the box it would give them to.
    if (target_->focusWidget() != nullptr)
        send();
    else
        giveUp();
}
