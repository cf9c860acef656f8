/*
 * Holds the list filter's term and options between openings, and tests list items against them.
 * OnOk stores the inputs only on confirmation. Both Matches overloads share one rule.
 */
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
    return Matches(item, filterTerm, wholeWord, matchCase, sharedFunctions);
}

bool FormStichlistFilter::Matches(const QString& item, const WString& term, bool wholeWord, bool matchCase,
                                  const WSharedFunctions* sharedFunctions)
{
    // An empty term rejects every item; otherwise the item must hold the term anywhere, with case
    // folded unless matchCase.
    if (term.isEmpty() || TextRules::find(item, term, 0, !matchCase) < 0)
        return false;
    // With wholeWord but no sharedFunctions, the word test cannot run, so the item is rejected.
    return !wholeWord || (sharedFunctions && sharedFunctions->IsWholeWord(WString(item), term, matchCase));
}
