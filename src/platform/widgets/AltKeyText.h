#pragma once

#include <QObject>

// An Alt combination that nothing took (no shortcut, menu or button letter) writes nothing into a
// text box: Qt's boxes insert the text of every key they do not use, Alt+R an "r" as well. Only a key
// that would write (a printable text) ends here, and nothing takes its place; an Alt key that writes
// nothing reaches the box as the keyboard sent it, so what the box does with it stays (Alt with an
// arrow opens a combo box's list). Alt+letter is a command key to the user; one that no command holds
// does nothing.
// AltGr is no Alt: its characters (@ € { } [ ] \ ~ | on the German keyboard) type as always. Every
// text box of the program and of Qt's dialogs; made and installed by `ApplicationRules`.
class AltKeyText : public QObject
{
    Q_OBJECT
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ApplicationRules;
    using QObject::QObject;
};
