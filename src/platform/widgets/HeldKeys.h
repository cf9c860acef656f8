#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// The keys held down, each with the window its press went to: while `window` is open, a key's
// repeats and its release act only in that window. A dialog that a key press closes would otherwise
// hand the rest of the key to the window below: a held Return writing line breaks there, the
// repeats of Alt+O pressing that window's "Ok", a held Escape cancelling it; and a key press that
// opens a dialog would act in it again. The presses of keys that started elsewhere (before the
// window opened, or in another program) are left out likewise. Made in the window's set-up, so it
// goes with the controls at the next opening.
class HeldKeys : public QObject
{
    Q_OBJECT
public:
    static void attach(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HeldKeys(QWidget* window);

    struct Key {
        // The window its last press went to.
        QPointer<QWindow> pressedIn;
        // When it was last released: the display repeats a held key as a release and a press of the
        // same moment, which a busy program may not see as a repeat.
        quint64 releasedAt = 0;
        bool released = false;
    };

    QPointer<QWidget> window_;
    // By the keyboard's key code (the key's Qt code for events without one).
    QHash<quint32, Key> keys_;
};
