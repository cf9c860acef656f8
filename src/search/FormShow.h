#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"
#include "search/FormShow_Base.h"
#include "search/ResultTabs.h"
#include "search/SearchParameters.h"

#include <QColor>
#include <QList>
#include <QRect>

#include <memory>

class AttachmentTexts;
class ExtendedRTB;
class FormAuliste;
class FormBigView;
class FormDrucken;
class FormExportType;
class FormLink;
class FormLitListe;
class FormStichwahl;
class FormTHExport;
class QPrinter;
class WDaten;
class WSettings;
class WSharedFunctions;

// The result window "Suchergebnisse": one tab per search, bookmark list or reference list, the
// selected tab's entries in a list (a model: rows are no widgets) and the selected entry's fields
// beside it. It never calls its owner: it sets its request flags and posts one value, an entry
// number to show or 0 to have the flags read.
class FormShow : public FormShow_Base
{
    Q_OBJECT
public:
    // What the window does when it is created.
    enum Mode {
        kNewSearch = 0,
        kSavedResults = 1,
        kBookmarkList = 2,
        kReferenceList = 3,
    };
    static constexpr const char* kPlacementSection = "ShowWinKoordinaten";

    FormShow();
    ~FormShow() override;

    // Creates the window and carries out the mode; a window opened only to load saved results
    // that found none closes again at once.
    bool Create(QWidget* owner);
    // The program's folder (relative attachments, the PDF converter).
    void SetProgramFolder(const QString& folder);
    // The owner's printer, so a printer chosen in its printer set-up presets printing the results
    // (null: the print dialog's own).
    void SetPrinter(QPrinter* printer) { printer_ = printer; }

    void SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings, const SearchParameters& search);
    void SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings, const WString& searchTerm1,
                 qint32 searchField1, bool andLinked1, bool wholeWord1, bool matchCase1, const WString& searchTerm2,
                 qint32 searchField2, bool andLinked2, bool wholeWord2, bool matchCase2, bool extendedSearch);

    // Tabs.
    void AddSearchTab();
    void RunSearch();
    void AddListTab(const WString& list, const WString& caption);
    void SetPendingList(const WString& list) { pendingList_ = list; }
    void ClearAndClose();
    void SwitchTab(bool forward);
    void DuplicateTab();
    void CloseCurrentTab();
    void CloseTabAt(int k, int selected);

    // Renumbering after the card index changed; 1-based numbers.
    void RenumberResults(long n, bool inserted);
    void RenumberAfterMove(long from, long to);
    // Entries were deleted one after another, each number counted after the deletions before it.
    void RenumberAfterDeletions(const WArray<unsigned>& deletions);

    // Saved results. SaveResults returns false, after telling the user, when nothing was written.
    [[nodiscard]] bool SaveResults();
    // The question about saved results changed in the window: true when they may go (saved, "Nein",
    // or nothing to ask), false on "Abbrechen" or a failed save (told).
    [[nodiscard]] bool OfferToSaveResults();
    // The question was answered "Nein" before the window closes: the close asks it no more.
    void DropUnsavedResults() { resultsChanged_ = false; }
    [[nodiscard]] bool LoadSavedResults();
    void RebuildTabs();

    // The result filters over the listed entries.
    void FilterByKeywords(const WString& keywords, bool andLinked, bool newTab);
    void FilterByAuthors(const WArray<WString>& authors, bool newTab);

    void ShowNormal();
    [[nodiscard]] static bool IsWholeWord(QStringView text, QStringView term, qsizetype position, qint32 fieldCode);
    // The searchable text of an entry's attachments field.
    [[nodiscard]] QString GetAttachmentText(const WString& attachments);
    AttachmentTexts& Attachments() { return *attachmentTexts_; }

    // The windows the result window opens.
    FormBigView& FullViewWindow();

    const ResultTabs& Tabs() const { return tabs_; }
    // The numbers of the list rows in row order.
    [[nodiscard]] WArray<long> ListedEntries() const;
    QString StatusText() const { return GetStatusText(); }
    int SelectedTab() const { return selectedTab_; }
    bool ResultsChanged() const { return resultsChanged_; }

    // Public state the owner reads.
    bool isOpen = false;
    int mode = kNewSearch;
    bool editRequest = false;
    bool requestPending = false;
    bool entryChanged = false;
    qint32 changedEntry = 0;
    bool bookmarkRequest = false;
    WArray<long> bookmarkNumbers;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnMenuCommand(int id) override;
    void OnPopupCommand(Popup popup, int id) override;
    void OnInitMenu() override;
    void OnInitPopup(Popup popup) override;
    void OnListSelect() override { ShowSelectedEntry(); }
    void OnListOpen() override { OpenEntry(false); }
    void OnColumnClick(int column) override;
    void OnTabSelect(int index) override;
    void OnTabRightClick(const QPoint& position) override;
    void OnHighlightClick() override { ShowSelectedEntry(); }
    void OnKeywordFilter() override;
    void OnAuthorFilter() override;
    void OnAttachmentLabelClick() override;
    void OnVerticalSplit(int position) override;
    void OnHorizontalSplit(int position) override;
    void OnResize() override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    // Creation.
    void Initialise();
    void ApplySettings();
    void ApplyStoredLayout();
    void OnListCreate();
    void StoreLayout();

    // Tabs and the list.
    void ShowSearchTab(int k);
    void StoreListInTab(int k);
    void FillList();
    void AddRows(const WArray<long>& numbers);
    void SortList();
    void SelectFirstRow();
    void AppendTabItem(const QString& caption);
    void SelectTab(int index);
    void RecaptionTabs();
    void RefreshCurrentTab();
    void RemoveTab(int k);
    // Every tab and its record go.
    void RemoveAllTabs();
    void AfterTabClosed(int k, int selected);
    [[nodiscard]] long RowNumber(int row) const;

    // The selected entry.
    void ShowSelectedEntry();
    void ClearEntryBoxes();
    // The selected row's entry has more than a few characters of text.
    [[nodiscard]] bool SelectedTextIsLong() const;
    void EnableMenus(bool on);
    void SetAttachmentLink(bool on);
    void HighlightTerms();
    void MarkTerms(ExtendedRTB* box, const WString& terms, bool matchCase, bool wholeWord);
    [[nodiscard]] bool EntryNumberValid(long number) const;

    // Commands.
    void OpenEntry(bool edit);
    void BookmarkSelected();
    void BookmarkAll();
    void RequestBookmarks(const WArray<long>& numbers);
    void MinimiseRequest();
    void RemoveSelectedRow();
    void RestoreLayout();
    void ToggleRememberSearch();
    void CopyBox(ExtendedRTB* box, bool selectionOnly);
    void ShowFilterResults(const QString& status, bool newTab);

    // The windows for the listed entries (FormShowWindows.cpp).
    void PrintListedEntries();
    void ExportListedEntries();
    void ExportListedText();
    void ShowLiteratureList();
    void ShowInFullView();
    // The listed entries that name an entry of the card index, in row order.
    [[nodiscard]] WArray<long> ValidListedEntries() const;
    [[nodiscard]] QString SettingsFile() const;
    // The open card index's data file, as the main window's settings name it now (after Save as,
    // the new name); the results file lies beside it. Without a path there is none, so the results
    // of a new card index never overwrite those of the file opened before.
    [[nodiscard]] QString DataFilePath() const;
    [[nodiscard]] WSharedFunctions* WholeWordTest();

    WDaten* data_ = nullptr;
    WSharedFunctions* sharedFunctions_ = nullptr;
    WSettings* settings_ = nullptr;
    SearchParameters search_;
    WString shownTerm1_;
    qint32 shownField1_ = 0;
    WString shownTerm2_;
    qint32 shownField2_ = -1;
    QList<qint32> results_;

    ResultTabs tabs_;
    int selectedTab_ = -1;
    bool hasPlaceholder_ = false;
    WString pendingList_;
    WArray<long> filterSource_;

    bool resultsChanged_ = false;
    bool loadingTabs_ = false;
    bool layoutReady_ = false;
    bool hasAttachments_ = false;
    int sortColumn_ = 0;
    bool numberAscending_ = true;
    bool titleAscending_ = false;
    QColor highlightColour_{230, 0, 0};
    struct Layout {
        QRect main, author, remark, keywords, list, hsplit, vsplit, window;
    } originalLayout_;

    bool closeAfterCreate_ = false;
    QString programFolder_;
    AttachmentTexts* attachmentTexts_ = nullptr;

    // The windows it opens, made at their first use.
    QPrinter* printer_ = nullptr;
    std::unique_ptr<FormDrucken> formDrucken_;
    std::unique_ptr<FormExportType> formExportType_;
    std::unique_ptr<FormTHExport> formTHExport_;
    std::unique_ptr<FormLitListe> formLitListe_;
    std::unique_ptr<FormBigView> formBigView_;
    std::unique_ptr<FormStichwahl> formStichwahl_;
    std::unique_ptr<FormAuliste> formAuliste_;
    std::unique_ptr<FormLink> formLink_;
    // The whole-word test for the keyword chooser when the owner lends none.
    std::unique_ptr<WSharedFunctions> ownWholeWordTest_;
};
