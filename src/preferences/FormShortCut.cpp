/*
 * Writes program launchers on the desktop and in the applications menu through DesktopIntegration,
 * created on first use unless one was given. OnOk checks the menu folder name first, collects the
 * problems each launcher reports and ends the dialog only when there are none.
 */
#include "preferences/FormShortCut.h"

#include "platform/widgets/MessageBox.h"
#include "preferences/DesktopIntegration.h"

namespace {

const QString kTitle = QStringLiteral("Verknüpfung(en)");

}  // namespace

FormShortCut::FormShortCut() = default;
FormShortCut::~FormShortCut() = default;

DesktopIntegration& FormShortCut::Desktop()
{
    if (!desktop_)
        desktop_ = std::make_shared<DesktopIntegration>();
    return *desktop_;
}

void FormShortCut::InitPaths()
{
    // The launchers' places follow from the desktop's folders each time they are written.
    checkbox_3->setEnabled(false);
}

void FormShortCut::OnStartMenuClicked()
{
    // The folder name matters only when the menu launcher is wanted.
    textb_1->setEnabled(checkbox_4->isChecked());
}

void FormShortCut::OnOk()
{
    const QString folderName = textb_1->text();
    // The name is checked before anything is written, so a bad name writes no desktop launcher
    // either.
    if (checkbox_4->isChecked() && !DesktopIntegration::IsValidMenuFolderName(folderName)) {
        MessageBox::warning(this, kTitle,
                            QStringLiteral("Der Verzeichnisname darf weder \"/\" noch \"\\\" noch Steuerzeichen "
                                           "enthalten und nicht \".\" oder \"..\" lauten."));
        return;
    }
    QStringList problems;
    if (checkbox_1->isChecked())
        problems << Desktop().CreateDesktopShortcut().problems;
    if (checkbox_4->isChecked()) {
        // An empty name asks first; any answer but Yes stops before the menu launcher, while a
        // desktop launcher already written stays.
        if (folderName.isEmpty()
            && MessageBox::yesNoCancel(
                   this, QStringLiteral("..."),
                   QStringLiteral("Es wurde kein Verzeichnis eingegeben. Soll die Verknüpfung direkt "
                                  "im Startmenü-Verzeichnisses \"Programme\" erscheinen?"),
                   MessageBox::Answer::Yes)
                   != MessageBox::Answer::Yes)
            return;
        problems << Desktop().CreateMenuShortcut(folderName).problems;
    }
    // Problems of both launchers are listed together and the dialog stays open, so another OK
    // writes the desktop launcher again.
    if (!problems.isEmpty()) {
        MessageBox::warning(this, kTitle,
                            QStringLiteral("Folgendes konnte nicht angelegt werden:\r\n")
                                + problems.join(QStringLiteral("\r\n")));
        return;
    }
    EndDialog(1);
}
