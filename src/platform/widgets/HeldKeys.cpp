#include "platform/widgets/HeldKeys.h"

#include "platform/widgets/TypingBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

QWindow* HeldKeys::popupOwner(const QWindow* window)
{
    if (window->type() != Qt::Popup)
        return nullptr;
    if (QWindow* owner = window->transientParent())
        return owner;
    // A popup leaves the active window as it was.
    const QWidget* active = QApplication::activeWindow();
    return active ? active->windowHandle() : nullptr;
}

QWindow* HeldKeys::keyOwner(QWindow* receiver, const QKeyEvent& key)
{
    const bool writesOrDeletes =
        key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete || TypingBox::Writes(key);
    QWidget* popup = QApplication::activePopupWidget();
    if (!writesOrDeletes || receiver->type() != Qt::Popup || !popup || popup->windowHandle() != receiver)
        return receiver;
    // The completion list stands in for its box, in the window below.
    const QWidget* box = TypingBox::Of(popup);
    QWindow* boxWindow = box && box->window() != popup ? box->window()->windowHandle() : nullptr;
    return boxWindow ? boxWindow : receiver;
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        || !watched->isWindowType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* receiver = static_cast<QWindow*>(watched);
    const quint32 code = key->nativeScanCode() != 0 ? key->nativeScanCode() : quint32(key->key());
    Key& held = keys_[code];
    if (type == QEvent::KeyRelease) {
        held.released = true;
        held.releasedAt = key->timestamp();
    } else if (!key->isAutoRepeat() && !(held.released && key->timestamp() == held.releasedAt)) {
        // A new press: the key belongs to this window until it is released. (The shortcut check
        // comes first and may take the press, so the press itself never comes.)
        held = Key{keyOwner(receiver, *key)};
        return false;
    }
    if (held.pressedIn == receiver || (held.pressedIn && held.pressedIn == popupOwner(receiver)))
        return false;
    // Taken here: an accepted shortcut check keeps the key from the window's shortcuts, and the
    // key event itself goes no further.
    key->accept();
    return true;
}
