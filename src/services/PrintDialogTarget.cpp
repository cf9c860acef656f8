#include "services/PrintDialogTarget.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMetaObject>
#include <QPrintDialog>

namespace {

// The dialog's own check (the file's folder, its overwrite question), which then accepts the dialog.
const char* const kOwnCheck = "_q_checkFields";

// The file the dialog prints into as it will hand it to the printer: a relative name is in the home
// folder. Empty when it prints on a printer.
QString chosenFile(const QLineEdit& fileName)
{
    if (!fileName.isEnabled())
        return {};
    const QString path = fileName.text();
    return QDir::isRelativePath(path) ? QDir::homePath() + QDir::separator() + path : path;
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
