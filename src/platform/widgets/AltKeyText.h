#pragma once

#include <QObject>

// An Alt combination that nothing took (no shortcut, menu or button letter) writes nothing into a
// text box: Qt's boxes insert the text of every key they do not use, Alt+R an "r" as well. The box
// still gets the key without its text, so what it does with the key itself stays (Alt with an arrow,
// say). Alt+letter is a command key to the user; one that no command holds does nothing.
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
