#pragma once

#include "search/FormShowTitles_Base.h"

#include "platform/WArray.h"
#include "platform/WString.h"
#include "services/DataChange.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FormStichlistFilter;
class WDaten;
class WSettings;
class WSharedFunctions;

// The title list: every entry that has a title, with its number, beside the main window. The user
// finds a title by its beginning, narrows the list through the list filter, reads the selected
// entry's text, renames its title and has the main window show it. It never calls the owner: a
// chosen entry is posted as its number, the closing as 0 with `refreshRequest` set.
class FormShowTitles : public FormShowTitles_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "FormShowTitles";

    // What the list filter dialog hands back: the term and how it is matched.
    struct FilterChoice {
        QString term;
        bool wholeWord = false;
        bool matchCase = false;
    };
    // Runs the list filter dialog preset with a term; nothing when the user cancelled.
    using FilterDialog = std::function<std::optional<FilterChoice>(QWidget* owner, const QString& term)>;

    // `record` records each title change as it is made.
    explicit FormShowTitles(DataChange::Recorder record);
    ~FormShowTitles() override;

    // The card index, the whole-word test of the filter and the settings (fonts, colour, modified
    // flag, placement file) for the next opening; clears the request flags.
    void SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings);
    // The filter dialog the "&Filtern" button runs: the window's own `FormStichlistFilter` unless
    // another is set; with an empty one the button stays disabled.
    void SetFilterDialog(FilterDialog dialog) { filterDialog_ = std::move(dialog); }

    // Creates the window with the list built; false, after telling the user, when no entry has
    // a title (the window then does not open).
    bool Create(QWidget* owner);

    void BuildTitleList();
    // Narrows the listed titles to those that hold `choice.term`; false (list unchanged, the user
    // told) when none does.
    bool FilterTitleList(const FilterChoice& choice);
    void SortByTitle();
    void SortByNumber();
    void ChangeTitle();
    void ShowEntryInMainWindow();

    // The listed entries in card-index order: 0-based indexes and their titles.
    const WArray<long>& EntryIndexes() const { return entryIndexes_; }
    const WArray<WString>& Titles() const { return titles_; }

    // Read by the main window: the window is open.
    bool isOpen = false;
    // Set by the main window after it changed entries; the list is rebuilt when this window is
    // next activated.
    bool entriesChanged = false;
    // Set when the window closes; the main window clears it and shows its current entry again.
    bool refreshRequest = false;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnShowEntry() override { ShowEntryInMainWindow(); }
    void OnFilter() override;
    void OnChange() override { ChangeTitle(); }
    void OnSearchTextChanged() override;
    void OnNewTitleChanged() override;
    void OnSelect() override { ShowSelectedEntry(); }
    void OnColumnClick(int column) override;
    void OnMenuItem(int id) override;
    void OnInitPopup() override;
    void OnActivate() override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void AddColumns();
    void ApplyFontsAndColour();
    void FillRows();
    void SortRows();
    void ShowSortText();
    void ShowCount();
    void ShowSelectedEntry();
    void UpdateFilterButton();
    // The 1-based number in the selected row, 0 without a selection.
    unsigned SelectedNumber() const;
    // Position of entry `index` in the arrays, or -1.
    qsizetype PositionOf(long index) const;
    // The listed entries still hold their titles and no titled entry came or went.
    bool ListMatchesCardIndex() const;
    void RebuildAfterChanges();
    [[nodiscard]] std::optional<FilterChoice> RunOwnFilter(QWidget* owner, const QString& term);

    WDaten* data_ = nullptr;
    WSharedFunctions* sharedFunctions_ = nullptr;
    WSettings* settings_ = nullptr;
    const DataChange::Recorder record_;
    std::unique_ptr<FormStichlistFilter> filter_;
    FilterDialog filterDialog_;
    bool numberAscending_ = false;
    bool titleAscending_ = true;
    int sortMode_ = 0;
    bool isFiltered_ = false;
    WArray<long> entryIndexes_;
    WArray<WString> titles_;
    // How many entries had a title when the list was last built from the card index.
    qsizetype titledCount_ = 0;
};
