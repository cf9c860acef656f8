#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QDialog;

// Gives a dialog's Enter and Escape keys to its own buttons, also to hidden ones (a dialog clicks
// only a visible default button), and keeps Escape away from the close handler, which belongs to
// the close box alone. A null button leaves that key to the dialog. Made in a window's set-up, so
// it goes with the controls at the next opening.
class DialogKeys : public QObject
{
    Q_OBJECT
public:
    static void attach(QDialog* dialog, QAbstractButton* enterButton, QAbstractButton* escapeButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogKeys(QDialog* dialog, QAbstractButton* enterButton, QAbstractButton* escapeButton);

    QPointer<QAbstractButton> enterButton_;
    QPointer<QAbstractButton> escapeButton_;
};
