#include "platform/widgets/AltKeyText.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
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
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || !altWithoutAltGr(key->modifiers()) || !writesKeyText(watched))
        return false;
    // The shortcuts have had the key; all the box would do with it is write its text. Accepted, so it
    // goes on to no window around the box either.
    key->accept();
    return true;
}
