#pragma once

#include "platform/widgets/KeyboardFocus.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back when a window of ours closes while it had it: to the window the user worked
// in before it (the one that opened a dialog or a box), or to the main window when that one has gone.
// Window managers hand the focus to the closed window's transient parent at best; when a box and the
// dialog under it close one after the other, or the parent has closed too, the keyboard would stay
// with no window until the user clicks. A window that the closing window's command shows, or brings
// to the front through `Activate`, gets the keyboard instead: the window manager would often put it
// behind the remembered one. The keyboard is given back only while this program is the active
// application: a window that closes after the user went on to another program leaves it there; and
// only as KeyboardFocus decides. It also prepares every window the user works in as it is shown
// (WorkEndWhileAway::Prepare), so none takes the keyboard but through KeyboardFocus. One
// watcher for the whole application, made and installed by `ApplicationRules`.
class FocusReturn : public QObject
{
    Q_OBJECT
public:
    // The window a dialog or box asked over `owner` stands over: `owner`'s window when it is on the
    // screen, else the modal window that is up, else the active window, else the one active last,
    // else the main window; null when none of ours is on the screen.
    [[nodiscard]] static QWidget* ParentFor(QWidget* owner);
    // Makes `window` stand over ParentFor(owner) for the window manager: it keeps the window above
    // that one, and a window without an owner on the screen does not stand alone.
    static void PlaceOver(QWidget* window, QWidget* owner);
    // Brings `window` (shown) to the front with the keyboard as KeyboardFocus decides, also when a
    // window closed just before (a command run as a dialog closes): it wins over the window that would
    // have the keyboard back.
    static void Activate(QWidget* window, KeyboardFocus::Asked asked = KeyboardFocus::Asked::InThisProgram);
    // Shows `window` for the request that asked for it, also when it is open already, hidden or
    // minimised: in the state the user left it in (out of minimised into the state it had before, so a
    // maximised window comes back maximised, as the window manager restores it; a maximised window on
    // the screen stays so), on the virtual desktop the user is on, in front and with the keyboard
    // (`Activate`), so the user's next keys act in it. Raised alone it would stay without them: the
    // window manager leaves the keyboard where it was. The one way a window of ours comes back to the
    // user. Where KeyboardFocus refuses it the keyboard (the user is in another program, or the request
    // came from outside the user's reach: a signal, the session manager, the end of work while the user
    // was away), it is shown and asks for attention, and the keyboard stays where it is.
    static void ShowInFront(QWidget* window, KeyboardFocus::Asked asked = KeyboardFocus::Asked::InThisProgram);
    // Puts `window` (shown by itself, without the keyboard: the bookmark window a setting opens at the
    // start) above the window it belongs to, shown after it; the keyboard stays where it is.
    static void RaiseWithoutKeyboard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ApplicationRules;
    explicit FocusReturn(QObject* application);
    // The watcher of the application; null before `ApplicationRules` installed it.
    static FocusReturn* instance();
    void remember(QWidget* window);
    void windowHidden(QWidget* window);
    // The user came back to the desktop where a window of ours waits: the window that holds the
    // program takes the keyboard.
    void userCameBack();
    void broughtToFront(QWidget* window);
    void giveBack();
    QWidget* target() const;

    static inline QPointer<FocusReturn> installed_;

    QList<QPointer<QWidget>> recent_;  // the windows in the order they were last active, latest first
    QPointer<QWidget> asked_;          // the window this watcher asked to activate last
    QPointer<QWidget> brought_;        // a window shown or activated while the keyboard was to go back
    bool pending_ = false;
};
