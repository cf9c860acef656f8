/*
 * The duplicate question. OnCreate sets the controls and the title by mode, and OnOk turns the
 * three check boxes into the criteria bit mask before ending with 1.
 */
#include "mainwindow/FormDubletten.h"

void FormDubletten::OnCreate()
{
    // An unknown mode leaves the controls and the title as the form defines them.
    if (mode_ != kAddingFiles && mode_ != kDuplicateSearch)
        return;
    const bool adding = mode_ == kAddingFiles;
    EnableCriteria(!adding);
    optb_1->setEnabled(adding);
    optb_2->setEnabled(adding);
    setWindowTitle(adding ? QStringLiteral("Dubletten ignorieren.") : QStringLiteral("Dubletten suchen."));
}

void FormDubletten::EnableCriteria(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(groupb_2), static_cast<QWidget*>(checkbox_1),
                             static_cast<QWidget*>(checkbox_2), static_cast<QWidget*>(checkbox_3)})
        control->setEnabled(enabled);
}

void FormDubletten::OnOk()
{
    criteria = 0;
    // Letting duplicates in counts only while adding files, and then criteria stays 0. Otherwise,
    // text and keywords checked give 1|4 = 5.
    const bool duplicatesLetIn = optb_1->isChecked() && mode_ == kAddingFiles;
    if (!duplicatesLetIn) {
        if (checkbox_1->isChecked())
            criteria |= 1;
        if (checkbox_2->isChecked())
            criteria |= 2;
        if (checkbox_3->isChecked())
            criteria |= 4;
    }
    EndDialog(1);
}
