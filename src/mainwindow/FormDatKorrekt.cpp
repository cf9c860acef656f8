/*
 * The question about which data-file correction to run. OnCreate fills the explanation label. OK
 * records the choice in fixKeywords and ends with 1. Cancel ends with 0 and leaves fixKeywords as
 * it was.
 */
#include "mainwindow/FormDatKorrekt.h"

void FormDatKorrekt::OnCreate()
{
    label_1->setText(QStringLiteral(
        "Diese Option behebt zwei mögliche Fehlerquellen bei Einträgen:\n\nZum einen fehlerhafte Einträge bei den "
        "Stichworten, wenn also vor bzw. nach dem Trennzeichen der Stichworte (das Komma) ein Leerzeichen ist. Dieses "
        "Leerzeichen soll normalerweise nicht mit eingegeben werden, da es zu Fehlern bei Verweisen oder beim Suchen "
        "kommen kann. Mit dieser Option werden die Stichworte der Einträge korrigiert und die Verweise ggf. "
        "aktualisiert.\n\nZum anderen können fehlerhafte Verknüpfungen korrigiert werden. In der Version 2.1 wurden "
        "\"/\" statt \"\\\" benutzt, womit einige Programme Schwierigkeiten hatten und die verknüpfte Datei nicht "
        "öffnen "
        "konnten. Diese Fehler werden mit der zweiten Option behoben."));
}

void FormDatKorrekt::OnOk()
{
    // Only the first option button is read: any other choice gives false, which means the
    // attachment paths.
    fixKeywords = optb_1->isChecked();
    EndDialog(1);
}

void FormDatKorrekt::OnCancel()
{
    EndDialog(0);
}
