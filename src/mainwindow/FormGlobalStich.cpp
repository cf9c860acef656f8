/*
 * OK stores the typed keyword and ends with 1; Cancel ends with 0.
 */
#include "mainwindow/FormGlobalStich.h"

void FormGlobalStich::OnOk()
{
    keyword = textb_1->text();
    EndDialog(1);
}

void FormGlobalStich::OnCancel()
{
    EndDialog(0);
}
