#pragma once

#include <QObject>

// Text pasted or dropped into a one-line box (every QLineEdit of the program, those of Qt's own
// dialogs too) comes in as its first line with text (LineEnds::firstLineOf): the box shows one
// line, so that line is all it stores, and a whole pasted document does not become a title. A tab
// in it comes in as the blank the box shows, as Tab types none there.
// The text is cut before the box takes it, so the paste replaces the selection as any paste does and
// stays one step of the box's undo. Text the program sets stays as it is. A box with a validator or
// an input mask (the number boxes) judges the first line by them: a number pasted with a line end
// comes in, what they refuse stays out. Read-only boxes are left alone.
// Made and installed by `ApplicationRules`.
class OneLinePaste : public QObject
{
    Q_OBJECT
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ApplicationRules;
    using QObject::QObject;
};
