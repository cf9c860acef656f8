#include "services/PrintDialogTarget.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QPrintDialog>

namespace {

// The dialog's own check (the file's folder, its overwrite question), which then accepts the dialog.
const char* const kOwnCheck = "_q_checkFields";

// The file the dialog prints into, as its own check and the printer open it: a relative name is in
// the working folder. Empty when it prints on a printer.
QString chosenFile(const QLineEdit& fileName)
{
    const QString path = fileName.text();
    if (!fileName.isEnabled() || path.isEmpty())
        return {};
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

void PrintDialogTarget::Guard(QPrintDialog& dialog, const WriteTarget::Request& request)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    const QByteArray ownCheck = QByteArray(kOwnCheck) + "()";
    if (!buttons || !fileName || dialog.metaObject()->indexOfMethod(ownCheck.constData()) < 0)
        return;
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName, request] {
        if (WriteTarget::Refuses(&dialog, request, chosenFile(*fileName))) {
            fileName->setFocus();
            fileName->selectAll();
            return;
        }
        QMetaObject::invokeMethod(&dialog, kOwnCheck);
    });
}
