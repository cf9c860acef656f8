#include "lists/FormStichlistFilter.h"

#include "lists/WSharedFunctions.h"
#include "platform/TextRules.h"

void FormStichlistFilter::OnCreate()
{
    textb_1->setText(filterTerm);
    textb_1->selectAll();
    textb_1->setFocus();
}

void FormStichlistFilter::OnOk()
{
    filterTerm = textb_1->text();
    wholeWord = checkbox_1->isChecked();
    matchCase = checkbox_2->isChecked();
    EndDialog(1);
}

void FormStichlistFilter::OnCancel()
{
    EndDialog(0);
}

bool FormStichlistFilter::Matches(const QString& item, const WSharedFunctions* sharedFunctions) const
{
    if (filterTerm.isEmpty() || TextRules::find(item, filterTerm, 0, !matchCase) < 0)
        return false;
    return !wholeWord || (sharedFunctions && sharedFunctions->IsWholeWord(WString(item), filterTerm, matchCase));
}
