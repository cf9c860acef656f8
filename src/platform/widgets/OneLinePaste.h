#pragma once

#include <QObject>

class QLineEdit;

// Text pasted or dropped into a one-line box (every QLineEdit of the program, those of Qt's own
// dialogs too) comes in as its first line with text (LineEnds::firstLineOf): the box shows one
// line, so that line is all it stores, and a whole pasted document does not become a title.
// Text the program sets stays as it is. A box with its own validator or input mask accepts only
// its own characters already, line breaks not among them.
class OneLinePaste : public QObject
{
    Q_OBJECT
public:
    // Watches every one-line box of the application from its first showing on; once is enough.
    static void watchApplication();
    static void watch(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
