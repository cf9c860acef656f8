#include "platform/widgets/WDialog.h"

#include "platform/widgets/PrivateMessage.h"

#include <QLayout>

WDialog::WDialog(QWidget* owner) : QDialog(owner) {}

void WDialog::PostPrivateMessage(qint64 value)
{
    PrivateMessage::post(Owner(), value, this);
}

void WDialog::reject()
{
    if (OnCloseQuery())
        return;
    QDialog::reject();
}

void WDialog::BuildWindow(QWidget* owner)
{
    emit opening();
    // Only what the last set-up made goes: windows this one owns stay.
    for (const QPointer<QObject>& object : std::as_const(templateObjects_))
        delete object.data();
    templateObjects_.clear();
    delete layout();

    if (owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    setResult(0);
    // The template's size is in dialog units again; last opening's fixed size must not clamp it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    const QObjectList before = children();
    SetupWindow();
    for (QObject* child : children())
        if (!before.contains(child))
            templateObjects_.append(child);
    OnCreate();
}
