#include "platform/widgets/AltKeyText.h"

#include "platform/widgets/TypingBox.h"

#include <QKeyEvent>

namespace {

// Alt held, and not as part of AltGr: X reports AltGr as a modifier of its own, other systems as
// Strg+Alt.
bool altWithoutAltGr(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier));
}

}  // namespace

bool AltKeyText::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees every event of the application: the type first.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!TypingBox::Writes(*key) || !altWithoutAltGr(key->modifiers()) || TypingBox::Of(watched) == nullptr)
        return false;
    // The shortcuts have had the key; all the box would do with it is write its text. Accepted, so it
    // goes on to no window around the box either.
    key->accept();
    return true;
}
