// The result window: creation, closing, the tabs and the list.
#include "search/FormShow.h"

#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "editor/FormBigView.h"
#include "editor/FormLink.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "lists/FormAuliste.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichwahl.h"
#include "lists/WSharedFunctions.h"
#include "platform/AppPaths.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ReadableColours.h"
#include "platform/widgets/WindowRelease.h"
#include "search/AttachmentTexts.h"
#include "search/EntrySearch.h"
#include "settings/WSettings.h"

#include <QAction>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>

#include <algorithm>

namespace {

// Caption of the single tab Initialise puts in before any result tab; AppendTabItem removes it,
// and hasPlaceholder_ tells whether it is there.
const QString kPlaceholder = QStringLiteral("Default");
// ShowSearchTab also compares against this: a tab whose first term is this caption shows its
// second term as the search term.
const QString kReferenceCaption = QStringLiteral("Verweisliste");
const QString kBookmarkCaption = QStringLiteral("Lesezeichen");

}  // namespace

// attachmentTexts_ is owned here and deleted in the destructor; ReleaseContents is handed to
// WindowRelease as the window's release step.
FormShow::FormShow() : attachmentTexts_(new AttachmentTexts)
{
    MinimisesItself();
    SetProgramFolder(AppPaths().programFolder());
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

void FormShow::SetProgramFolder(const QString& folder)
{
    programFolder_ = folder;
    // At construction settings_ is still null, so the attachment folder stays empty until SetData
    // sets the folders again.
    attachmentTexts_->SetFolders(settings_ ? settings_->AttachmentFolder() : QString(), folder);
    attachmentTexts_->SetConverter(AttachmentTexts::FindConverter(folder));
}

FormShow::~FormShow()
{
    delete attachmentTexts_;
}

void FormShow::SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings,
                       const SearchParameters& search)
{
    data_ = data;
    sharedFunctions_ = sharedFunctions;
    settings_ = settings;
    search_ = search;
    // Resets mode, so a saved-results or list mode has to be chosen after this call.
    mode = kNewSearch;
    if (!search_.SecondSetTakesPart())
        search_.searchField2 = -1;
    shownTerm1_ = search_.searchTerm1;
    shownField1_ = search_.searchField1;
    shownTerm2_ = search_.searchTerm2;
    shownField2_ = search_.searchField2;
    if (settings_)
        attachmentTexts_->SetFolders(settings_->AttachmentFolder(), programFolder_);
}

void FormShow::SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings, const WString& searchTerm1,
                       qint32 searchField1, bool andLinked1, bool wholeWord1, bool matchCase1,
                       const WString& searchTerm2, qint32 searchField2, bool andLinked2, bool wholeWord2,
                       bool matchCase2, bool extendedSearch)
{
    // Packs the separate values into SearchParameters in the order given and goes through the
    // other overload.
    SetData(data, sharedFunctions, settings,
            SearchParameters{searchTerm1, searchField1, andLinked1, wholeWord1, matchCase1, searchTerm2, searchField2,
                             andLinked2, wholeWord2, matchCase2, extendedSearch});
}

bool FormShow::IsWholeWord(QStringView text, QStringView term, qsizetype position, qint32 fieldCode)
{
    return EntrySearch::IsWholeWord(text, term, position, fieldCode);
}

QString FormShow::GetAttachmentText(const WString& attachments)
{
    return attachmentTexts_->TextOf(attachments);
}

// ---- creation and closing -------------------------------------------------------------------

void FormShow::OnCreate()
{
    // Initialise comes first because the list's first tab relies on the cleared tab state and the
    // placeholder that Initialise sets up.
    Initialise();
    OnListCreate();
}

void FormShow::Initialise()
{
    isOpen = true;
    resultsChanged_ = false;
    editRequest = false;
    requestPending = false;
    entryChanged = false;
    sortColumn_ = 0;
    numberAscending_ = true;
    titleAscending_ = false;
    tabs_.records.clear();
    selectedTab_ = -1;
    {
        // Signals are blocked so that adding the placeholder does not reach OnTabSelect.
        const QSignalBlocker blocker(tabctrl);
        tabctrl->addTab(kPlaceholder);
    }
    hasPlaceholder_ = true;
    // Taken before ApplyStoredLayout moves the controls, so the template geometry stays known.
    originalLayout_ = {
        rtb_main->geometry(),   rtb_autor->geometry(), rtb_vermerk->geometry(), rtb_stichwort->geometry(),
        lv_eintrag->geometry(), hsplit_1->geometry(),  vsplit_1->geometry(),    geometry()};
    windowSettings_.Init(settings_ ? settings_->FilePath() : QString(), WString(kPlacementSection), this);
    // A stored maximised state is applied before the settings and the layout.
    if (windowSettings_.LoadPosition() == WWindowSettings::kMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    ApplySettings();
    ApplyStoredLayout();
}

void FormShow::ApplySettings()
{
    // Without settings the window keeps the template's fonts, colours and menu state.
    if (!settings_)
        return;
    MenuAction(kRemember)->setCheckable(true);
    MenuAction(kRemember)->setChecked(settings_->RememberSearch);
    checkbox_1->setChecked(settings_->ShowHervorhebenAktiv);
    if (!settings_->ShowFindColor.isEmpty())
        highlightColour_ = settings_->ShowFindColor.toQColor();
    rtb_main->document()->setDefaultFont(settings_->MainSchrift.toQFont());
    rtb_autor->setFont(settings_->AutorSchrift.toQFont());
    rtb_stichwort->setFont(settings_->StichSchrift.toQFont());
    rtb_vermerk->setFont(settings_->KommSchrift.toQFont());
    // The fonts are set above either way; only the background colour needs a stored value.
    if (settings_->BackColor.isEmpty())
        return;
    for (QWidget* box :
         {static_cast<QWidget*>(rtb_main), static_cast<QWidget*>(rtb_autor), static_cast<QWidget*>(rtb_vermerk),
          static_cast<QWidget*>(rtb_stichwort), static_cast<QWidget*>(lv_eintrag)})
        ReadableColours::SetBackground(box, settings_->BackColor.toQColor());
}

void FormShow::OnListCreate()
{
    lv_eintrag->SetFullRowSelect(true);
    lv_eintrag->SetColumnSortEnabled(true);
    const int clientWidth = lv_eintrag->contentsRect().width();
    // Stored widths count when either is non-zero. Otherwise the client width is split one to
    // three, e.g. 401 pixels give 100 and 300, and column 0 is then fitted to the widest entry
    // number.
    const bool stored = settings_ && (settings_->SearchColWidth[0] != 0 || settings_->SearchColWidth[1] != 0);
    lv_eintrag->InsertColumn(0, QStringLiteral("Eintrag"),
                             stored ? settings_->SearchColWidth[0] : (clientWidth - 1) / 4);
    lv_eintrag->InsertColumn(1, QStringLiteral("Überschrift"),
                             stored ? settings_->SearchColWidth[1] : (clientWidth - 1) * 3 / 4);
    if (!stored)
        lv_eintrag->FitColumn(0, WListViewEx::WidestEntryNumber(), 1);
    switch (mode) {
    case kNewSearch:
        AddSearchTab();
        RunSearch();
        break;
    case kSavedResults: {
        const bool loaded = LoadSavedResults();
        RebuildTabs();
        // A failed load that leaves no tab makes Create close the window once the base creation
        // has returned.
        closeAfterCreate_ = !loaded && tabctrl->count() == 0;
        break;
    }
    case kBookmarkList: AddListTab(pendingList_, kBookmarkCaption); break;
    case kReferenceList: AddListTab(pendingList_, kReferenceCaption); break;
    default: break;
    }
    lv_eintrag->setFocus();
    layoutReady_ = true;
}

bool FormShow::Create(QWidget* owner)
{
    closeAfterCreate_ = false;
    // closeAfterCreate_ may be set by OnListCreate during creation; the window closes only after
    // the base call returns.
    const bool created = WModelessDialog::Create(owner);
    if (closeAfterCreate_)
        close();
    return created;
}

void FormShow::ShowNormal()
{
    if (isHidden())
        show();
    // Also over the window a closing search dialog hands the keyboard to.
    FocusReturn::ShowInFront(this);
}

bool FormShow::OfferToSaveResults()
{
    // Only changed saved results ask; a new search or a list closes without a question.
    if (mode != kSavedResults || !resultsChanged_)
        return true;
    const MessageBox::Answer answer = MessageBox::yesNoCancel(
        this, QStringLiteral("Schließen der Suchergebnisse"),
        QStringLiteral("Sollen die Änderungen vorm Schließen gespeichert werden?"), MessageBox::Answer::Yes);
    // A failed save keeps the window and its results; the user was told why.
    return answer == MessageBox::Answer::No || (answer == MessageBox::Answer::Yes && SaveResults());
}

// Returns false only at its end, after clearing isOpen, requestPending and layoutReady_; the two
// earlier returns give true and leave those flags set.
bool FormShow::OnCloseQuery()
{
    if (!OfferToSaveResults())
        return true;
    StoreLayout();
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)windowSettings_.SaveAtClose();
    if (settings_) {
        settings_->ShowFindColor = WColor::fromQColor(highlightColour_);
        settings_->ShowHervorhebenAktiv = checkbox_1->isChecked();
    }
    // With RememberSearch and at least one tab the window is only hidden, keeping its tabs and
    // lists for the next ShowNormal.
    if (settings_ && settings_->RememberSearch && !tabs_.records.isEmpty()) {
        hide();
        return true;
    }
    requestPending = false;
    layoutReady_ = false;
    isOpen = false;
    return false;
}

void FormShow::ClearAndClose()
{
    RemoveAllTabs();
    // Nothing is left to save: closing asks no question.
    resultsChanged_ = false;
    close();
}

void FormShow::RemoveAllTabs()
{
    // Records and tab items are cleared together, with signals off, so no selection handler sees a
    // half-cleared window.
    tabs_.records = {};
    {
        const QSignalBlocker blocker(tabctrl);
        while (tabctrl->count() > 0)
            tabctrl->removeTab(0);
    }
    selectedTab_ = -1;
    hasPlaceholder_ = false;
}

// ---- tabs -----------------------------------------------------------------------------------

void FormShow::AppendTabItem(const QString& caption)
{
    // The first real tab replaces the placeholder; selectedTab_ -1 keeps the SelectTab that
    // follows from storing rows for the removed placeholder.
    if (hasPlaceholder_) {
        const QSignalBlocker blocker(tabctrl);
        tabctrl->removeTab(0);
        hasPlaceholder_ = false;
        selectedTab_ = -1;
    }
    const QSignalBlocker blocker(tabctrl);
    tabctrl->addTab(caption);
}

void FormShow::AddSearchTab()
{
    // Cuts the records to the real tabs before appending, so record k stays the record of tab k:
    // e.g. the placeholder alone gives 0, and three result tabs give 3.
    tabs_.records.resize(tabctrl->count() - (hasPlaceholder_ ? 1 : 0));
    tabs_.records.append(ResultTabs::SearchRecord(search_));
    AppendTabItem(
        ResultTabs::Caption(tabs_.records.size(), EntrySearch::TermsText(search_.searchTerm1, search_.searchField1)));
    // With fewer than two tabs SelectTab stops before ShowSearchTab, so in OnListCreate the first
    // tab's list comes from RunSearch.
    SelectTab(tabctrl->count() - 1);
}

void FormShow::AddListTab(const WString& list, const WString& caption)
{
    tabs_.records.resize(tabctrl->count() - (hasPlaceholder_ ? 1 : 0));
    tabs_.records.append(ResultTabs::ListRecord(caption, search_));
    AppendTabItem(ResultTabs::Caption(tabs_.records.size(), caption, false));
    SelectTab(tabctrl->count() - 1);
    // AddRows still drops any number that names no entry.
    const WArray<long> numbers = ResultTabs::NumbersIn(list, data_ ? data_->GetEntryCount() : 0);
    results_ = QList<qint32>(numbers.begin(), numbers.end());
    SetStatusText(EntrySearch::CountText(results_.size()));
    FillList();
    SelectFirstRow();
    ShowSelectedEntry();
    setWindowTitle(QStringLiteral("Suchergebnisse: ") + caption);
    resultsChanged_ = true;
    // The new tab's record takes the rows as listed.
    StoreListInTab(selectedTab_);
}

void FormShow::SelectTab(int index)
{
    const int previous = selectedTab_;
    {
        const QSignalBlocker blocker(tabctrl);
        tabctrl->setCurrentIndex(index);
    }
    selectedTab_ = index;
    if (tabctrl->count() < 2 || loadingTabs_)
        return;
    // The tab left behind keeps its rows as shown, with their order and any removals, before the
    // new tab's rows replace them.
    if (previous >= 0)
        StoreListInTab(previous);
    ShowSearchTab(index);
    lv_eintrag->setFocus();
}

void FormShow::OnTabSelect(int index)
{
    if (index == selectedTab_)
        return;
    const int previous = selectedTab_;
    // selectedTab_ follows the chosen index even when nothing is shown, e.g. while loadingTabs_ is
    // set.
    selectedTab_ = index;
    if (tabctrl->count() < 2 || loadingTabs_ || hasPlaceholder_)
        return;
    if (previous >= 0)
        StoreListInTab(previous);
    ShowSearchTab(index);
    lv_eintrag->setFocus();
}

void FormShow::SwitchTab(bool forward)
{
    const int count = tabctrl->count();
    if (count < 2 || hasPlaceholder_)
        return;
    // Wraps around: with three tabs, forward from 2 gives 0, and backward from 0 gives (0 + 3 - 1)
    // % 3 = 2.
    SelectTab(forward ? (selectedTab_ + 1) % count : (selectedTab_ + count - 1) % count);
}

void FormShow::DuplicateTab()
{
    const int k = selectedTab_;
    if (k < 0 || k >= tabs_.records.size())
        return;
    // Stored first so that the copy gets the rows as they are shown now.
    StoreListInTab(k);
    tabs_.records.append(tabs_.records.at(k));
    AppendTabItem(tabs_.CaptionAt(tabs_.records.size() - 1));
    SelectTab(tabctrl->count() - 1);
    ShowSelectedEntry();
}

void FormShow::CloseCurrentTab()
{
    CloseTabAt(selectedTab_, selectedTab_);
}

void FormShow::CloseTabAt(int k, int selected)
{
    // The placeholder is never closed.
    if (k < 0 || k >= tabctrl->count() || hasPlaceholder_)
        return;
    {
        const QSignalBlocker blocker(tabctrl);
        tabctrl->removeTab(k);
    }
    // The closed tab's list goes with it: no record takes it.
    selectedTab_ = -1;
    RemoveTab(k);
    AfterTabClosed(k, selected);
}

void FormShow::OnTabRightClick(const QPoint& position)
{
    CloseTabAt(tabctrl->tabAt(position), selectedTab_);
}

void FormShow::RemoveTab(int k)
{
    // Tabs behind k move down one index and take new captions from CaptionAt; removing the last
    // tab moves none.
    const bool last = k == tabs_.records.size() - 1;
    tabs_.Remove(k);
    if (!last)
        RecaptionTabs();
}

void FormShow::RecaptionTabs()
{
    for (int i = 0; i < tabctrl->count() && i < tabs_.records.size(); ++i)
        tabctrl->setTabText(i, tabs_.CaptionAt(i));
}

void FormShow::AfterTabClosed(int k, int selected)
{
    if (tabctrl->count() == 0) {
        // The window closes with the last tab; the save question stays only if records remain.
        resultsChanged_ = resultsChanged_ && !tabs_.records.isEmpty();
        close();
        return;
    }
    const qsizetype next = tabs_.SelectionAfterClosing(k, selected);
    // With one tab left SelectTab would show nothing, so the tab is shown here directly.
    if (tabctrl->count() == 1) {
        {
            const QSignalBlocker blocker(tabctrl);
            tabctrl->setCurrentIndex(0);
        }
        selectedTab_ = 0;
        ShowSearchTab(0);
        lv_eintrag->setFocus();
        return;
    }
    SelectTab(int(next));
}

// Replaces every tab item with one per record, with signals off. Then it shows the first record,
// or clears the list when there is none. Finally it clears loadingTabs_ so that later selections
// show their tabs again.
void FormShow::RebuildTabs()
{
    {
        const QSignalBlocker blocker(tabctrl);
        while (tabctrl->count() > 0)
            tabctrl->removeTab(0);
        hasPlaceholder_ = false;
        for (qsizetype i = 0; i < tabs_.records.size(); ++i)
            tabctrl->addTab(tabs_.CaptionAt(i));
        tabctrl->setCurrentIndex(tabs_.records.isEmpty() ? -1 : 0);
    }
    selectedTab_ = tabs_.records.isEmpty() ? -1 : 0;
    if (selectedTab_ == 0) {
        ShowSearchTab(0);
    } else {
        lv_eintrag->DeleteAllItems();
        ShowSelectedEntry();
    }
    loadingTabs_ = false;
}

// ---- the list -------------------------------------------------------------------------------

bool FormShow::EntryNumberValid(long number) const
{
    // Entry numbers are 1-based and valid from 1 to the entry count; without a card index no
    // number is valid.
    return data_ && number >= 1 && number <= long(data_->GetEntryCount());
}

long FormShow::RowNumber(int row) const
{
    // Column 0 holds the entry number as text; text that is no number gives 0, which AddRows later
    // drops.
    return lv_eintrag->GetItemText(row, 0).toLong();
}

WArray<long> FormShow::ListedEntries() const
{
    WArray<long> numbers;
    const int rows = lv_eintrag->GetItemCount();
    numbers.reserve(rows);
    for (int row = 0; row < rows; ++row)
        numbers.append(RowNumber(row));
    return numbers;
}

void FormShow::AddRows(const WArray<long>& numbers)
{
    lv_eintrag->DeleteAllItems();
    QList<QStringList> rows;
    rows.reserve(numbers.size());
    for (long number : numbers) {
        // A number that names no entry of the card index gets no row.
        if (!EntryNumberValid(number))
            continue;
        // Entry number n is at index n - 1 of the entries.
        rows.append({QString::number(number), data_->GetEntries().at(number - 1)[SDaten::Title]});
    }
    lv_eintrag->AddItems(rows);
}

void FormShow::FillList()
{
    // Sorted ascending by number before the rows go in; SortList may reorder the view afterwards.
    std::sort(results_.begin(), results_.end());
    AddRows(WArray<long>(results_.begin(), results_.end()));
}

void FormShow::SortList()
{
    // Column 0 sorts as numbers, so 10 comes after 9; the title column sorts as text.
    lv_eintrag->ColumnSortNumeric = sortColumn_ == 0;
    (void)lv_eintrag->SortColumn(sortColumn_, sortColumn_ == 0 ? numberAscending_ : titleAscending_);  // column exists
}

void FormShow::OnColumnClick(int column)
{
    // Any column but 0 counts as the title column. Each click first flips that column's direction:
    // numbers start ascending, so their first click sorts descending, while titles start
    // descending, so theirs sorts ascending.
    sortColumn_ = column == 0 ? 0 : 1;
    bool& ascending = sortColumn_ == 0 ? numberAscending_ : titleAscending_;
    ascending = !ascending;
    SortList();
}

void FormShow::SelectFirstRow()
{
    if (lv_eintrag->GetItemCount() > 0) {
        (void)lv_eintrag->SelectItem(0);  // the row exists
        lv_eintrag->setFocus();
    }
}

void FormShow::ShowSearchTab(int k)
{
    if (k < 0 || k >= tabs_.records.size())
        return;
    const Ssearchtabs& record = tabs_.records.at(k);
    AddRows(record.numbers);
    SetStatusText(EntrySearch::StatusText(lv_eintrag->GetItemCount(), record.andLinked));
    // A reference list tab shows its second term as the term in use.
    shownTerm1_ = record.term1 == kReferenceCaption ? record.term2 : record.term1;
    shownField1_ = record.code1;
    shownTerm2_ = record.term2;
    shownField2_ = record.code2;
    SortList();
    SelectFirstRow();
    ShowSelectedEntry();
    setWindowTitle(
        EntrySearch::Caption(record.term1, record.term2, !record.term2.isEmpty() && record.code2 != -1, record.code1));
}

void FormShow::StoreListInTab(int k)
{
    if (k >= 0 && k < tabs_.records.size())
        tabs_.records[k].numbers = ListedEntries();
}

void FormShow::RunSearch()
{
    if (!data_)
        return;
    const WArray<SDaten>& entries = data_->GetEntries();
    results_.clear();
    // The range is 0 to size - 1, kept at 0 for an empty card index.
    progb_1->setRange(0, int(std::max<qsizetype>(entries.size() - 1, 0)));
    progb_1->setValue(0);
    progb_1->show();
    // The search can ask GetAttachmentText for the text behind an attachments field.
    const EntrySearch search(search_, [this](const WString& attachments) { return GetAttachmentText(attachments); });
    results_ = search.Run(entries, [this](qsizetype index) {
        // Updates the bar only every 1024 entries, at indexes 0, 1024, 2048 and so on.
        if ((index & 0x3FF) == 0)
            progb_1->setValue(int(index));
    });
    progb_1->hide();
    SetStatusText(EntrySearch::StatusText(results_.size(), search_.andLinked1));
    FillList();
    SortList();
    SelectFirstRow();
    ShowSelectedEntry();
    setWindowTitle(EntrySearch::Caption(search_.searchTerm1, search_.searchTerm2, search_.SecondSetTakesPart(),
                                        search_.searchField1));
    resultsChanged_ = true;
    // The selected tab's record takes the found rows in their shown order.
    StoreListInTab(selectedTab_);
}

void FormShow::RenumberResults(long n, bool inserted)
{
    if (tabs_.records.isEmpty())
        return;
    // Rows removed from the shown list stay removed.
    StoreListInTab(selectedTab_);
    tabs_.RenumberResults(n, inserted);
    RefreshCurrentTab();
}

void FormShow::RenumberAfterMove(long from, long to)
{
    if (tabs_.records.isEmpty())
        return;
    StoreListInTab(selectedTab_);
    tabs_.RenumberAfterMove(from, to);
    RefreshCurrentTab();
}

void FormShow::RenumberAfterDeletions(const WArray<unsigned>& deletions)
{
    if (tabs_.records.isEmpty() || deletions.isEmpty() || !data_)
        return;
    StoreListInTab(selectedTab_);
    // This is the count before the deletions: e.g. 100 entries left after deleting 3 gives 103.
    tabs_.RenumberAfterDeletions(deletions, data_->GetEntryCount() + unsigned(deletions.size()));
    RefreshCurrentTab();
}

void FormShow::RefreshCurrentTab()
{
    const int k = selectedTab_;
    if (k < 0 || k >= tabs_.records.size())
        return;
    const Ssearchtabs& record = tabs_.records.at(k);
    // A tab whose numbers are all gone is closed rather than shown empty.
    if (record.numbers.isEmpty()) {
        CloseTabAt(k, k);
        return;
    }
    AddRows(record.numbers);
    SetStatusText(EntrySearch::StatusText(lv_eintrag->GetItemCount(), record.andLinked));
    // Renumbered rows keep the window's order, as every other filling does; the tab keeps it too,
    // so printing and the other commands over the list follow what is shown.
    SortList();
    StoreListInTab(k);
    SelectFirstRow();
    ShowSelectedEntry();
}

void FormShow::ReleaseContents()
{
    // Drops every tab, list and entry text the window holds.
    RemoveAllTabs();
    results_ = {};
    filterSource_ = {};
    lv_eintrag->DeleteAllItems();
    ClearEntryBoxes();
}
