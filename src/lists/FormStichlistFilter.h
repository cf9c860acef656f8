#pragma once

#include "lists/FormStichlistFilter_Base.h"
#include "platform/WString.h"

class WSharedFunctions;

// Asks for a filter term and two options; the window that opens it filters its own list.
class FormStichlistFilter : public FormStichlistFilter_Base
{
    Q_OBJECT
public:
    FormStichlistFilter() = default;

    // The term the box shows when the dialog opens.
    void SetTerm(const WString& term) { filterTerm = term; }

    // Read after result 1 (the term keeps its preset after a cancel).
    WString filterTerm;
    bool wholeWord = false;
    bool matchCase = false;

    // Whether `item` passes the last confirmed filter: it holds the term (A-Z folded unless
    // matchCase) and, with wholeWord, holds it as a whole word. An empty term passes nothing.
    [[nodiscard]] bool Matches(const QString& item, const WSharedFunctions* sharedFunctions) const;
    // The same test for a term and options held elsewhere (a list that keeps its last choice).
    [[nodiscard]] static bool Matches(const QString& item, const WString& term, bool wholeWord, bool matchCase,
                                      const WSharedFunctions* sharedFunctions);

protected:
    void OnCreate() override;
    void OnOk() override;
    void OnCancel() override;
};
