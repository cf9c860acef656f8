/*
 * Keeps a modeless list of every titled entry in two parallel arrays, entryIndexes_ and titles_,
 * held in card-index order; the list view rows are filled from them and then sorted.
 * BuildTitleList reads the card index, FilterTitleList narrows the arrays, and ChangeTitle writes
 * one title back and reports it to the recorder. The main window can change entries while this
 * window is open. So each activation checks the arrays against the card index and rebuilds them
 * when they differ or entriesChanged is set. The main window hears from it only by posted
 * messages: an entry number to show, or 0 on closing.
 */
#include "search/FormShowTitles.h"

#include "data/WDaten.h"
#include "lists/FormStichlistFilter.h"
#include "platform/Cp1252.h"
#include "platform/TextRules.h"
#include "platform/widgets/CommandTable.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowRelease.h"
#include "search/EntryPreview.h"
#include "settings/WSettings.h"

#include <QAction>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString kReset = QStringLiteral("&Reset");
const QString kFilter = QStringLiteral("&Filtern");
const QString kChangesCaption = QStringLiteral("Änderungen an Einträgen");
const QString kChangesText = QStringLiteral(
    "Es wurden Einträge verändert oder gelöscht. Die Liste der Überschriften ist daher eventuell nicht mehr aktuell "
    "und wird jetzt neu erstellt.");

}  // namespace

// Unless SetFilterDialog replaces it, the filter button runs the window's own FormStichlistFilter
// through RunOwnFilter.
FormShowTitles::FormShowTitles(DataChange::Recorder record)
    : record_(std::move(record)),
      filter_(std::make_unique<FormStichlistFilter>()),
      filterDialog_([this](QWidget* owner, const QString& term) { return RunOwnFilter(owner, term); })
{
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

// Defined here, where FormStichlistFilter is a complete type, so the unique_ptr can delete it.
FormShowTitles::~FormShowTitles() = default;

void FormShowTitles::SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings)
{
    data_ = data;
    sharedFunctions_ = sharedFunctions;
    settings_ = settings;
    isFiltered_ = false;
    refreshRequest = false;
    entriesChanged = false;
}

bool FormShowTitles::Create(QWidget* owner)
{
    BuildWindow(owner);
    // isOpen is false here when the title list found no titled entry; that case has already ended
    // the window.
    if (!isOpen)
        return false;
    setModal(false);
    show();
    return true;
}

void FormShowTitles::OnCreate()
{
    // The least size is two thirds of the size the form opens with.
    setMinimumSize(ResizeShares::leastSize(this, QSize(width() * 2 / 3, height() * 2 / 3)));
    windowSettings_.Init(settings_ ? settings_->FilePath() : QString(), WString(kPlacementSection), this);
    if (windowSettings_.LoadPosition() == WWindowSettings::kMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    (void)rtb_1->SetTextLimit(0);  // 0 always sets the largest limit
    isFiltered_ = false;
    refreshRequest = false;
    entriesChanged = false;
    isOpen = true;
    // The sort methods flip the direction before sorting. So the first click on the title column
    // sorts descending, and the first click on the number column sorts ascending.
    numberAscending_ = false;
    titleAscending_ = true;
    sortMode_ = 0;
    ApplyFontsAndColour();
    lv_1->SetFullRowSelect(true);
    (void)lv_1->SetColumnSortEnabled(true);  // false only when it was on already
    AddColumns();
    BuildTitleList();
}

void FormShowTitles::ApplyFontsAndColour()
{
    if (!settings_)
        return;
    rtb_1->setFont(settings_->MainSchrift.toQFont());
    lv_1->setFont(settings_->ListviewSchrift.toQFont());
    EntryPreview::ApplyBackColor(settings_, {textb_1, textb_2, rtb_1, lv_1});
}

void FormShowTitles::AddColumns()
{
    // The viewport has no size before the window is shown; the frame's inside has.
    const int width = lv_1->contentsRect().width() - 1;
    // The inside width less 1 is split three to one. An inside width of 401 gives 300 for titles
    // and 80 for numbers; FitColumn then sizes column 1 by WidestEntryNumber.
    lv_1->InsertColumn(0, QStringLiteral("Überschrift"), width * 3 / 4);
    lv_1->InsertColumn(1, QStringLiteral("Eintrag"), width / 4 - 20);
    lv_1->FitColumn(1, WListViewEx::WidestEntryNumber(), 0);
}

void FormShowTitles::BuildTitleList()
{
    lv_1->DeleteAllItems();
    entryIndexes_.clear();
    titles_.clear();
    // Without a card index the loop sees no entries.
    const WArray<SDaten>& entries = data_ ? data_->GetEntries() : WArray<SDaten>();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Untitled entries are skipped, and the rest are appended by rising index, which keeps the
        // array sorted for the binary search in PositionOf.
        if (entries[i][SDaten::Title].isEmpty())
            continue;
        entryIndexes_.append(long(i));
        titles_.append(entries[i][SDaten::Title]);
    }
    // Counted before any filter; ListMatchesCardIndex compares the card index's current count with
    // it.
    titledCount_ = entryIndexes_.size();
    if (entryIndexes_.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Keine Einträge gefunden"),
                                QStringLiteral("Es wurden keine Einträge mit Überschriften gefunden."));
        refreshRequest = false;
        isOpen = false;
        // Ends the window without the closing steps: no notification, no placement.
        done(0);
        return;
    }
    FillRows();
    SortRows();
}

void FormShowTitles::FillRows()
{
    lv_1->DeleteAllItems();
    QList<QStringList> rows;
    rows.reserve(entryIndexes_.size());
    for (qsizetype i = 0; i < entryIndexes_.size(); ++i)
        rows.append({titles_[i], QString::number(entryIndexes_[i] + 1)});
    lv_1->AddItems(rows);
    ShowCount();
}

void FormShowTitles::ShowCount()
{
    statusb->showMessage(QStringLiteral(" Es wurden %1 Einträge gefunden.").arg(lv_1->GetItemCount()));
}

void FormShowTitles::SortRows()
{
    // Only the number column is compared as numbers.
    lv_1->ColumnSortNumeric = sortMode_ == 1;
    (void)lv_1->SortColumn(sortMode_, sortMode_ == 0 ? titleAscending_ : numberAscending_);  // both columns exist
}

void FormShowTitles::ShowSortText()
{
    static const QString texts[2][2] = {
        {QStringLiteral("Einträge sind alphabetisch absteigend sortiert."),
         QStringLiteral("Einträge sind alphabetisch aufsteigend sortiert.")},
        {QStringLiteral("Einträge sind nach Eintragsnummer absteigend sortiert."),
         QStringLiteral("Einträge sind nach Eintragsnummer aufsteigend sortiert.")},
    };
    // The bool picks the column of the table, so number mode sorted ascending shows texts[1][1].
    label_status->setText(texts[sortMode_][sortMode_ == 0 ? titleAscending_ : numberAscending_]);
}

void FormShowTitles::SortByTitle()
{
    sortMode_ = 0;
    titleAscending_ = !titleAscending_;
    SortRows();
    ShowSortText();
    ShowSelectedEntry();
}

void FormShowTitles::SortByNumber()
{
    sortMode_ = 1;
    numberAscending_ = !numberAscending_;
    SortRows();
    ShowSortText();
    ShowSelectedEntry();
}

void FormShowTitles::OnColumnClick(int column)
{
    if (column == 0)
        SortByTitle();
    else if (column == 1)
        SortByNumber();
}

void FormShowTitles::OnMenuItem(int id)
{
    if (id == kSortByTitle)
        SortByTitle();
    else if (id == kSortByNumber)
        SortByNumber();
}

void FormShowTitles::OnInitPopup()
{
    popupCommands_->setChecked(kSortByTitle, sortMode_ == 0);
    popupCommands_->setChecked(kSortByNumber, sortMode_ == 1);
}

unsigned FormShowTitles::SelectedNumber() const
{
    const int row = lv_1->GetSelectedItem();
    // The number is read from the row's text, so it stays right after sorting has reordered the
    // rows away from the array order.
    return row < 0 ? 0 : lv_1->GetItemText(row, 1).toUInt();
}

void FormShowTitles::ShowSelectedEntry()
{
    const int row = lv_1->GetSelectedItem();
    if (row < 0) {
        rtb_1->clear();
        textb_2->clear();
        return;
    }
    const unsigned number = SelectedNumber();
    textb_2->setText(lv_1->GetItemText(row, 0));
    const WString text = data_ ? data_->GetEntry(long(number) - 1)[SDaten::Text] : WString();
    EntryPreview::Show(rtb_1, text, settings_, lv_1);
    label_3->setText(QStringLiteral("Anmerkung/Text für Eintrag %1").arg(number));
}

void FormShowTitles::OnNewTitleChanged()
{
    cb_change->setEnabled(!textb_2->text().isEmpty());
}

void FormShowTitles::OnSearchTextChanged()
{
    const QString typed = textb_1->text();
    if (!typed.isEmpty()) {
        for (int row = 0; row < lv_1->GetItemCount(); ++row) {
            // Selects the first row, in the current display order, whose title begins with the
            // typed text.
            if (TextRules::startsWithFoldingAZ(lv_1->GetItemText(row, 0), typed)) {
                (void)lv_1->SelectItem(row);  // the row exists
                lv_1->EnsureVisible(row);
                break;
            }
        }
    }
    UpdateFilterButton();
    ShowSelectedEntry();
}

void FormShowTitles::UpdateFilterButton()
{
    if (textb_1->text().isEmpty()) {
        // With no search text the button resets the list, and it is enabled only while a filter is
        // applied.
        cb_filter->setText(kReset);
        cb_filter->setEnabled(isFiltered_);
    } else {
        cb_filter->setText(kFilter);
        // Filtering needs a dialog; with an empty one the button stays disabled.
        cb_filter->setEnabled(bool(filterDialog_));
    }
}

void FormShowTitles::OnFilter()
{
    // Resetting rebuilds the arrays from the card index, which drops every filter.
    if (isFiltered_ && textb_1->text().isEmpty()) {
        cb_filter->setEnabled(false);
        isFiltered_ = false;
        BuildTitleList();
    } else if (filterDialog_) {
        isFiltered_ = true;
        cb_filter->setEnabled(true);
        if (const std::optional<FilterChoice> choice = filterDialog_(this, textb_1->text()))
            (void)FilterTitleList(*choice);  // a filter that keeps nothing has told the user
        // Sorted on every path, since FillRows adds rows in array order.
        SortRows();
    }
    cb_filter->setText(textb_1->text().isEmpty() ? kReset : kFilter);
}

std::optional<FormShowTitles::FilterChoice> FormShowTitles::RunOwnFilter(QWidget* owner, const QString& term)
{
    filter_->SetTerm(WString(term));
    // A result of 0 from Create counts as cancelled.
    if (filter_->Create(owner) == 0)
        return std::nullopt;
    return FilterChoice{filter_->filterTerm, filter_->wholeWord, filter_->matchCase};
}

bool FormShowTitles::FilterTitleList(const FilterChoice& choice)
{
    WArray<long> keptIndexes;
    WArray<WString> keptTitles;
    // The test runs over the current arrays, so a second filter narrows the first one's result;
    // the kept items stay in index order for PositionOf.
    for (qsizetype i = 0; i < titles_.size(); ++i) {
        if (FormStichlistFilter::Matches(titles_[i], WString(choice.term), choice.wholeWord, choice.matchCase,
                                         sharedFunctions_)) {
            keptIndexes.append(entryIndexes_[i]);
            keptTitles.append(titles_[i]);
        }
    }
    if (keptIndexes.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Keine Einträge"),
                                QStringLiteral("Es sind keine Einträge vorhanden, die den Filterkriterien entsprechen. "
                                               "Die Liste wurde daher nicht gefiltert."));
        return false;
    }
    entryIndexes_ = std::move(keptIndexes);
    titles_ = std::move(keptTitles);
    FillRows();
    return true;
}

qsizetype FormShowTitles::PositionOf(long index) const
{
    // The arrays keep card-index order, filtered or not.
    const auto found = std::lower_bound(entryIndexes_.begin(), entryIndexes_.end(), index);
    // With entryIndexes_ {2,5,9}, index 5 gives position 1. Index 6 lands on 9, which differs, so
    // the result is -1.
    return found != entryIndexes_.end() && *found == index ? found - entryIndexes_.begin() : -1;
}

bool FormShowTitles::ListMatchesCardIndex() const
{
    if (!data_)
        return false;
    const WArray<SDaten>& entries = data_->GetEntries();
    for (qsizetype i = 0; i < entryIndexes_.size(); ++i) {
        const long index = entryIndexes_[i];
        // An index past the end means entries were removed from the card index.
        if (index >= entries.size() || entries[index][SDaten::Title] != titles_[i])
            return false;
    }
    // Comparing counts catches titles added to entries the list does not hold, even while the list
    // is filtered.
    const auto titled = std::count_if(entries.begin(), entries.end(),
                                      [](const SDaten& entry) { return !entry[SDaten::Title].isEmpty(); });
    return titled == titledCount_;
}

void FormShowTitles::RebuildAfterChanges()
{
    entriesChanged = false;
    MessageBox::information(this, kChangesCaption, kChangesText);
    isFiltered_ = false;
    BuildTitleList();
    // BuildTitleList ends the window when no titles remain, so the button is updated only if the
    // window is still open.
    if (isOpen)
        UpdateFilterButton();
}

void FormShowTitles::ChangeTitle()
{
    const unsigned number = SelectedNumber();
    if (number == 0 || textb_2->text().isEmpty())
        return;
    const long index = long(number) - 1;
    const qsizetype position = PositionOf(index);
    // The card index may have changed since the list was built: a title goes only to the entry
    // that still holds the title listed for it.
    if (position < 0 || index >= long(data_->GetEntryCount())
        || data_->GetEntry(index)[SDaten::Title] != titles_[position]) {
        // A missing or changed entry rebuilds the whole list instead of writing a title.
        RebuildAfterChanges();
        return;
    }
    SDaten entry = data_->GetEntry(index);
    entry[SDaten::Title] = WString(Cp1252::storable(textb_2->text()));
    data_->SetEntry(entry, index);
    // Recorded only after the card index holds the new title.
    record_();
    // Keeping titles_ equal to the card index lets the next activation check pass without a
    // rebuild.
    titles_[position] = entry[SDaten::Title];
    // The new title can move the row, so the rows are refilled and sorted again.
    FillRows();
    SortRows();
    ShowSelectedEntry();
}

void FormShowTitles::ShowEntryInMainWindow()
{
    const unsigned number = SelectedNumber();
    // Only numbers inside the card index are posted, since 0 is the closing message.
    if (number >= 1 && data_ && number <= data_->GetEntryCount())
        PostPrivateMessage(number);
}

void FormShowTitles::OnActivate()
{
    if (!isOpen)
        return;
    if (entriesChanged || !ListMatchesCardIndex())
        RebuildAfterChanges();
}

bool FormShowTitles::OnCloseQuery()
{
    // Set before 0 is posted, so the flag is already there when the main window handles the
    // message.
    refreshRequest = true;
    PostPrivateMessage(0);
    isOpen = false;
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)windowSettings_.SaveAtClose();
    return false;
}

void FormShowTitles::ReleaseContents()
{
    // Assigning empty arrays lets go of their contents.
    entryIndexes_ = {};
    titles_ = {};
    lv_1->DeleteAllItems();
    rtb_1->clear();
}
