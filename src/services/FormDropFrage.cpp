/*
 * Fills in the drop question's options for the file kind. OK turns the checked option into choice
 * and closes with result 1, while cancel closes with 0 and leaves choice unchanged.
 */
#include "services/FormDropFrage.h"

void FormDropFrage::OnCreate()
{
    // Files come from another program's window: the question stays in front of it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Any other kind leaves both options as the form made them.
    if (fileKind_ == kDataFiles) {
        optb_1->setText(QStringLiteral("Datei(en) öffnen (bei mehreren Dateien wird nur die erste geöffnet)."));
        optb_2->setEnabled(true);
    } else if (fileKind_ == kTextFiles) {
        optb_1->setText(QStringLiteral("Inhalt der Text-/RTF-Datei als neuen Eintrag einfügen."));
        optb_2->setEnabled(false);
    }
}

void FormDropFrage::OnOk()
{
    if (optb_1->isChecked())
        choice = kOpen;
    else if (optb_2->isChecked())
        choice = kAdd;
    else
        choice = kNoAction;
    EndDialog(1);
}

void FormDropFrage::OnCancel()
{
    EndDialog(0);
}
