/*
 * Turns the two option buttons into choice: the first ends the dialog at once, the second only
 * after a warning is confirmed; cancelling sets -1.
 */
#include "lists/FormAutorenLoeschenFrage.h"

#include "platform/widgets/MessageBox.h"

void FormAutorenLoeschenFrage::OnOk()
{
    if (optb_1->isChecked()) {
        choice = 1;
        EndDialog(1);
        return;
    }
    // With neither option checked, OK does nothing and the dialog stays open.
    if (!optb_2->isChecked())
        return;
    // choice stays 2 when the warning is declined; the dialog then stays open.
    choice = 2;
    if (MessageBox::yesNo(this, QStringLiteral("Autor löschen."),
                          QStringLiteral("Mit dieser Methode löschen Sie sämtliche Einträge, die zur ausgewählten "
                                         "Autorenangabe gehören. Möchten Sie diesen Vorgang nun fortsetzen?"),
                          MessageBox::Answer::Yes)
        == MessageBox::Answer::Yes)
        EndDialog(1);
}

void FormAutorenLoeschenFrage::OnCancel()
{
    choice = -1;
    EndDialog(0);
}
