/*
 * Turns key presses into a hot-key pair of modifier bits and virtual-key code and shows it as
 * German text. event sends almost every key press straight to keyPressEvent, so QLineEdit's own
 * key handling does not run for it; keyPressEvent converts the press through VirtualKeys, stores
 * it with SetHotKey and emits keyDown.
 */
#include "preferences/HotKeyEdit.h"

#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

// The bit of a modifier key itself: some systems report its press without it.
int ownModifier(int key)
{
    // Ctrl pressed alone gives kCtrl even when the event carries no Control flag; Meta and AltGr
    // add no bit here.
    switch (key) {
    case Qt::Key_Shift: return VirtualKeys::kShift;
    case Qt::Key_Control: return VirtualKeys::kCtrl;
    case Qt::Key_Alt: return VirtualKeys::kAlt;
    default: return 0;
    }
}

}  // namespace

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    // Read-only keeps typed characters out of the text, which only SetHotKey writes.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setText(Describe(0, 0));
}

void HotKeyEdit::SetHotKey(int modifiers, int virtualKey)
{
    modifiers_ = modifiers;
    virtualKey_ = virtualKey;
    setText(Describe(modifiers, virtualKey));
}

QString HotKeyEdit::Describe(int modifiers, int virtualKey)
{
    QStringList parts;
    if (modifiers & VirtualKeys::kCtrl)
        parts << QStringLiteral("Strg");
    if (modifiers & VirtualKeys::kShift)
        parts << QStringLiteral("Umschalt");
    if (modifiers & VirtualKeys::kAlt)
        parts << QStringLiteral("Alt");
    if (virtualKey != 0) {
        const Qt::Key key = VirtualKeys::toQtKey(virtualKey);
        // A code with no Qt key shows as its number, so code 200 would read "#200".
        parts << (key == Qt::Key_unknown ? QStringLiteral("#%1").arg(virtualKey)
                                         : QKeySequence(key).toString(QKeySequence::NativeText));
    }
    // Ctrl with an S code gives "Strg + S"; no modifier and code 0 give "Keine".
    return parts.isEmpty() ? QStringLiteral("Keine") : parts.join(QStringLiteral(" + "));
}

// Every key reaches the control, Tab with Ctrl or Alt included; plain Tab moves on.
bool HotKeyEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool focusKey = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                              && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!focusKey) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int modifiers = VirtualKeys::fromQtModifiers(event->modifiers()) | ownModifier(key);
    // The keypad flag goes along so VirtualKeys can tell keypad keys from the main keys.
    const int code =
        isModifierKey(key) ? 0 : VirtualKeys::fromQtKey(key, event->modifiers().testFlag(Qt::KeypadModifier));
    SetHotKey(modifiers, code);
    // Accepted so the press does not go on to the parent widget.
    event->accept();
    emit keyDown();
}
