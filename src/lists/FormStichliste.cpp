/*
 * Keyword list window. SetData supplies the card index, the settings and the mode. OnCreate sets
 * up either the list lb_1 (mode 1) or the two-column table lv_1 (mode 2), then queues
 * BuildKeywordList to run on the worker. In mode 2, `keywords` and `frequencies` are parallel
 * arrays: the filter and the removal keep their indices paired, and AddFrequencyRows turns them
 * into table rows. Commands are ignored while the worker is busy. Closing is refused until the
 * first build has finished.
 */
#include "lists/FormStichliste.h"

#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "lists/FormStichlistFilter.h"
#include "lists/KeywordCounts.h"
#include "lists/ListLook.h"
#include "lists/ListOutput.h"
#include "lists/ListWindowFrame.h"
#include "lists/WSharedFunctions.h"
#include "platform/LineEnds.h"
#include "platform/TextRules.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ReadableColours.h"
#include "platform/widgets/WindowRelease.h"
#include "settings/WSettings.h"

#include <QAction>
#include <QTimer>

namespace {

// %1 is the number of rows shown now, so after a filter it counts only the rows that passed.
const QString kCountText = QStringLiteral(" Es wurden %1 Einträge gefunden.");

const ListOutput::Texts kOutputTexts{
    QStringLiteral("Datei speichern"),
    QStringLiteral("Fehler"),
    QStringLiteral("Schriftart auswählen"),
    QStringLiteral("Möchten Sie jetzt noch Schriftart und -größe einstellen bzw. ändern?"),
    QStringLiteral("Schriftart zum Drucken wählen"),
    QStringLiteral("Drucken"),
};

}  // namespace

FormStichliste::FormStichliste(DataChange::Recorder record)
    : filter_(std::make_unique<FormStichlistFilter>()), record_(std::move(record))
{
    // Attached in the constructor, so the release hook exists before the first build fills the
    // lists.
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

FormStichliste::~FormStichliste() = default;

void FormStichliste::SetData(WDaten* data, WSharedFunctions* sharedFunctions, WSettings* settings, int mode)
{
    data_ = data;
    sharedFunctions_ = sharedFunctions;
    settings_ = settings;
    mode_ = mode;
    // Reset at each SetData, so the flags describe only the coming opening.
    keywordsDeleted = false;
    filterActive = false;
}

QString FormStichliste::SettingsFile() const
{
    // Without settings, placement goes to the default settings file.
    return settings_ ? settings_->FilePath() : WSettings::DefaultFilePath();
}

QString FormStichliste::DataFile() const
{
    // Read at each call rather than stored, so the current name is used; without settings it is
    // empty.
    return settings_ ? QString(settings_->Datenpfad) : QString();
}

void FormStichliste::OnCreate()
{
    built_ = false;
    chosenKeyword.clear();
    worker_.SetWindow(this, progb_1);
    ListWindowFrame::RestorePlacement(this, SettingsFile(), QString::fromLatin1(kPlacementSection));
    if (settings_) {
        for (QWidget* list : {static_cast<QWidget*>(lb_1), static_cast<QWidget*>(lv_1)})
            list->setFont(settings_->ListviewSchrift.toQFont());
        if (!settings_->BackColor.isEmpty())
            for (QWidget* control :
                 {static_cast<QWidget*>(lb_1), static_cast<QWidget*>(lv_1), static_cast<QWidget*>(textb_1)})
                ReadableColours::SetBackground(control, settings_->BackColor.toQColor());
    }
    sortColumn = 0;
    keywordAscending = true;
    frequencyAscending = false;
    if (mode_ == 2) {
        lb_1->hide();
        lv_1->show();
        // Example: a contents width of 401 gives 400, so the keyword column gets 300 and the
        // frequency column qMax(20, 100 - 20) = 80 before FitColumn widens it to fit the widest
        // number.
        const int width = lv_1->contentsRect().width() - 1;
        lv_1->InsertColumn(0, QStringLiteral("Stichwort"), width * 3 / 4);
        lv_1->InsertColumn(1, QStringLiteral("Häufigkeit"), qMax(20, width / 4 - 20));
        lv_1->FitColumn(1, WListViewEx::WidestEntryNumber(), 0);
    }
    lv_1->SetFullRowSelect(true);
    (void)lv_1->SetColumnSortEnabled(true);  // false only when already on
    // The build starts once the window shows, so its progress is seen.
    QTimer::singleShot(0, this, [this] {
        BuildKeywordList(-1);
        // Set only after the build returns, so OnCloseQuery and the Ok handling refuse until then.
        built_ = true;
    });
}

bool FormStichliste::OnCloseQuery()
{
    // Returning true keeps the window open, here during the first build and while any build runs.
    if (worker_.IsBusy() || !built_)
        return true;
    SavePlacement();
    return false;
}

void FormStichliste::SavePlacement()
{
    ListWindowFrame::SavePlacement(this, SettingsFile(), QString::fromLatin1(kPlacementSection));
}

void FormStichliste::BuildKeywordList(int position)
{
    // Every list and table is emptied first, so a rebuild never mixes old and new rows.
    keywords.clear();
    frequencies.clear();
    lb_1->List().Clear();
    lv_1->DeleteAllItems();
    label_2->hide();
    cb_del->hide();
    KeywordCounts counts;
    if (data_) {
        const KeywordCounts::Kind kind = mode_ == 2 ? KeywordCounts::Kind::Frequencies : KeywordCounts::Kind::Distinct;
        // The worker reads its own copy: the card index may change while the list is built.
        const WArray<SDaten> entries = data_->GetEntries();
        // counts and entries are captured by reference and counts is read right after Run, so this
        // relies on Run having finished the body before it returns.
        worker_.Run([&](ProgressSink& progress) { counts = KeywordCounts::Collect(entries, kind, &progress); });
    }
    label_2->show();
    cb_del->show();
    if (mode_ == 2) {
        for (const QString& keyword : std::as_const(counts.keywords))
            keywords.append(keyword);
        frequencies = counts.frequencies;
        FillFrequencyTable(position);
        return;
    }
    lb_1->List().SetSortedItems(std::move(counts.sorted));
    // Only a positive position reselects, and it is clamped to the last row: position 5 with 3
    // items selects row 2. A position of -1 or 0 selects nothing.
    if (position > 0)
        lb_1->SelectOnly(qMin(position, lb_1->Count() - 1));
    ShowCount();
}

void FormStichliste::AddFrequencyRows()
{
    QList<QStringList> rows;
    rows.reserve(keywords.size());
    // Row i pairs keywords[i] with frequencies[i], so both arrays must stay the same length.
    for (qsizetype i = 0; i < keywords.size(); ++i)
        rows.append({keywords[i], QString::number(frequencies[i])});
    lv_1->AddItems(rows);
}

void FormStichliste::FillFrequencyTable(int position)
{
    lv_1->DeleteAllItems();
    AddFrequencyRows();
    // Rows are added in the arrays' order, so the current column and direction are applied again
    // without toggling.
    SortTable(sortColumn, false);
    // Unlike the list in mode 1, an out-of-range position is not clamped here; it selects nothing.
    if (position > 0 && position < lv_1->GetItemCount()) {
        lv_1->SelectItem(position);
        lv_1->setFocus();
    }
    ShowCount();
}

void FormStichliste::SortTable(int column, bool toggle)
{
    // Each column keeps its own direction, so switching columns restores that column's last order.
    bool& ascending = column == 0 ? keywordAscending : frequencyAscending;
    if (toggle)
        ascending = !ascending;
    sortColumn = column;
    // Frequencies are compared as numbers, so "10" sorts after "9" rather than before it.
    lv_1->ColumnSortNumeric = column == 1;
    (void)lv_1->SortColumn(column, ascending);  // both columns exist in mode 2
}

void FormStichliste::ShowCount()
{
    const int count = mode_ == 2 ? lv_1->GetItemCount() : lb_1->Count();
    statusb->showMessage(kCountText.arg(count));
}

void FormStichliste::OnColumnClick(int column)
{
    if (mode_ == 2)
        SortTable(column, true);
}

void FormStichliste::OnInitMenu()
{
    for (int id : {kSortAlphabetically, kSortByFrequency}) {
        QAction* item = MenuAction(id);
        item->setCheckable(true);
        // The sort items are set each time a menu opens, so the check mark follows sortColumn and
        // the items are enabled only in mode 2.
        item->setChecked(sortColumn == (id == kSortAlphabetically ? 0 : 1));
        item->setEnabled(mode_ == 2);
    }
}

void FormStichliste::OnMenuItem(int id)
{
    if (worker_.IsBusy())
        return;
    switch (id) {
    case kCopy: ListCommand(1); break;
    case kSave: ListCommand(2); break;
    case kPrint: ListCommand(3); break;
    case kSortAlphabetically:
    case kSortByFrequency:
        if (mode_ == 2)
            SortTable(id == kSortAlphabetically ? 0 : 1, true);
        break;
    default: break;
    }
}

void FormStichliste::OnSearchChange()
{
    const QString text = textb_1->text();
    if (mode_ == 2) {
        int found = -1;
        // The first row whose keyword starts with the text wins, with A-Z folded. Empty text finds
        // nothing, so the delete button is disabled.
        for (int row = 0; !text.isEmpty() && row < lv_1->GetItemCount(); ++row)
            if (TextRules::startsWithFoldingAZ(lv_1->GetItemText(row, 0), text)) {
                found = row;
                break;
            }
        if (found >= 0) {
            lv_1->SelectItem(found);
            lv_1->EnsureVisible(found);
        }
        cb_del->setEnabled(found >= 0);
    } else {
        const int row = lb_1->List().FindPrefix(text);
        lb_1->SelectOnly(row);
        cb_del->setEnabled(row >= 0);
    }
    UpdateFilterButton();
}

void FormStichliste::UpdateFilterButton()
{
    if (textb_1->text().isEmpty()) {
        cb_filter->setText(QStringLiteral("&Reset"));
        // With an empty box the button becomes Reset, and it stays enabled only while a filter is
        // applied.
        cb_filter->setEnabled(filterActive);
    } else {
        cb_filter->setText(QStringLiteral("&Filtern"));
        cb_filter->setEnabled(true);
    }
}

void FormStichliste::OnListSelect()
{
    if (mode_ == 1)
        cb_del->setEnabled(lb_1->SelectedRow() >= 0);
}

void FormStichliste::OnFilterClick()
{
    if (filterActive && textb_1->text().isEmpty()) {
        filterActive = false;
        cb_filter->setEnabled(false);
        // Reset rebuilds the full list from the card index on the worker rather than restoring a
        // saved copy.
        BuildKeywordList(-1);
    } else {
        filterActive = true;
        cb_filter->setEnabled(true);
        // In mode 2 FilterKeywordList adds rows in array order, so the table is re-sorted by the
        // current column afterwards.
        FilterKeywordList();
        if (mode_ == 2)
            SortTable(sortColumn, false);
    }
    cb_filter->setText(textb_1->text().isEmpty() ? QStringLiteral("&Reset") : QStringLiteral("&Filtern"));
}

void FormStichliste::FilterKeywordList()
{
    filter_->SetTerm(textb_1->text());
    // A cancelled dialog leaves the list as it is.
    if (filter_->Create(this) == 0)
        return;
    QStringList passed;
    WArray<WString> passedKeywords;
    WArray<qint64> passedFrequencies;
    if (mode_ == 2) {
        // Keywords and frequencies are filtered together, so each kept keyword keeps its count.
        for (qsizetype i = 0; i < keywords.size(); ++i)
            if (filter_->Matches(keywords[i], sharedFunctions_)) {
                passedKeywords.append(keywords[i]);
                passedFrequencies.append(frequencies[i]);
            }
    } else {
        // Mode 1 filters the items shown now, so a second filter narrows the first one's result.
        for (const QString& item : lb_1->List().Items())
            if (filter_->Matches(item, sharedFunctions_))
                passed.append(item);
    }
    // When nothing passes, the list is left as it was rather than shown empty.
    if (passed.isEmpty() && passedKeywords.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Keine Einträge"),
                                QStringLiteral("Es sind keine Einträge vorhanden, die den Filterkriterien entsprechen. "
                                               "Die Liste wurde daher nicht gefiltert."));
        return;
    }
    if (mode_ == 2) {
        // The arrays themselves shrink, so a later filter starts from this result.
        keywords = passedKeywords;
        frequencies = passedFrequencies;
        lv_1->DeleteAllItems();
        AddFrequencyRows();
    } else {
        lb_1->List().SetItems(passed);
    }
    ShowCount();
}

QString FormStichliste::SelectedKeyword() const
{
    const int position = SelectedPosition();
    if (position < 0)
        return QString();
    return mode_ == 2 ? lv_1->GetItemText(position, 0) : lb_1->Item(position);
}

int FormStichliste::SelectedPosition() const
{
    return mode_ == 2 ? lv_1->GetSelectedItem() : lb_1->SelectedRow();
}

void FormStichliste::RemoveKeywordEverywhere()
{
    if (worker_.IsBusy() || !data_)
        return;
    const int position = SelectedPosition();
    // Read before the confirmation question, so the keyword removed is the one selected when the
    // command was given.
    const QString keyword = SelectedKeyword();
    if (position < 0)
        return;
    if (MessageBox::yesNo(this, QStringLiteral("Stichwort aus Datensatz entfernen"),
                          QStringLiteral("Möchten Sie dieses Stichwort wirklich aus allen Einträgen des "
                                         "Notizenhorsts entfernen?"),
                          MessageBox::Answer::Yes)
        != MessageBox::Answer::Yes)
        return;
    bool removed = false;
    for (long i = 0; i < long(data_->GetEntryCount()); ++i) {
        bool changed = false;
        // WithoutKeyword reports through `changed`, so only entries that held the keyword are
        // written back.
        const WString field =
            KeywordCounts::WithoutKeyword(data_->GetEntries()[i][SDaten::Keywords], keyword, &changed);
        if (!changed)
            continue;
        SDaten entry = data_->GetEntry(i);
        entry[SDaten::Keywords] = field;
        data_->SetEntry(entry, i);
        removed = true;
    }
    // The recorder runs once per command, and only if some entry changed.
    if (removed) {
        keywordsDeleted = true;
        record_();
    }
    // Rebuilding at the old position keeps the selection near the removed keyword.
    BuildKeywordList(position);
}

void FormStichliste::OnChoose()
{
    if (worker_.IsBusy())
        return;
    QString keyword = SelectedKeyword();
    if (SelectedPosition() < 0)
        return;
    // Quoted when it holds a comma: a,b becomes "a,b", so it stays one keyword in a
    // comma-separated search.
    if (keyword.contains(QLatin1Char(',')))
        keyword = QLatin1Char('"') + keyword + QLatin1Char('"');
    chosenKeyword = keyword;
    SavePlacement();
    EndDialog(1);
}

void FormStichliste::ListCommand(int command)
{
    // The hidden box is filled only so that ListOutput can work on it; it is destroyed when the
    // command returns.
    ExtendedRTB box(this);
    box.hide();
    (void)box.SetTextLimit(0);  // the default limit always applies
    QString text;
    if (mode_ == 2) {
        for (int row = 0; row < lv_1->GetItemCount(); ++row)
            text += QStringLiteral("%1 (%2)\r\n").arg(lv_1->GetItemText(row, 0), lv_1->GetItemText(row, 1));
    } else {
        for (const QString& item : lb_1->List().Items())
            text += item + QStringLiteral("\r\n");
    }
    box.setPlainText(LineEnds::toWidget(text));
    switch (command) {
    // 1, 2 and 3 match the calls from OnMenuItem; any other value builds the text and does nothing
    // with it.
    case 1: ListOutput::Copy(box); break;
    case 2: ListOutput::Save(this, box, kOutputTexts, DataFile(), saveFileType); break;
    case 3: ListOutput::Print(this, box, kOutputTexts, DataFile()); break;
    default: break;
    }
}

void FormStichliste::ReleaseContents()
{
    keywords = {};
    frequencies = {};
    lb_1->List().Clear();
    lv_1->DeleteAllItems();
}
