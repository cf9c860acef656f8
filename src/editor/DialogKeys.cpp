/*
 * Filters key presses on a dialog so that plain Enter or Escape clicks a chosen button instead of
 * reaching the dialog.
 */
#include "editor/DialogKeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>

DialogKeys::DialogKeys(QDialog* dialog, QAbstractButton* enterButton, QAbstractButton* escapeButton)
    : QObject(dialog),
      enterButton_(enterButton),
      escapeButton_(escapeButton)
{
    dialog->installEventFilter(this);
}

void DialogKeys::attach(QDialog* dialog, QAbstractButton* enterButton, QAbstractButton* escapeButton)
{
    // The filter's parent is the dialog, which deletes it along with itself.
    new DialogKeys(dialog, enterButton, escapeButton);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored, so keypad Enter counts as plain.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QAbstractButton* button = nullptr;
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        button = enterButton_;
    else if (plain && key->key() == Qt::Key_Escape)
        button = escapeButton_;
    // A QPointer turns null once its button is deleted, which leaves the key to the dialog.
    if (!button)
        return QObject::eventFilter(watched, event);
    button->click();
    // Returning true keeps the dialog from handling the key itself.
    return true;
}
