#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <deque>

class QKeyEvent;
class QWidget;
class QWindow;

// The keys the user types after a command, while the window the command opens comes: they wait for
// that window and reach it in the order typed, once it has the keyboard. Until then the X server sends
// them to the window the user gave the command in, where the program would lose them: a modal window
// blocks that one and Qt drops what reaches it (on a busy machine a name typed at once after
// "Speichern unter" lost its first letters), and a modeless one's keys would act in the window left
// behind.
//
// Under X11. The wait begins as a window the user works in is shown as the answer to a key or a click
// (FocusReturn tells `WindowComes` at its show) and it is to take the keyboard. From then on every key
// event for a window of ours is taken before Qt reads it, with those Qt has read and not yet handed on
// (it reads the display's events in batches, the command's key among them). Once the window has the
// keyboard they are sent to it through the X server, as the display sent them, so Qt reads them as
// any key (shortcuts, the keyboard layout, HeldKeys); keys typed meanwhile follow them there in order.
// The wait ends without them when the window goes before it has the keyboard or the user goes to
// another program (what was typed belonged to neither). A window on the screen for `kLongestWaitMs`
// without the keyboard, while the user is still in the program, gets them all the same, in the box
// it would give the keyboard to. Made and installed by `ApplicationRules`.
class TypeAhead : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // How long keys wait for their window to take the keyboard.
    static constexpr int kLongestWaitMs = 3000;

    // `window`, a window the user works in, is being shown and is to take the keyboard.
    static void WindowComes(QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ApplicationRules;
    explicit TypeAhead(QObject* rules);

    // An X key event (press or release) as the display sent it.
    using XKey = std::array<std::uint8_t, 32>;

    enum class Phase {
        Free,     // keys go where the X server sends them
        Waiting,  // keys wait for `target_`
        Sending,  // the keys waited are on their way to `target_`, and those typed now follow them
    };

    // Where an X key event goes: true when it is taken from Qt.
    bool route(const XKey& key, bool sentByUs);
    // The user's key or click, as Qt hands it to a window: what opens a window now answers it.
    void userActed(std::uint64_t time);
    // Qt handed `key` to a window: no longer on its way.
    void handedOn(const QKeyEvent& key);
    // Whether `key`, as Qt hands it to a window, is one of `keys`; takes it and those before it.
    static bool handedOn(const QKeyEvent& key, std::deque<XKey>& keys);
    // Whether Qt is handing on `key`, which was taken back to wait: it goes no further.
    [[nodiscard]] bool takenBack(const QKeyEvent& key);
    void wait(QWidget* window);
    void send();
    // Sends `key` on to `target_`; false when it has gone.
    bool forward(XKey key);
    void giveUp();
    void focusMoved(QWindow* focus);
    void userMayHaveLeft();
    void waitedLongest();

    static inline QPointer<TypeAhead> installed_;

    Phase phase_ = Phase::Free;
    QPointer<QWidget> target_;
    // Handed to Qt and not yet to a window by Qt (it may hold several), oldest first.
    std::deque<XKey> passedToQt_;
    // Taken back from Qt to wait when a window came, while Qt still held them: dropped as it hands them on.
    std::deque<XKey> takenBack_;
    std::deque<XKey> waiting_;
    // Sent to `target_` through the X server, not back yet.
    std::deque<XKey> underway_;
    // Copies still underway whose keys wait again (for a window that came meanwhile): taken as they come.
    int staleCopies_ = 0;
    // A key or click is being answered: set as Qt hands it on, cleared once the event loop turns.
    bool answering_ = false;
    bool answerEndQueued_ = false;
    // The X time of the key or click answered.
    std::uint32_t actTime_ = 0;
    QTimer limit_;
};
