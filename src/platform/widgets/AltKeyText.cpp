#include "platform/widgets/AltKeyText.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Alt held, and not as part of AltGr: X reports AltGr as a modifier of its own, other systems as
// Strg+Alt.
bool altWithoutAltGr(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier));
}

// A control that writes the text of the keys it gets: a box of one or several lines, a spin box, an
// editable combo box, and a box's completion list, which hands its keys on to the box.
bool writesKeyText(const QObject* object)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(object))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QTextEdit*>(object))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(object))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(object))
        return !box->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(object))
        return combo->isEditable();
    const auto* list = qobject_cast<const QAbstractItemView*>(object);
    return list != nullptr && list->isWindow() && list->focusProxy() != nullptr && writesKeyText(list->focusProxy());
}

}  // namespace

bool AltKeyText::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees every event of the application: the type first.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().isEmpty() || !altWithoutAltGr(key->modifiers()) || !writesKeyText(watched))
        return false;
    QKeyEvent withoutText(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count(),
                          key->device());
    withoutText.setTimestamp(key->timestamp());
    // The key without its text takes the way the key would have taken, to the box and, unused, on to
    // the window around it; the key itself goes no further.
    QCoreApplication::sendEvent(watched, &withoutText);
    key->accept();
    return true;
}
