#pragma once

#include "realdisplay/KeyWatch.h"
#include "realdisplay/RealInput.h"

#include <QString>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

// How a test closes a dialog with real keys: Return, Escape or the Alt letter of its button.
namespace closingkey {

enum class Closing {
    Return,
    Escape,
    AltLetter
};

// Each way, with its name for a row.
inline const std::pair<Closing, const char*> kClosings[] = {
    {Closing::Return, "Return"}, {Closing::Escape, "Escape"}, {Closing::AltLetter, "its Alt letter"}};

// A row: a dialog of `Use` closed one way, the key held until the keyboard repeats it or let go as
// soon as the dialog has closed.
template <typename Use>
struct Row {
    std::string name;
    const Use* dialog;
    Closing closing;
    bool held;
};

template <typename Use>
void PrintTo(const Row<Use>& row, std::ostream* out)
{
    *out << row.name;
}

// The dialog of class `Dialog` is `window` and has the keyboard.
template <typename Dialog>
bool isUp(QWidget* window)
{
    return qobject_cast<Dialog*>(window) && window->isActiveWindow();
}

// The xdotool chord of `closing`; `altChord` is the dialog's Alt letter ("alt+o").
inline QString chordOf(Closing closing, const char* altChord)
{
    switch (closing) {
    case Closing::Return: return QStringLiteral("Return");
    case Closing::Escape: return QStringLiteral("Escape");
    case Closing::AltLetter: return QString::fromLatin1(altChord);
    }
    return {};
}

// Once `ready` finds the active window to be the dialog: `choose` makes its choice there and `chord`
// goes down, from the dialog's own event loop; then waits until the key has closed the dialog, and
// sets `pressed`. The rest of the key comes once the dialog has closed. A dialog left open is
// rejected, so a failing test never hangs.
inline void pressWhenUp(const std::function<bool(QWidget*)>& ready, const std::function<void(QWidget*)>& choose,
                        const QString& chord, bool& pressed, QObject* scope)
{
    auto dialog = std::make_shared<QPointer<QWidget>>();
    realinput::whenReady([dialog, ready] { return (*dialog = QApplication::activeWindow()) && ready(*dialog); },
                         [dialog, choose, chord, &pressed] {
                             choose(*dialog);
                             pressed = realinput::keyDown(chord);
                             // Return closes the find dialog only once it finds nothing more.
                             EXPECT_TRUE(realinput::waitFor([dialog] { return !*dialog || !(*dialog)->isVisible(); }))
                                 << "the key did not close the dialog";
                         },
                         [dialog] {
                             if (auto* open = qobject_cast<QDialog*>(dialog->data()); open && open->isVisible())
                                 open->reject();
                         },
                         scope);
}

// Lets `chord` go, when `held` once the keyboard has repeated it a few times; true once the windows
// got its release. A key tapped as the dialog closes may be let go while the window manager is still
// handing the keyboard over, and its release then goes to no window of ours, which is as good.
inline bool letGo(const QString& chord, KeyWatch& watch, bool held)
{
    if (held) {
        watch.restart();
        EXPECT_TRUE(realinput::waitFor([&watch] { return watch.repeats() >= 5; })) << "the key did not repeat";
    }
    if (!realinput::keyUp(chord))
        return false;
    return realinput::waitFor([&watch] { return watch.released(); }) || !held;
}

}  // namespace closingkey
