#pragma once

#include "lists/FormStichwahl_Base.h"
#include "lists/KeywordNumbering.h"
#include "platform/WArray.h"
#include "platform/WString.h"
#include "services/WindowWorker.h"

#include <QStringList>

#include <memory>

class FormStichlistFilter;
class WDaten;
class WSharedFunctions;

// The keyword chooser: the user picks keywords from every keyword of the card index (mode 0), of
// a list of entries (mode 1, with AND/OR and a new results tab), of referenced entries that the
// current entry shares (mode 2) or of referenced entries (mode 3). In mode 0 with proposals on it
// leads through four proposal steps instead. The result is the chosen keywords joined by ",", a
// keyword holding a comma in double quotes.
class FormStichwahl : public FormStichwahl_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "StichwahlKoordinaten";

    FormStichwahl();
    ~FormStichwahl() override;

    void SetData(WDaten* data, WSharedFunctions* sharedFunctions, bool runProposals, const WString& text,
                 bool matchParts);
    void SetDataForResults(WDaten* data, WSharedFunctions* sharedFunctions, const WArray<long>& numbers);
    void SetDataForSharedKeywords(WDaten* data, WSharedFunctions* sharedFunctions, const WArray<long>& numbers,
                                  const WString& currentKeywords);
    void SetDataForLinkedEntries(WDaten* data, WSharedFunctions* sharedFunctions, const WArray<long>& numbers);

    // Results, read after result 1.
    WString chosenKeywords;
    bool andLinked = true;
    bool newResultsTab = false;

    int mode = 0;
    bool runProposals = false;
    bool matchParts = false;
    bool filterActive = false;
    bool foundWasSelected = false;
    int foundIndex = -2;
    WString entryText;
    WString currentKeywords;
    WArray<long> entryNumbers;

    // The proposal steps.
    int step = 0;
    QStringList chosenStep1;
    QStringList proposedStep1;
    QStringList chosenStep2;
    QStringList proposedStep2;
    QStringList chosenStep3;
    QStringList proposedStep3;
    QStringList chosenLast;
    QStringList proposedStep4;
    QStringList savedList;

    // True once the opening's list has been built.
    bool IsBuilt() const { return built_; }
    bool IsBusy() const { return worker_.IsBusy(); }
    // The listed keywords, in list order.
    QStringList Items() const;

    // The chosen keywords of a selection joined as the result has them.
    [[nodiscard]] static QString JoinChosen(const QStringList& keywords);

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnSearchChange() override;
    void OnFilterClick() override;
    void OnEarlyOk() override;
    void OnOk() override;
    void OnCancel() override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void InitWindow();
    void BuildList();
    void RunFullList();
    // Runs a proposal step's body on the worker; its list then shows `proposed`.
    void RunStep(const std::function<QStringList(ProgressSink&)>& body, bool offerEarlyEnd);
    void ProposeFromSelection();
    void ProposeFromOtherEntries();
    void ProposeRemaining();
    void CollectSelection();
    // The selected items in list order, each quoted when it holds a comma.
    QStringList Selection() const;
    void FilterList();
    void RestoreList();
    void ShowItems(const QStringList& items);
    void ForgetFound();
    void UpdateFilterButton();
    void ShowBusy(bool busy);
    void SavePlacement();

    WDaten* data_ = nullptr;
    WSharedFunctions* sharedFunctions_ = nullptr;
    WindowWorker worker_;
    // The card index's keywords, numbered by step 1 for all four proposal steps.
    KeywordNumbering numbering_;
    bool built_ = false;
    std::unique_ptr<FormStichlistFilter> filter_;
};
