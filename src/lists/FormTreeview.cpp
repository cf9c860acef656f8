/*
 * Runs the keyword tree window: on opening it restores placement, fonts and column widths, then
 * has the worker build a keyword index from a copy of the card index's keyword fields and shows
 * its roots. Children of a node are computed from the index only when the node is first opened,
 * keyed by the node's path. Selecting a node lists the entries of that path, sorted by the
 * remembered column and direction. Selecting a listed entry shows its title, text and author.
 * Closing stores the layout and column widths that the next opening reads back.
 */
#include "lists/FormTreeview.h"

#include "data/WDaten.h"
#include "lists/ListLook.h"
#include "lists/ListWindowFrame.h"
#include "platform/LineEnds.h"
#include "platform/widgets/ReadableColours.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowRelease.h"
#include "settings/WSettings.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace {

// Items are made read-only so the tree cannot be edited in place; the model takes ownership once
// they are appended.
QList<QStandardItem*> itemsFor(const QStringList& keywords)
{
    QList<QStandardItem*> items;
    items.reserve(keywords.size());
    for (const QString& keyword : keywords) {
        auto* item = new QStandardItem(keyword);
        item->setEditable(false);
        items.append(item);
    }
    return items;
}

}  // namespace

FormTreeview::FormTreeview()
{
    MinimisesItself();
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

void FormTreeview::SetData(WDaten* data, WSettings* settings)
{
    data_ = data;
    settings_ = settings;
}

void FormTreeview::OnCreate()
{
    isOpen = true;
    rootsBuilt = false;
    numberAscending = true;
    titleAscending = false;
    sortColumn = 0;
    lastSelectedItem_ = QPersistentModelIndex();
    tree_.clear();
    tv_1->setModel(&tree_);
    connect(tv_1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnTreeSelect(current); });
    worker_.SetWindow(this, progb_1);
    lv_1->SetFullRowSelect(true);
    (void)lv_1->SetColumnSortEnabled(true);  // false only when already on
    ListWindowFrame::RestorePlacement(this, settings_ ? settings_->FilePath() : WSettings::DefaultFilePath(),
                                      QString::fromLatin1(kPlacementSection));
    ApplyFonts();
    ApplyLayout();
    // Without stored widths the entry column gets a quarter and the title column three quarters,
    // e.g. 401 pixels of content give 100 and 300.
    const int width = lv_1->contentsRect().width() - 1;
    const bool storedWidths = settings_ && (settings_->TVColWidth[0] != 0 || settings_->TVColWidth[1] != 0);
    lv_1->InsertColumn(0, QStringLiteral("Eintrag"), storedWidths ? settings_->TVColWidth[0] : width / 4);
    lv_1->InsertColumn(1, QStringLiteral("Überschrift"), storedWidths ? settings_->TVColWidth[1] : width * 3 / 4);
    if (!storedWidths)
        lv_1->FitColumn(0, WListViewEx::WidestEntryNumber(), 1);
    (void)rtb_main->SetTextLimit(0);  // the default limit always applies
    // Shown before the build, so its progress is seen.
    show();
    // The roots are built after the selection connection exists, so selecting the first root
    // already lists its entries.
    BuildKeywordRoots();
    rootsBuilt = true;
}

void FormTreeview::ApplyFonts()
{
    if (!settings_)
        return;
    rtb_main->setFont(settings_->MainSchrift.toQFont());
    rtb_autor->setFont(settings_->AutorSchrift.toQFont());
    tv_1->setFont(settings_->ListviewSchrift.toQFont());
    // An empty stored colour keeps each control's default background.
    if (settings_->BackColor.isEmpty())
        return;
    for (QWidget* control : {static_cast<QWidget*>(rtb_main), static_cast<QWidget*>(rtb_autor),
                             static_cast<QWidget*>(tv_1), static_cast<QWidget*>(lv_1)})
        ReadableColours::SetBackground(control, settings_->BackColor.toQColor());
}

void FormTreeview::ApplyLayout()
{
    if (!settings_)
        return;
    const WSettings::Numbers4& stored = settings_->TreeviewUserKoord;
    // A zero in any of the four stored numbers means no usable layout, so the designer geometry is
    // kept.
    if (std::any_of(stored.begin(), stored.end(), [](qint32 value) { return value == 0; }))
        return;
    tv_1->resize(stored[0], tv_1->height());
    vsplit_1->move(stored[1], vsplit_1->y());
    lv_1->setGeometry(stored[2], lv_1->y(), stored[3], lv_1->height());
    if (auto* shares = findChild<ResizeShares*>())
        for (QWidget* control :
             {static_cast<QWidget*>(tv_1), static_cast<QWidget*>(vsplit_1), static_cast<QWidget*>(lv_1)})
            shares->rebase(control, control->geometry(), size());
}

void FormTreeview::BuildKeywordRoots()
{
    // The worker reads a copy of the keyword fields taken here, so the card index is never read
    // from two threads.
    const QList<WString> fields = data_ ? KeywordIndex::FieldsOf(data_->GetEntries()) : QList<WString>();
    // The tree is filled from index_ after Run returns, and the captured fields must outlive the
    // run.
    worker_.Run([&](ProgressSink& progress) { index_ = KeywordIndex::Build(fields, &progress); });
    tree_.clear();
    tree_.invisibleRootItem()->appendRows(itemsFor(index_.Roots()));
    if (tree_.rowCount() > 0)
        tv_1->setCurrentIndex(tree_.index(0, 0));
}

// The first element is the node itself and the last its root: node "B" under root "A" gives ["B",
// "A"], which the status bar shows as "B - A".
QStringList FormTreeview::PathOf(const QModelIndex& index) const
{
    QStringList path;
    for (QModelIndex node = index; node.isValid(); node = node.parent())
        path.append(node.data().toString());
    return path;
}

void FormTreeview::ExpandKeywordNode(const QModelIndex& index)
{
    QStandardItem* node = tree_.itemFromIndex(index);
    // A node that already has children is never recomputed, so opening it again adds no
    // duplicates; a node whose path has no further keywords is asked again each time.
    if (!node || node->hasChildren())
        return;
    const QStringList children = index_.ChildrenOf(PathOf(index));
    if (!children.isEmpty())
        node->appendRows(itemsFor(children));
}

void FormTreeview::OnTreeSelect(const QModelIndex& index)
{
    // Reselecting the same item neither refreshes the list nor resets the shown entry.
    if (!index.isValid() || QPersistentModelIndex(index) == lastSelectedItem_)
        return;
    lastSelectedItem_ = index;
    statusb->showMessage(QLatin1Char(' ') + PathOf(index).join(QStringLiteral(" - ")));
    ListEntriesForPath(index);
    tv_1->setFocus();
}

void FormTreeview::ListEntriesForPath(const QModelIndex& index)
{
    lv_1->DeleteAllItems();
    QList<QStringList> rows;
    // The index may be older than the card index: an entry that has gone shows no title.
    const WArray<SDaten> entries = data_ ? data_->GetEntries() : WArray<SDaten>();
    for (long entry : index_.EntriesOf(PathOf(index)))
        rows.append(
            {QString::number(entry + 1), entry < entries.size() ? QString(entries[entry][SDaten::Title]) : QString()});
    // With no entries the list stays empty and the text panes keep the entry shown before.
    if (rows.isEmpty())
        return;
    lv_1->AddItems(rows);
    SortEntries();
    lv_1->SelectItem(0);
    ShowSelectedEntry();
}

void FormTreeview::SortEntries()
{
    lv_1->ColumnSortNumeric = sortColumn == 0;
    (void)lv_1->SortColumn(sortColumn, sortColumn == 0 ? numberAscending : titleAscending);  // both columns exist
}

void FormTreeview::ShowSelectedEntry()
{
    const int row = lv_1->GetSelectedItem();
    if (row < 0 || !data_)
        return;
    // The first column holds the one-based number, so 1 is subtracted to fetch the entry.
    const long number = lv_1->GetItemText(row, 0).toLong();
    const SDaten entry = data_->GetEntry(number - 1);
    label_3->setText(entry[SDaten::Title].isEmpty() ? QStringLiteral("Anmerkung/Text") : QString(entry[SDaten::Title]));
    rtb_main->setPlainText(LineEnds::toWidget(entry[SDaten::Text]));
    rtb_autor->setPlainText(LineEnds::toWidget(entry[SDaten::Author]));
    // The main font is set again before the markup is rendered into the document.
    if (settings_)
        rtb_main->setFont(settings_->MainSchrift.toQFont());
    WDaten::RenderMarkup(rtb_main->document());
}

void FormTreeview::OnTreeDoubleClick(const QModelIndex& index)
{
    // The view opens the node afterwards when it has children now.
    ExpandKeywordNode(index);
}

void FormTreeview::OnTreeEnter()
{
    ExpandKeywordNode(tv_1->currentIndex());
}

void FormTreeview::OnListClick()
{
    ShowSelectedEntry();
    lv_1->setFocus();
}

void FormTreeview::OnListDoubleClick()
{
    const int row = lv_1->GetSelectedItem();
    if (row < 0)
        return;
    const qint64 number = lv_1->GetItemText(row, 0).toLongLong();
    // The one-based number from the list is posted unchanged.
    showMinimized();
    PostPrivateMessage(number);
}

void FormTreeview::OnColumnClick(int column)
{
    // Each column keeps its own direction and a click flips it, even on a column not sorted
    // before: the first click on "Eintrag" turns the initial ascending order into descending.
    sortColumn = column;
    bool& ascending = column == 0 ? numberAscending : titleAscending;
    ascending = !ascending;
    SortEntries();
}

void FormTreeview::OnEnter()
{
    // Enter opens the current tree node after its children are computed, or shows the chosen entry
    // when the list has focus and a selection.
    if (tv_1->hasFocus()) {
        const QModelIndex current = tv_1->currentIndex();
        ExpandKeywordNode(current);
        tv_1->expand(current);
    } else if (lv_1->hasFocus() && lv_1->GetSelectedItem() >= 0) {
        OnListDoubleClick();
    }
}

void FormTreeview::OnSplitterMoved(int position)
{
    if (!rootsBuilt)
        return;
    // With the tree at x 0, a 4-pixel bar moved to 200 and the list's right edge at 600, the tree
    // becomes 191 wide and the list spans 203 to 600 (width 398); both widths are clamped at 0.
    tv_1->resize(qMax(0, tv_1->x() + position - vsplit_1->width() - 5), tv_1->height());
    const int right = lv_1->geometry().right();
    const int left = position + vsplit_1->width() - 1;
    lv_1->setGeometry(left, lv_1->y(), qMax(0, right - left + 1), lv_1->height());
    // The new geometries are passed on as the base for later proportional resizing of the window.
    if (auto* shares = findChild<ResizeShares*>())
        for (QWidget* control :
             {static_cast<QWidget*>(tv_1), static_cast<QWidget*>(vsplit_1), static_cast<QWidget*>(lv_1)})
            shares->rebase(control, control->geometry(), size());
}

void FormTreeview::OnPopupItem(int id)
{
    if (id == kCollapseAll)
        tv_1->collapseAll();
    else if (id == kExpandAll)
        tv_1->expandAll();
}

bool FormTreeview::OnCloseQuery()
{
    // While the worker runs nothing is saved and true is returned at once.
    if (worker_.IsBusy())
        return true;
    isOpen = false;
    rootsBuilt = false;
    if (settings_) {
        // The four numbers are stored in the order ApplyLayout reads them back.
        settings_->TreeviewUserKoord = {tv_1->width(), vsplit_1->x(), lv_1->x(), lv_1->width()};
        settings_->TVColWidth = {lv_1->GetColumnWidth(0), lv_1->GetColumnWidth(1)};
    }
    ListWindowFrame::SavePlacement(this, settings_ ? settings_->FilePath() : WSettings::DefaultFilePath(),
                                   QString::fromLatin1(kPlacementSection));
    return false;
}

// The index and the model are dropped along with the shown texts, so a reopened window rebuilds
// everything in OnCreate.
void FormTreeview::ReleaseContents()
{
    index_ = KeywordIndex();
    lastSelectedItem_ = QPersistentModelIndex();
    tree_.clear();
    lv_1->DeleteAllItems();
    rtb_main->clear();
    rtb_autor->clear();
}
