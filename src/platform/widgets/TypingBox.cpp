/*
 * Finds the text box that belongs to an event's receiver, and tells whether a key writes text. Of
 * accepts an editable line, text or spin box, or an editable combo box. For an item view that is
 * itself a window, it looks at the view's focus proxy instead. LineOf narrows the result to the
 * QLineEdit inside, and Writes checks the key's text.
 */
#include "platform/widgets/TypingBox.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A control the user types into itself (no completion list), left alone while read-only.
bool takesText(const QObject* object)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(object))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QTextEdit*>(object))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(object))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(object))
        return !box->isReadOnly();
    const auto* combo = qobject_cast<const QComboBox*>(object);
    return combo != nullptr && combo->isEditable();
}

}  // namespace

QWidget* TypingBox::Of(QObject* receiver)
{
    if (takesText(receiver))
        return static_cast<QWidget*>(receiver);
    const auto* list = qobject_cast<const QAbstractItemView*>(receiver);
    // A list that is not a window, or has no focus proxy, gives null, and takesText(nullptr) is
    // false.
    QWidget* box = list && list->isWindow() ? list->focusProxy() : nullptr;
    return takesText(box) ? box : nullptr;
}

QLineEdit* TypingBox::LineOf(QObject* receiver)
{
    QWidget* box = Of(receiver);
    QLineEdit* line = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        line = combo->lineEdit();
    else if (qobject_cast<QAbstractSpinBox*>(box))
        line = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    // The inner line edit may be missing or read-only even when the box itself takes text.
    return line && !line->isReadOnly() ? line : nullptr;
}

bool TypingBox::Writes(const QKeyEvent& key)
{
    const QString text = key.text();
    // Keys such as arrows or bare modifiers carry empty text, and control characters are not
    // printable, so neither counts as writing.
    return !text.isEmpty() && text.at(0).isPrint();
}
