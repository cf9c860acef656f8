#pragma once

#include "platform/WString.h"
#include "search/SearchParameters.h"
#include "search/FormSuchen_Base.h"

#include <QString>

#include <functional>
#include <optional>

class WDaten;
class WSharedFunctions;

// The search dialog "Eintrag suchen": the first term set with its field, AND or OR, whole word
// and match case, and a second set in the extended block. It does not search: after result 1
// the caller reads the members and hands them to its result window.
class FormSuchen : public FormSuchen_Base
{
    Q_OBJECT
public:
    // Runs a keyword chooser over the dialog and gives the chosen keywords joined by ",", or
    // nothing when it was cancelled. Without one the dialog runs its own `FormStichwahl` over the
    // card index; without either the ">>" button stays disabled.
    using KeywordChooser = std::function<std::optional<QString>(QWidget* parent)>;

    FormSuchen() = default;

    void SetData(WDaten* data, WSharedFunctions* sharedFunctions, const WString& initialTerms);
    void SetKeywordChooser(KeywordChooser chooser) { keywordChooser_ = std::move(chooser); }

    // The result members, read after result 1.
    WString searchTerm1;
    WString searchTerm2;
    qint32 searchField1 = 0;
    qint32 searchField2 = 0;
    bool andLinked1 = true;
    bool andLinked2 = true;
    bool extendedSearch = false;
    bool wholeWord1 = false;
    bool wholeWord2 = false;
    bool matchCase1 = false;
    bool matchCase2 = false;

    // The eleven values as one search.
    [[nodiscard]] SearchParameters Parameters() const;

    // The items of both "suchen in" lists; an item's index is its field code.
    static const QStringList& FieldItems();

protected:
    void OnCreate() override;
    void OnKeywordChooser() override;
    void OnFieldSelect() override;
    void OnExtend() override;
    void OnOk() override;
    void OnCancel() override;

private:
    void EnableSecondBlock(bool on);
    bool HasKeywordChooser() const { return keywordChooser_ || data_ != nullptr; }
    // Every keyword of the card index, without proposals.
    [[nodiscard]] std::optional<QString> RunOwnKeywordChooser();

    WDaten* data_ = nullptr;
    WSharedFunctions* sharedFunctions_ = nullptr;
    KeywordChooser keywordChooser_;
};
