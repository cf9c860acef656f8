/*
 * Shows a table with one row per card-index entry: its number, its title, its count of keywords
 * and its count of references, sortable by any column, with the selected entry's text previewed in
 * rtb_1. OnCreate resets the request flags and sort state, restores the placement and fonts, then
 * adds the columns and fills the rows. Edit and bookmark commands, from the menu or the popup, act
 * on the selected row and pass its number on through PostPrivateMessage and the public request
 * fields. OnCloseQuery stores the column widths and placement, and ReleaseContents empties the
 * list and the preview when the window is released.
 */
#include "search/FormVerweisAnalyse.h"

#include "data/WDaten.h"
#include "platform/widgets/CommandTable.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowRelease.h"
#include "search/EntryPreview.h"
#include "settings/WSettings.h"

#include <algorithm>

FormVerweisAnalyse::FormVerweisAnalyse()
{
    MinimisesItself();
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

void FormVerweisAnalyse::SetData(WDaten* data, WSettings* settings)
{
    data_ = data;
    settings_ = settings;
}

void FormVerweisAnalyse::OnCreate()
{
    isOpen = true;
    requestPending = false;
    bookmarkRequest = false;
    editRequest = false;
    // Every column starts descending except the number, so the first sort is by number ascending.
    // SortByColumn flips a direction before sorting, so a first click on the title column, for
    // example, sorts it ascending.
    std::fill(std::begin(ascending_), std::end(ascending_), false);
    ascending_[kNumber] = true;
    sortColumn_ = kNumber;
    // The proposed least size is two thirds of the template's width and height; 600x450, for
    // example, gives 400x300.
    setMinimumSize(ResizeShares::leastSize(this, QSize(width() * 2 / 3, height() * 2 / 3)));
    windowSettings_.Init(settings_ ? settings_->FilePath() : QString(), WString(kPlacementSection), this);
    if (windowSettings_.LoadPosition() == WWindowSettings::kMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    (void)rtb_1->SetTextLimit(0);  // 0 always sets the largest limit
    if (settings_) {
        lv_1->setFont(settings_->ListviewSchrift.toQFont());
        rtb_1->setFont(settings_->MainSchrift.toQFont());
    }
    EntryPreview::ApplyBackColor(settings_, {lv_1, rtb_1});
    lv_1->SetFullRowSelect(true);
    (void)lv_1->SetColumnSortEnabled(true);  // false only when it was on already
    AddColumns();
    BuildReferenceAnalysis();
}

void FormVerweisAnalyse::AddColumns()
{
    WSettings::Numbers4 widths = settings_ ? settings_->VerweisColWidth : WSettings::Numbers4{};
    // Four zero widths mean none were saved. The defaults then split the inner width 1:2:1:1, with
    // 20 pixels less for the last column; w = 500 gives 100, 200, 100 and 80.
    const bool defaultWidths = std::all_of(widths.begin(), widths.end(), [](qint32 width) { return width == 0; });
    if (defaultWidths) {
        // The viewport has no size before the window is shown; the frame's inside has.
        const int w = lv_1->contentsRect().width() - 1;
        widths = {w / 5, 2 * w / 5, w / 5, w / 5 - 20};
    }
    const QString headings[] = {QStringLiteral("Eintrag"), QStringLiteral("Überschrift"), QStringLiteral("Stichworte"),
                                QStringLiteral("Verweise")};
    for (int column = 0; column < 4; ++column)
        lv_1->InsertColumn(column, headings[column], widths[column]);
    // Only default widths are fitted to the widest entry number; saved widths stay as they were
    // stored.
    if (defaultWidths) {
        // Entry numbers, the number of keywords and of references.
        for (int column : {0, 2, 3})
            lv_1->FitColumn(column, WListViewEx::WidestEntryNumber(), 1);
    }
}

void FormVerweisAnalyse::BuildReferenceAnalysis()
{
    lv_1->DeleteAllItems();
    // Without data the table is filled from an empty array and stays empty.
    const WArray<SDaten>& entries = data_ ? data_->GetEntries() : WArray<SDaten>();
    QList<QStringList> rows;
    rows.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SDaten& entry = entries[i];
        // Numbers are one-based, so entry index 0 shows as 1; SelectedNumber and ShowSelectedEntry
        // read this column back.
        rows.append({QString::number(i + 1), entry[SDaten::Title],
                     QString::number(entry[SDaten::Keywords].Split(u",").size()),
                     QString::number(entry[SDaten::References].Split(u" \t\r\n").size())});
    }
    lv_1->AddItems(rows);
    // After every rebuild the rows are sorted again by the current column and direction.
    SortRows();
}

void FormVerweisAnalyse::SortRows()
{
    // Every column but the title sorts as numbers, so 10 follows 9 rather than 1.
    lv_1->ColumnSortNumeric = sortColumn_ != kTitle;
    (void)lv_1->SortColumn(sortColumn_, ascending_[sortColumn_]);  // every column exists
}

void FormVerweisAnalyse::SortByColumn(int column)
{
    // Only the four table columns change the sort; any other column is ignored.
    if (column < kNumber || column > kReferences)
        return;
    sortColumn_ = column;
    ascending_[column] = !ascending_[column];
    SortRows();
}

unsigned FormVerweisAnalyse::SelectedNumber() const
{
    const int row = lv_1->GetSelectedItem();
    if (row < 0 || !data_)
        return 0;
    // toUInt gives 0 for text that is not a number, and callers treat 0 as no selection.
    const unsigned number = lv_1->GetItemText(row, kNumber).toUInt();
    // The list is not rebuilt when entries change: a number beyond the card index names nothing.
    return number <= data_->GetEntryCount() ? number : 0;
}

void FormVerweisAnalyse::ShowSelectedEntry()
{
    const int row = lv_1->GetSelectedItem();
    if (row < 0 || !data_)
        return;
    const long index = long(lv_1->GetItemText(row, kNumber).toUInt()) - 1;
    EntryPreview::Show(rtb_1, data_->GetEntry(index)[SDaten::Text], settings_, lv_1);
}

void FormVerweisAnalyse::GotoSelectedEntry(bool edit)
{
    const unsigned number = SelectedNumber();
    if (number == 0)
        return;
    editRequest = edit;
    if (edit)
        showMinimized();
    // Here the entry number travels as the message value, whereas a bookmark request posts 0 and
    // carries the number in bookmarkEntry.
    PostPrivateMessage(number);
}

void FormVerweisAnalyse::BookmarkSelectedEntry()
{
    const unsigned number = SelectedNumber();
    if (number == 0)
        return;
    // The fields are set before posting, and requestPending marks that they hold a request.
    bookmarkEntry = number;
    bookmarkRequest = true;
    requestPending = true;
    PostPrivateMessage(0);
}

void FormVerweisAnalyse::OnMenuItem(int id)
{
    switch (id) {
    // The menu id and the popup id lead to the same action; any other id is ignored.
    case kEditEntry:
    case kPopupEditEntry: GotoSelectedEntry(true); break;
    case kSetBookmark:
    case kPopupSetBookmark: BookmarkSelectedEntry(); break;
    default: break;
    }
}

void FormVerweisAnalyse::EnableItems(CommandTable* table, int edit, int bookmark)
{
    // Both commands need a selected row; with none, they are disabled when the menu opens.
    const bool selected = lv_1->GetSelectedItem() >= 0;
    table->setEnabled(edit, selected);
    table->setEnabled(bookmark, selected);
}

void FormVerweisAnalyse::OnInitMenu()
{
    EnableItems(menuCommands_, kEditEntry, kSetBookmark);
}

void FormVerweisAnalyse::OnInitPopup()
{
    EnableItems(popupCommands_, kPopupEditEntry, kPopupSetBookmark);
    // Opening the popup also refreshes the preview for the selected row.
    ShowSelectedEntry();
}

bool FormVerweisAnalyse::OnCloseQuery()
{
    isOpen = false;
    // The widths saved here are read back by AddColumns at the next OnCreate, where any set with a
    // non-zero width is used as it is.
    if (settings_)
        for (int column = 0; column < 4; ++column)
            settings_->VerweisColWidth[size_t(column)] = lv_1->GetColumnWidth(column);
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)windowSettings_.SaveAtClose();
    return false;
}

void FormVerweisAnalyse::ReleaseContents()
{
    lv_1->DeleteAllItems();
    rtb_1->clear();
}
