#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWindow;

// The keys held down, each with the window its press went to: a key's repeats and its release act
// only in that window, in every window of the program. A dialog that a key press closes would
// otherwise hand the rest of the key to the window below: a held Return writing line breaks there or
// following a reference on its release, the repeats of Alt+O pressing that window's "Ok", a held
// Escape cancelling it; and a key press that opens a dialog would act in it again. The repeats and
// release of keys pressed elsewhere (in another program) are left out likewise. It sees a key as its
// window gets it from the platform, before a shortcut or a widget sees it. Made and installed by
// `ApplicationRules`.
class HeldKeys : public QObject
{
    Q_OBJECT
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ApplicationRules;
    using QObject::QObject;

    // The window a popup (a menu, a completer's or a combo box's list) opens over, for which it takes
    // the keys: a key held there goes on in the popup (the letters typed into a box with a completer).
    // Not the other way round: a held Return choosing an item of a combo box's list does not press the
    // dialog's default button as well. None for other windows.
    static QWindow* popupOwner(const QWindow* window);
    // The window a key pressed in `receiver` belongs to. A box's completion list hands what is typed
    // on to its box: a key that writes or deletes there belongs to the box's window, and goes on there
    // when the list closes under it (the text no longer fits any of its names). A key the list takes
    // itself (Return choosing a name, Escape closing it, the arrows) stays the list's.
    static QWindow* keyOwner(QWindow* receiver, const QKeyEvent& key);

    struct Key {
        // The window its last press went to (or belongs to: keyOwner).
        QPointer<QWindow> pressedIn;
        // When it was last released: the display repeats a held key as a release and a press of the
        // same moment, which a busy program may not see as a repeat.
        quint64 releasedAt = 0;
        bool released = false;
    };

    // By the keyboard's key code (the key's Qt code for events without one).
    QHash<quint32, Key> keys_;
};
