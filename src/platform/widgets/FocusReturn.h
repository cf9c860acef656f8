#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back when a window of ours closes while it had it: to the window the user worked
// in before it (the one that opened a dialog or a box), or to the main window when that one has gone.
// Window managers hand the focus to the closed window's transient parent at best; when a box and the
// dialog under it close one after the other, or the parent has closed too, the keyboard would stay
// with no window until the user clicks. One watcher for the whole application (`Install`).
class FocusReturn : public QObject
{
    Q_OBJECT
public:
    // Starts the watch; later calls do nothing. Each window class of ours calls it before it shows.
    static void Install();

    // The window a dialog or box asked over `owner` stands over: `owner`'s window when it is on the
    // screen, else the modal window that is up, else the active window, else the one active last,
    // else the main window; null when none of ours is on the screen.
    [[nodiscard]] static QWidget* ParentFor(QWidget* owner);
    // Makes `window` stand over ParentFor(owner) for the window manager: it keeps the window above
    // that one, and a window without an owner on the screen does not stand alone.
    static void PlaceOver(QWidget* window, QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusReturn() = default;
    static FocusReturn* instance();
    void remember(QWidget* window);
    void windowHidden(QWidget* window);
    void giveBack();
    QWidget* target() const;

    QList<QPointer<QWidget>> recent_;  // the windows in the order they were last active, latest first
    QPointer<QWidget> asked_;          // the window this watcher asked to activate last
    bool pending_ = false;
};
