// The entry display: the boxes, the lists, the captions, the status bar and the command states.
#include "mainwindow/Notizenhorst.h"

#include "controls/AttachmentLabel.h"
#include "controls/ElidedLabel.h"
#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "mainwindow/CommandStates.h"
#include "platform/LineEnds.h"
#include "platform/RichEdit.h"
#include "search/FormShow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

using MainCommands::MainCommand;
using MainCommands::ToolButton;

namespace {

// Fallback captions: the title caption stands in when an entry has no title, and the other two get
// a count appended when there is something to count.
const QString kTitleCaption = QStringLiteral("Anmerkung/Text");
const QString kKeywordCaption = QStringLiteral("Stichworte/Suchbegriffe");
const QString kReferenceCaption = QStringLiteral("Verweise auf andere Einträge");

// Appends the count in brackets, e.g. the keyword caption with 3 gives "Stichworte/Suchbegriffe
// (3)".
QString withCount(const QString& caption, int count)
{
    return caption + QStringLiteral(" (%1)").arg(count);
}

// The reference-list rows only follow the current entry; these commands act on them.
constexpr MainCommand kReferenceCommands[] = {MainCommand::FilterReferencesStrictly,
                                              MainCommand::FilterReferencesLoosely, MainCommand::RestoreReferences};

}  // namespace

// The captions grow with their counts; their left edges stay.
void Notizenhorst::fitCaptions()
{
    // Only the width follows the label's size hint; the height is left as it is.
    for (QLabel* label : {label_2, label_3}) {
        label->resize(label->sizeHint().width(), label->height());
        KeepPlace(label);
    }
}

// Entry numbers are 1-based, and callers subtract 1 for the index. A temporary entry wins only
// when set (non-zero) and different from the current one. With tempEntry_ 5 and current 3 the
// result is 5; with tempEntry_ 3 or 0 it is 3.
unsigned Notizenhorst::ShownEntry() const
{
    return tempEntry_ != 0 && tempEntry_ != daten_.GetCurrentEntry() ? tempEntry_ : daten_.GetCurrentEntry();
}

// The reference rows are cleared and their commands disabled first, so an entry without references
// leaves none of them behind. Moving back and forth in the history needs at least two entries.
void Notizenhorst::ShowCurrentEntry()
{
    lv_verweise->DeleteAllItems();
    for (MainCommand command : kReferenceCommands)
        SetCommand(command, false);
    tempLinkRow_ = -1;
    const unsigned count = daten_.GetEntryCount();
    const bool several = count > 1;
    SetToolButtonAndCommand(ToolButton::HistoryBack, several && daten_.CanMoveInHistory(WDaten::HistoryBack));
    SetToolButtonAndCommand(ToolButton::HistoryForward, several && daten_.CanMoveInHistory(WDaten::HistoryForward));
    if (count == 0) {
        FillEntryBoxes(SDaten());
        ShowAttachmentLink(false);
        SetToolButtonAndCommand(ToolButton::InsertEntry, false);
        label_titel->setText(kTitleCaption);
        label_2->setText(kKeywordCaption);
        label_3->setText(kReferenceCaption);
        // A data file without entries is open all the same: the caption names it.
        UpdateCaption();
    } else {
        const unsigned current = daten_.GetCurrentEntry();
        const SDaten entry = daten_.GetEntry(long(current) - 1);
        FillEntryBoxes(entry);
        UpdateCaption();
        // Insert is offered only before the last entry, e.g. entry 4 of 7 yes, entry 7 of 7 no.
        SetToolButtonAndCommand(ToolButton::InsertEntry, current < count);
        label_2->setText(lb_stichwort->count() > 0 ? withCount(kKeywordCaption, lb_stichwort->count())
                                                   : kKeywordCaption);
        label_3->setText(kReferenceCaption);
        // The reference commands are enabled again only when the entry's reference field is
        // non-empty.
        if (!entry[SDaten::References].isEmpty()) {
            FillReferenceRows(EntryDisplay::ReferenceRows(daten_, entry[SDaten::References]));
            label_3->setText(withCount(kReferenceCaption, lv_verweise->GetItemCount()));
            for (MainCommand command : kReferenceCommands)
                SetCommand(command, true);
        }
        ShowAttachmentLink(!entry[SDaten::Attachments].isEmpty());
        ShowBookmarkState(current);
    }
    // Ends any temporary display: from here on ShownEntry is the current entry again.
    tempEntry_ = 0;
    fitCaptions();
    UpdateStatusBar();
    // Runs after the boxes are filled, because the bold formats are merged into the text just set.
    HighlightKeywords();
}

// Shows another entry without making it current. The reference list is not refilled, so its rows
// and their count stay those of the current entry. Both captions get a count here, even "(0)". The
// number is 1-based and not range-checked.
void Notizenhorst::ShowEntryTemporarily(unsigned entryNumber)
{
    tempEntry_ = entryNumber;
    const SDaten entry = daten_.GetEntry(long(entryNumber) - 1);
    FillEntryBoxes(entry);
    ShowAttachmentLink(!entry[SDaten::Attachments].isEmpty());
    ShowBookmarkState(entryNumber);
    SetToolButtonAndCommand(ToolButton::InsertEntry, entryNumber < daten_.GetEntryCount());
    label_3->setText(withCount(kReferenceCaption, lv_verweise->GetItemCount()));
    label_2->setText(withCount(kKeywordCaption, lb_stichwort->count()));
    fitCaptions();
    UpdateStatusBar();
    HighlightKeywords();
}

void Notizenhorst::FillEntryBoxes(const SDaten& entry)
{
    // Line ends are converted for the widget. Only the main text box gets the markup rendering.
    rtb_main->SetText(LineEnds::toWidget(entry[SDaten::Text]));
    FillKeywordList(entry[SDaten::Keywords]);
    rtb_autor->SetText(LineEnds::toWidget(entry[SDaten::Author]));
    rtb_vermerk->SetText(LineEnds::toWidget(entry[SDaten::Remark]));
    RenderText(rtb_main);
    label_titel->setText(entry[SDaten::Title].isEmpty() ? kTitleCaption : QString(entry[SDaten::Title]));
}

// When the box has the keyboard, focus moves to the title label before the document gets the
// configured font and its markup rendered.
void Notizenhorst::RenderText(ExtendedRTB* box)
{
    if (box->hasFocus())
        label_titel->setFocus();
    box->document()->setDefaultFont(settings_.MainSchrift.toQFont());
    WDaten::RenderMarkup(box->document());
}

// Does nothing while emphasis is off. Formats are only merged in, never removed here. Each search
// continues after the end of the last match, so overlapping matches are skipped: "aa" in "aaa" is
// found once, at 0. The keywords come from the list box, not from the stored field.
void Notizenhorst::HighlightKeywords()
{
    if (!settings_.EmphStich)
        return;
    RichEdit edit(*rtb_main->document());
    const int flags = settings_.EmphWholeWord ? RichEdit::WholeWord : 0;
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(settings_.ShowFindColor.toQColor());
    for (const WString& keyword : EntryDisplay::Keywords(KeywordListToField())) {
        for (qsizetype at = edit.find(keyword, 0, -1, flags); at >= 0;
             at = edit.find(keyword, at + keyword.size(), -1, flags)) {
            edit.select(at, at + keyword.size());
            edit.mergeCharFormat(format);
        }
    }
}

// Sorting stays off while rows are added, so the field's order is kept unless ListSort is 1.
void Notizenhorst::FillKeywordList(const WString& keywords)
{
    lb_stichwort->clear();
    lb_stichwort->setSortingEnabled(false);
    for (const WString& keyword : EntryDisplay::Keywords(keywords))
        lb_stichwort->addItem(keyword);
    if (settings_.ListSort == 1)
        lb_stichwort->sortItems();
}

// Rebuilds the keyword field from the rows in their displayed order.
WString Notizenhorst::KeywordListToField() const
{
    WArray<WString> keywords;
    for (int row = 0; row < lb_stichwort->count(); ++row)
        keywords.append(lb_stichwort->item(row)->text());
    return EntryDisplay::KeywordField(keywords);
}

// Re-reads the shown entry's stored field, so switching sorting off brings back the original
// order. Fewer than two rows need no reordering.
void Notizenhorst::ApplyKeywordSort()
{
    if (lb_stichwort->count() > 1)
        FillKeywordList(daten_.GetEntry(long(ShownEntry()) - 1)[SDaten::Keywords]);
}

// Each row gets two cells, number and title, and is then sorted by the remembered column.
void Notizenhorst::FillReferenceRows(const WArray<EntryDisplay::ReferenceRow>& rows)
{
    lv_verweise->DeleteAllItems();
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const EntryDisplay::ReferenceRow& row : rows)
        cells.append({QString::number(row.number), row.title});
    lv_verweise->AddItems(cells);
    SortReferenceList();
}

void Notizenhorst::SortReferenceList()
{
    // Column 0 sorts numerically. A remembered column above 1 only resets the numeric flag and
    // sorts nothing.
    lv_verweise->ColumnSortNumeric = linkSortColumn_ == 0;
    if (linkSortColumn_ <= 1)
        lv_verweise->SortColumn(int(linkSortColumn_), linkSortFlags_[linkSortColumn_]);
}

// Each column keeps its own direction flag, and every click on column 0 or 1 flips it. Another
// column is remembered but not sorted.
void Notizenhorst::OnLinkColumnClick(int column)
{
    lv_verweise->ColumnSortNumeric = column == 0;
    linkSortColumn_ = unsigned(column);
    if (column == 0 || column == 1) {
        linkSortFlags_[column] = !linkSortFlags_[column];
        lv_verweise->SortColumn(column, linkSortFlags_[column]);
    }
}

// The texts describe the shown entry, which may be a temporary one. The panes are laid out again
// when their number changes, and the loop stops at the shorter of the two arrays.
void Notizenhorst::UpdateStatusBar()
{
    const unsigned shown = ShownEntry();
    const WArray<QString> texts = EntryDisplay::StatusTexts(
        daten_.GetCurrentEntry(), daten_.GetEntryCount(), shown, bookmarks_.HasBookmark(shown), settings_.dataChanged,
        settings_.Zeitstempel, daten_.GetEntry(long(shown) - 1)[SDaten::TimeStamps]);
    if (statusPanes_.size() != texts.size())
        LayoutStatusPanes();
    for (qsizetype pane = 0; pane < texts.size() && pane < statusPanes_.size(); ++pane)
        statusPanes_[pane]->setText(texts[pane]);
    // A number grown by a digit widens its pane.
    LayoutStatusPanes();
    // Saving needs both unsaved changes and at least one entry.
    const bool canSave = settings_.dataChanged && daten_.GetEntryCount() > 0;
    SetToolButtonAndCommand(ToolButton::Save, canSave);
}

void Notizenhorst::ShowBackupState()
{
    // Only the panes: a copy may end while a job's worker has the card index.
    if (!statusPanes_.isEmpty())
        LayoutStatusPanes();
}

// Keeps one warning for each kind and refreshes only the panes.
void Notizenhorst::SetBackupWarning(BackupWarnings::Kind kind, const QString& warning)
{
    backupWarnings_.Set(kind, warning);
    ShowBackupState();
}

// CommandStates::Compute turns the collected state into enablings for buttons and commands. The
// fixed enablings below are set afterwards, so they override whatever was computed for the same
// commands.
void Notizenhorst::UpdateCommandStates()
{
    CommandStates states;
    states.entryCount = daten_.GetEntryCount();
    states.modified = settings_.dataChanged;
    states.hasBookmarks = bookmarks_.GetBookmarkCount() > 0;
    states.canGoBack = daten_.CanMoveInHistory(WDaten::HistoryBack);
    states.canGoForward = daten_.CanMoveInHistory(WDaten::HistoryForward);
    states.hasReferences = lv_verweise->GetItemCount() > 0;
    states.hasResultWindow = children_.ResultWindow().isOpen;
    const CommandStates::Enabling enabling = states.Compute();
    for (auto it = enabling.buttons.begin(); it != enabling.buttons.end(); ++it)
        SetToolButton(it.key(), it.value());
    for (auto it = enabling.commands.begin(); it != enabling.commands.end(); ++it)
        SetCommand(it.key(), it.value());
    for (QToolButton* button : {pictbttn_first, pictbttn_back, pictbttn_next, pictbttn_last})
        button->setEnabled(states.PagingEnabled());
    // The commands that need no entry.
    for (MainCommand command :
         {MainCommand::NewCardIndex, MainCommand::PrinterSetup, MainCommand::Import, MainCommand::Quit,
          MainCommand::RestoreLayout, MainCommand::SwitchFile, MainCommand::CombineFiles, MainCommand::Preferences,
          MainCommand::HelpFile, MainCommand::ContactInfo, MainCommand::CreateShortcuts})
        SetCommand(command, true);
    // These three tool buttons are always enabled, whatever the data.
    for (ToolButton button : {ToolButton::HelpFile, ToolButton::ContactInfo, ToolButton::CreateShortcuts})
        SetToolButton(button, true);
}

void Notizenhorst::UpdateCaption()
{
    // The window title uses the shown entry's title, so a temporary entry shows its own.
    const SDaten entry = daten_.GetEntry(long(ShownEntry()) - 1);
    setWindowTitle(EntryDisplay::Caption(settings_.Datenpfad, entry[SDaten::Title], settings_.ShowUeberschrift,
                                         settings_.Showpath));
    NoteSideFilesWithoutRoom();
}

void Notizenhorst::EnableCopy(bool enabled)
{
    SetToolButtonAndCommand(ToolButton::Copy, enabled);
}

void Notizenhorst::ShowAttachmentLink(bool on)
{
    AttachmentLabel::Show(label_link, on);
}

void Notizenhorst::ShowBookmarkState(unsigned entry)
{
    const bool marked = bookmarks_.HasBookmark(entry);
    // The menu item or the tool button may be absent, and each is handled only when present. Both
    // are made checkable before their check mark is set.
    if (QAction* item = CommandAction(MainCommands::Id(MainCommand::ToggleBookmark))) {
        item->setCheckable(true);
        item->setChecked(marked);
    }
    if (QAction* button = ToolButtonAction(MainCommands::ToolButtonId(ToolButton::ToggleBookmark))) {
        button->setCheckable(true);
        button->setChecked(marked);
    }
}

void Notizenhorst::ToggleKeywordHighlight()
{
    settings_.EmphStich = !settings_.EmphStich;
    checkbox_1->setChecked(settings_.EmphStich);
    // Turning emphasis on only adds formats. Turning it off redraws whichever entry is shown,
    // because the merged formats stay until the text is set again. The redraw of the current entry
    // also clears the temporary one.
    if (settings_.EmphStich)
        HighlightKeywords();
    else if (tempEntry_ != 0)
        ShowEntryTemporarily(tempEntry_);
    else
        ShowCurrentEntry();
}

void Notizenhorst::OnTextSelectionChanged(ExtendedRTB* box)
{
    EnableCopy(box->textCursor().hasSelection());
}

void Notizenhorst::OnKeywordSelect()
{
    EnableCopy(lb_stichwort->currentRow() >= 0);
    FilterLinksBySelectedKeywords();
}

// Without a selected keyword the list stays as it is. The filter reads the current entry's
// references, not a temporary one's. A row stays only if its entry has every selected keyword;
// with "a" and "b" selected, an entry keyed "a,c" drops out.
void Notizenhorst::FilterLinksBySelectedKeywords()
{
    WArray<WString> wanted;
    for (const QListWidgetItem* item : lb_stichwort->selectedItems())
        wanted.append(item->text());
    if (wanted.isEmpty())
        return;
    const WString references = daten_.GetEntry(long(daten_.GetCurrentEntry()) - 1)[SDaten::References];
    if (references.isEmpty())
        return;
    WArray<EntryDisplay::ReferenceRow> rows;
    for (const EntryDisplay::ReferenceRow& row : EntryDisplay::ReferenceRows(daten_, references))
        if (EntryDisplay::HasAllKeywords(daten_.GetEntry(long(row.number) - 1)[SDaten::Keywords], wanted))
            rows.append(row);
    FillReferenceRows(rows);
}

void Notizenhorst::CopySelectedKeywords()
{
    // The selected keywords are copied in list order, one per line with CRLF.
    QStringList lines;
    for (int row = 0; row < lb_stichwort->count(); ++row)
        if (lb_stichwort->item(row)->isSelected())
            lines.append(lb_stichwort->item(row)->text());
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void Notizenhorst::CopyFromBox(ExtendedRTB* box)
{
    // Without a selection the whole plain text is taken. Line ends are converted back from the
    // widget's form.
    const QTextCursor cursor = box->textCursor();
    const QString text =
        cursor.hasSelection() ? RichEdit::selectedPlainText(cursor) : RichEdit::plainText(*box->document());
    QApplication::clipboard()->setText(LineEnds::fromWidget(text));
}

void Notizenhorst::CopyCommand()
{
    // The box or list with the keyboard decides what is copied. When none of the four has focus,
    // nothing is copied.
    if (rtb_main->hasFocus())
        rtb_main->copy();
    else if (rtb_autor->hasFocus())
        rtb_autor->copy();
    else if (lb_stichwort->hasFocus())
        CopySelectedKeywords();
    else if (rtb_vermerk->hasFocus())
        rtb_vermerk->copy();
}
