#pragma once

#include "lists/FormStichliste_Base.h"
#include "platform/WArray.h"
#include "platform/WString.h"
#include "services/DataChange.h"
#include "services/WindowWorker.h"

#include <memory>

class FormStichlistFilter;
class WDaten;
class WSettings;
class WSharedFunctions;

// The keyword list: every distinct keyword of the card index, alphabetically (mode 1) or with
// how often it occurs (mode 2). The user chooses a keyword to search for, filters the list,
// removes a keyword from every entry, and copies, saves or prints the list. The list is built on
// the window's worker thread; meanwhile the window takes no input and cannot be closed.
class FormStichliste : public FormStichliste_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "StichlisteKoordinaten";

    // `record` records each removal of a keyword as it is made.
    explicit FormStichliste(DataChange::Recorder record);
    ~FormStichliste() override;

    void SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings, int mode);

    // Read after the window has ended: the chosen keyword (quoted when it holds a comma; result 1)
    // and whether a removal changed any entry (either result).
    WString chosenKeyword;
    bool keywordsDeleted = false;

    // Mode 2: the keywords in order of first appearance and their frequencies.
    WArray<WString> keywords;
    WArray<qint64> frequencies;
    bool filterActive = false;
    int sortColumn = 0;
    bool keywordAscending = true;
    bool frequencyAscending = false;
    int saveFileType = 1;

    // The user's commands, also for tests.
    void FilterKeywordList();
    void RemoveKeywordEverywhere();
    void ListCommand(int command);
    // True once the opening's build has ended.
    bool IsBuilt() const { return built_; }
    bool IsBusy() const { return worker_.IsBusy(); }
    int Mode() const { return mode_; }

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnSearchChange() override;
    void OnChoose() override;
    void OnFilterClick() override;
    void OnDeleteClick() override { RemoveKeywordEverywhere(); }
    void OnListSelect() override;
    void OnColumnClick(int column) override;
    void OnInitMenu() override;
    void OnMenuItem(int id) override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void BuildKeywordList(int position);
    void FillFrequencyTable(int position);
    void AddFrequencyRows();
    void SortTable(int column, bool toggle);
    void ShowCount();
    void UpdateFilterButton();
    // The keyword the user has selected: the list's item (mode 1) or the table row's (mode 2).
    QString SelectedKeyword() const;
    int SelectedPosition() const;
    void SavePlacement();
    QString SettingsFile() const;
    // The open card index's data file, as the main window's settings name it now: the window stays
    // open while the card index is saved under another name.
    QString DataFile() const;

    WDaten* data_ = nullptr;
    WSharedFunctions* sharedFunctions_ = nullptr;
    WSettings* settings_ = nullptr;
    int mode_ = 1;
    bool built_ = false;
    WindowWorker worker_;
    std::unique_ptr<FormStichlistFilter> filter_;
    const DataChange::Recorder record_;
};
