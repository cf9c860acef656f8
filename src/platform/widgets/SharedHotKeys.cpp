/*
 * Adds each given action to a window when its keys are free there, and removes it from the window
 * otherwise. Share first collects the shortcuts of the window's own actions. It then accepts an
 * action only if it has at least one key and none of its keys is plain or already taken.
 */
#include "platform/widgets/SharedHotKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>

namespace {

// A key without Strg, Alt or Meta belongs to the focused control (arrows, letters, Entf), unless it
// is a function key.
bool isPlainKey(const QKeySequence& key)
{
    const QKeyCombination first = key[0];
    // Shift is not counted as a modifier, so Shift with a letter is plain; only the first
    // combination of a sequence is checked.
    const bool modified = (first.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    const bool functionKey = first.key() >= Qt::Key_F1 && first.key() <= Qt::Key_F35;
    return !modified && !functionKey;
}

QList<QKeySequence> ownKeys(const QWidget* window, const QList<QAction*>& shared)
{
    QList<QKeySequence> keys;
    for (const QAction* action : window->findChildren<QAction*>())
        if (!shared.contains(action))
            keys.append(action->shortcuts());
    return keys;
}

}  // namespace

void SharedHotKeys::Share(const QList<QAction*>& actions, QWidget* window)
{
    // Shared actions are left out so that one added by an earlier call does not block its own key.
    const QList<QKeySequence> taken = ownKeys(window, actions);
    for (QAction* action : actions) {
        const QList<QKeySequence> keys = action->shortcuts();
        const bool usable =
            !keys.isEmpty() && std::none_of(keys.begin(), keys.end(), [&taken](const QKeySequence& key) {
                return isPlainKey(key) || taken.contains(key);
            });
        if (usable)
            window->addAction(action);
        else
            window->removeAction(action);
    }
}
