#pragma once

#include "search/FormVerweisAnalyse_Base.h"

class WDaten;
class WSettings;

// The reference analysis: every entry with its number, title, keyword count and reference count,
// sortable by each column, beside the main window. It never calls the owner: an entry to show or
// edit is posted as its number (with `editRequest`), a bookmark request as 0 with its flags.
class FormVerweisAnalyse : public FormVerweisAnalyse_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "FormAnalyseVerweis";
    enum Column {
        kNumber = 0,
        kTitle = 1,
        kKeywords = 2,
        kReferences = 3,
    };

    FormVerweisAnalyse();

    void SetData(WDaten* data, WSettings* settings);

    void BuildReferenceAnalysis();
    void SortByColumn(int column);
    // Show (edit false) or edit the selected entry; nothing without a selection.
    void GotoSelectedEntry(bool edit);
    void BookmarkSelectedEntry();

    // The window is open; the owner only brings it back meanwhile.
    bool isOpen = false;
    // The 1-based entry to add to the bookmarks, with its request flags.
    unsigned bookmarkEntry = 0;
    bool requestPending = false;
    bool bookmarkRequest = false;
    // Set with every entry number posted: true when the entry is to be opened in the editor.
    bool editRequest = false;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnShowEntry() override { GotoSelectedEntry(false); }
    void OnSelect() override { ShowSelectedEntry(); }
    void OnColumnClick(int column) override { SortByColumn(column); }
    void OnMenuItem(int id) override;
    void OnInitMenu() override;
    void OnInitPopup() override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void AddColumns();
    void SortRows();
    void ShowSelectedEntry();
    void EnableItems(CommandTable* table, int edit, int bookmark);
    // The 1-based number of the selected row when it names an entry, else 0.
    unsigned SelectedNumber() const;

    WDaten* data_ = nullptr;
    WSettings* settings_ = nullptr;
    // Per column: sorted ascending on its last sort.
    bool ascending_[4] = {true, false, false, false};
    int sortColumn_ = kNumber;
};
