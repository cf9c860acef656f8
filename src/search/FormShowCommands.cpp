// The result window: the selected entry, the commands of its menus, keys and buttons, the split
// bars and the saved results.
#include "search/FormShow.h"

#include "controls/AttachmentLabel.h"
#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "platform/AtomicFile.h"
#include "platform/LineEnds.h"
#include "platform/RichEdit.h"
#include "platform/TextRules.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ResizeShares.h"
#include "search/EntrySearch.h"
#include "search/SavedResults.h"
#include "services/CardIndexFiles.h"
#include "settings/WSettings.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace {

// Caption of the text box when the entry has no title; ClearEntryBoxes puts it back as well.
const QString kTextCaption = QStringLiteral("Anmerkung/Text");
// A text of at most this many characters is not worth a window of its own.
constexpr qsizetype kShortText = 5;

}  // namespace

// ---- the selected entry ---------------------------------------------------------------------

void FormShow::ShowSelectedEntry()
{
    // The next and previous tab items are set before the empty-list check, so they are right even
    // when the selected tab has no rows. They are on only with more than one tab record.
    const bool severalTabs = tabs_.records.size() > 1;
    MenuAction(kNextTab)->setEnabled(severalTabs);
    MenuAction(kPreviousTab)->setEnabled(severalTabs);
    // With no rows the four boxes are emptied, the first two menus are turned off and the
    // attachment label opens nothing.
    if (lv_eintrag->GetItemCount() == 0) {
        ClearEntryBoxes();
        EnableMenus(false);
        SetAttachmentLink(false);
        return;
    }
    EnableMenus(true);
    const int row = lv_eintrag->GetSelectedItem();
    // No selection gives 0, which then goes through the same validity test as a number that no
    // longer names an entry.
    const long number = row < 0 ? 0 : RowNumber(row);
    // Without a selected entry the boxes keep what they show, but the label opens nothing.
    if (!EntryNumberValid(number)) {
        SetAttachmentLink(false);
        return;
    }
    // List numbers are 1-based, so entry n is element n - 1 of the card index.
    const SDaten& entry = data_->GetEntries().at(number - 1);
    // Full view is on only for a text longer than kShortText. A 6-character text enables it; a
    // 5-character text does not.
    MenuAction(kFullView)->setEnabled(entry[SDaten::Text].size() > kShortText);
    label_2->setText(entry[SDaten::Title].isEmpty() ? kTextCaption : QString(entry[SDaten::Title]));
    rtb_main->SetText(LineEnds::toWidget(entry[SDaten::Text]));
    rtb_autor->SetText(LineEnds::toWidget(entry[SDaten::Author]));
    rtb_vermerk->SetText(LineEnds::toWidget(entry[SDaten::Remark]));
    rtb_stichwort->SetText(LineEnds::toWidget(entry[SDaten::Keywords]));
    if (rtb_main->hasFocus())
        lv_eintrag->setFocus();
    // The order is default font, then rendered markup, then term highlighting, so the highlight
    // formats are merged onto the finished text.
    if (settings_)
        rtb_main->document()->setDefaultFont(settings_->MainSchrift.toQFont());
    WDaten::RenderMarkup(rtb_main->document());
    // The label is on only when the attachments field is not empty. SetAttachmentLink also records
    // this in hasAttachments_.
    SetAttachmentLink(!entry[SDaten::Attachments].isEmpty());
    HighlightTerms();
}

// Uses the same rule as the full view item in ShowSelectedEntry, for the main box's popup. It is
// false without a valid selected entry.
bool FormShow::SelectedTextIsLong() const
{
    const int row = lv_eintrag->GetSelectedItem();
    const long number = row < 0 ? 0 : RowNumber(row);
    return EntryNumberValid(number) && data_->GetEntries().at(number - 1)[SDaten::Text].size() > kShortText;
}

void FormShow::ClearEntryBoxes()
{
    for (ExtendedRTB* box : {rtb_main, rtb_autor, rtb_vermerk, rtb_stichwort})
        box->clear();
    label_2->setText(kTextCaption);
}

void FormShow::EnableMenus(bool on)
{
    // Only the first two top-level menus are switched. The bound keeps a bar with fewer actions
    // from being indexed past its end.
    const QList<QAction*> menus = menu_->actions();
    for (int i = 0; i < 2 && i < menus.size(); ++i)
        menus[i]->setEnabled(on);
}

void FormShow::SetAttachmentLink(bool on)
{
    // hasAttachments_ always mirrors what the label was last told.
    AttachmentLabel::Show(label_link, on);
    hasAttachments_ = on;
}

void FormShow::HighlightTerms()
{
    // Marks are added only while checkbox_1 is ticked; otherwise the boxes show the text as
    // rendered.
    if (!checkbox_1->isChecked())
        return;
    // Maps a field code to the boxes to mark. The first term also marks the main text for codes 0,
    // 3 and 4; the second term does not. For example, shownField1_ = 3 marks author and main,
    // while shownField2_ = 3 marks only author. Codes 6 and 7 mark all four boxes. Any other code,
    // such as the default -1 of shownField2_, marks nothing.
    const auto boxesFor = [this](qint32 code, bool first) -> QList<ExtendedRTB*> {
        switch (code) {
        case 0: return first ? QList<ExtendedRTB*>{rtb_stichwort, rtb_main} : QList<ExtendedRTB*>{rtb_stichwort};
        case 1: return {rtb_main};
        case 3: return first ? QList<ExtendedRTB*>{rtb_autor, rtb_main} : QList<ExtendedRTB*>{rtb_autor};
        case 4: return first ? QList<ExtendedRTB*>{rtb_vermerk, rtb_main} : QList<ExtendedRTB*>{rtb_vermerk};
        case 6:
        case 7: return {rtb_vermerk, rtb_autor, rtb_stichwort, rtb_main};
        default: return {};
        }
    };
    // The first term uses search_'s match-case and whole-word settings numbered 1, the second
    // those numbered 2.
    for (ExtendedRTB* box : boxesFor(shownField1_, true))
        MarkTerms(box, shownTerm1_, search_.matchCase1, search_.wholeWord1);
    for (ExtendedRTB* box : boxesFor(shownField2_, false))
        MarkTerms(box, shownTerm2_, search_.matchCase2, search_.wholeWord2);
}

// Each term from SplitTerms is searched from the start of the document. Every hit gets bold and
// highlightColour_ merged into its existing format, so other formatting stays.
void FormShow::MarkTerms(ExtendedRTB* box, const WString& terms, bool matchCase, bool wholeWord)
{
    RichEdit edit(*box->document());
    const int flags = (matchCase ? RichEdit::MatchCase : 0) | (wholeWord ? RichEdit::WholeWord : 0);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(highlightColour_);
    for (const WString& term : EntrySearch::SplitTerms(terms)) {
        // The next search starts right after the previous hit, so overlapping hits are not found.
        // For example, "aa" in "aaaa" is marked at 0–2 and 2–4 only.
        for (qsizetype at = edit.find(term, 0, -1, flags); at >= 0; at = edit.find(term, at + term.size(), -1, flags)) {
            edit.select(at, at + term.size());
            edit.mergeCharFormat(format);
        }
    }
    edit.select(-1, -1);
}

// ---- commands -------------------------------------------------------------------------------

void FormShow::OnMenuCommand(int id)
{
    // Ids not listed here are ignored.
    switch (id) {
    case kPrint: PrintListedEntries(); break;
    case kExport: ExportListedEntries(); break;
    case kExportText: ExportListedText(); break;
    case kSave: (void)SaveResults(); break;  // a failure was told to the user
    case kRemember: ToggleRememberSearch(); break;
    case kCopyText: CopyBox(rtb_main, false); break;
    case kCopyAuthor: CopyBox(rtb_autor, false); break;
    case kCopyRemark: CopyBox(rtb_vermerk, false); break;
    case kBookmarkSelected: BookmarkSelected(); break;
    case kBookmarkAll: BookmarkAll(); break;
    case kEdit: OpenEntry(true); break;
    case kRemoveRow: RemoveSelectedRow(); break;
    case kDuplicateTab: DuplicateTab(); break;
    case kFullView: ShowInFullView(); break;
    case kLiteratureList: ShowLiteratureList(); break;
    case kNextTab: SwitchTab(true); break;
    case kPreviousTab: SwitchTab(false); break;
    case kCloseTab: CloseCurrentTab(); break;
    case kMinimise: MinimiseRequest(); break;
    case kRestoreLayout: RestoreLayout(); break;
    default: break;
    }
}

void FormShow::OnPopupCommand(Popup popup, int id)
{
    // The list popup carries only the two bookmark commands; any other id from it does nothing.
    if (popup == Popup::List) {
        if (id == kListBookmarkSelected)
            BookmarkSelected();
        else if (id == kListBookmarkAll)
            BookmarkAll();
        return;
    }
    if (id == kPopupCopy) {
        // Any popup other than Main or Author copies from the remark box. With selectionOnly true,
        // nothing is copied without a selection.
        CopyBox(popup == Popup::Main ? rtb_main : popup == Popup::Author ? rtb_autor : rtb_vermerk, true);
        return;
    }
    if (id == kPopupEdit)
        OpenEntry(true);
    else if (id == kPopupBookmark)
        BookmarkSelected();
    else if (id == kPopupFullView)
        ShowInFullView();
}

// Runs before the menu opens. Bookmarking all needs rows; bookmarking the selection also needs a
// selected row.
void FormShow::OnInitMenu()
{
    const bool rows = lv_eintrag->GetItemCount() > 0;
    MenuAction(kBookmarkAll)->setEnabled(rows);
    MenuAction(kBookmarkSelected)->setEnabled(rows && lv_eintrag->GetSelectedItem() >= 0);
}

void FormShow::OnInitPopup(Popup popup)
{
    const bool rows = lv_eintrag->GetItemCount() > 0;
    switch (popup) {
    case Popup::Main:
        // Copy is on only with a selection in that box; full view follows SelectedTextIsLong.
        PopupAction(popup, kPopupCopy)->setEnabled(rtb_main->textCursor().hasSelection());
        PopupAction(popup, kPopupFullView)->setEnabled(SelectedTextIsLong());
        break;
    case Popup::Author: PopupAction(popup, kPopupCopy)->setEnabled(rtb_autor->textCursor().hasSelection()); break;
    case Popup::Remark: PopupAction(popup, kPopupCopy)->setEnabled(rtb_vermerk->textCursor().hasSelection()); break;
    case Popup::List:
        PopupAction(popup, kListBookmarkSelected)->setEnabled(rows && lv_eintrag->GetSelectedItem() >= 0);
        PopupAction(popup, kListBookmarkAll)->setEnabled(rows);
        break;
    }
}

// With a selection only the selected text is copied. Without one the menu commands copy the whole
// box, while the popup (selectionOnly) copies nothing.
void FormShow::CopyBox(ExtendedRTB* box, bool selectionOnly)
{
    const bool selected = box->textCursor().hasSelection();
    if (selectionOnly && !selected)
        return;
    QGuiApplication::clipboard()->setText(selected ? box->GetSelText() : box->GetText());
}

// Hands the entry to the owner by posting its number; a nonzero value needs no flags. editRequest
// tells the owner whether to edit or only show it. The window is minimised before the post.
void FormShow::OpenEntry(bool edit)
{
    const int row = lv_eintrag->GetSelectedItem();
    if (row < 0)
        return;
    const long number = RowNumber(row);
    // Only a number of the card index goes to the owner.
    if (!EntryNumberValid(number))
        return;
    editRequest = edit;
    showMinimized();
    PostPrivateMessage(number);
}

void FormShow::BookmarkSelected()
{
    const int row = lv_eintrag->GetSelectedItem();
    // A single row goes through the same validity filter as a whole list.
    if (row >= 0)
        RequestBookmarks({RowNumber(row)});
}

void FormShow::BookmarkAll()
{
    RequestBookmarks(ListedEntries());
}

// Numbers that name no entry are dropped. If none remain, nothing is set or posted. Otherwise the
// flags and bookmarkNumbers are set before 0 is posted, so the owner finds them when it reads the
// flags. For example, of {3, 12, 7}, where only 3 and 7 name entries, bookmarkNumbers becomes {3,
// 7}.
void FormShow::RequestBookmarks(const WArray<long>& numbers)
{
    WArray<long> valid;
    std::copy_if(numbers.begin(), numbers.end(), std::back_inserter(valid),
                 [this](long number) { return EntryNumberValid(number); });
    if (valid.isEmpty())
        return;
    bookmarkRequest = true;
    requestPending = true;
    bookmarkNumbers = valid;
    PostPrivateMessage(0);
}

// A flag request without an edit: 0 is posted, so the owner reads requestPending and editRequest.
void FormShow::MinimiseRequest()
{
    editRequest = false;
    requestPending = true;
    showMinimized();
    PostPrivateMessage(0);
}

// Removes the row from the list only; the card index keeps the entry. The change stays in the list
// until the tab is next stored, for example by SaveResults.
void FormShow::RemoveSelectedRow()
{
    const int row = lv_eintrag->GetSelectedItem();
    if (row < 0)
        return;
    (void)lv_eintrag->DeleteItem(row);  // the row exists
    const int rows = lv_eintrag->GetItemCount();
    if (rows > 0) {
        (void)lv_eintrag->SelectItem(std::min(row, rows - 1));  // the row exists
        lv_eintrag->setFocus();
    }
    resultsChanged_ = true;
    SetStatusText(EntrySearch::CountText(rows));
    ShowSelectedEntry();
}

// Does nothing without settings. The item is made checkable on each toggle, and its check mark
// follows the setting.
void FormShow::ToggleRememberSearch()
{
    if (!settings_)
        return;
    settings_->RememberSearch = !settings_->RememberSearch;
    MenuAction(kRemember)->setCheckable(true);
    MenuAction(kRemember)->setChecked(settings_->RememberSearch);
}

// ---- filters --------------------------------------------------------------------------------

void FormShow::FilterByKeywords(const WString& keywords, bool andLinked, bool newTab)
{
    // The source rows are read before AddSearchTab runs, so the filter works on the rows of the
    // tab it was started from.
    filterSource_ = ListedEntries();
    if (newTab)
        AddSearchTab();
    // Keywords are chosen at commas. One matches when findFoldingAZ finds it anywhere in the
    // entry's keywords field. With chosen {"Ethik", "Recht"} and the field "Recht; Staat", OR
    // passes and AND fails. If chosen is empty, AND passes every entry and OR passes none.
    const WArray<WString> chosen = keywords.Split(u",");
    results_.clear();
    // Listed numbers that name no entry are skipped, so they never reach results_.
    for (long number : std::as_const(filterSource_)) {
        if (!EntryNumberValid(number))
            continue;
        const WString& field = data_->GetEntries().at(number - 1)[SDaten::Keywords];
        const auto found = [&field](const WString& keyword) { return TextRules::findFoldingAZ(field, keyword) >= 0; };
        const bool passes = andLinked ? std::all_of(chosen.begin(), chosen.end(), found)
                                      : std::any_of(chosen.begin(), chosen.end(), found);
        if (passes)
            results_.append(qint32(number));
    }
    ShowFilterResults(EntrySearch::StatusText(results_.size(), andLinked), newTab);
}

// Unlike the keyword filter, the whole author field must equal one of the chosen authors under
// equalsFoldingAZ; a part of it is not enough.
void FormShow::FilterByAuthors(const WArray<WString>& authors, bool newTab)
{
    filterSource_ = ListedEntries();
    if (newTab)
        AddSearchTab();
    results_.clear();
    for (long number : std::as_const(filterSource_)) {
        if (!EntryNumberValid(number))
            continue;
        const WString& author = data_->GetEntries().at(number - 1)[SDaten::Author];
        if (std::any_of(authors.begin(), authors.end(),
                        [&author](const WString& chosen) { return TextRules::equalsFoldingAZ(author, chosen); }))
            results_.append(qint32(number));
    }
    ShowFilterResults(EntrySearch::CountText(results_.size()), newTab);
}

void FormShow::ShowFilterResults(const QString& status, bool newTab)
{
    // Status first, then the list, the first row and its fields. The results count as changed, so
    // closing offers to save them.
    SetStatusText(status);
    FillList();
    SelectFirstRow();
    ShowSelectedEntry();
    resultsChanged_ = true;
    // A filter in the same tab lives in the list until the tab is next stored.
    if (newTab)
        StoreListInTab(selectedTab_);
}

// ---- saved results --------------------------------------------------------------------------

bool FormShow::SaveResults()
{
    // The selected tab's list is stored first, so the bytes written include its filters and
    // removed rows.
    StoreListInTab(selectedTab_);
    const QString caption = QStringLiteral("Suchergebnisse speichern");
    const QString path = SavedResults::PathFor(DataFilePath());
    // An empty path means the card index has no file name yet, and nothing is written.
    if (path.isEmpty()) {
        MessageBox::warning(this, caption,
                            QStringLiteral("Die Suchergebnisse können erst gespeichert werden, wenn der "
                                           "Datensatz unter einem Dateinamen gespeichert ist."));
        return false;
    }
    // A data file named like its results file (".nhs"), reached from that name by a link, or a
    // card index that took the name. Earlier results begin with a bare count, as only the oldest
    // card indexes do: they are replaced.
    // The copy's record naming the data file comes first where only it keeps the file this one's.
    const CardIndexFiles files(DataFilePath());
    // The path check comes first; the role's readiness is asked only when it passes. The first
    // non-empty refusal is shown and nothing is written.
    QString refusal = files.RefusalFor(path, CardIndexFiles::Writer::SavedResults);
    if (refusal.isEmpty())
        refusal = files.ReadyToWrite(CardIndexFiles::Role::SavedResults);
    if (!refusal.isEmpty()) {
        MessageBox::warning(this, caption,
                            QStringLiteral("Die Suchergebnisse konnten nicht gespeichert werden. ") + refusal);
        return false;
    }
    QString error;
    // All tab records are written in one AtomicFile::write. On failure resultsChanged_ stays set,
    // so the close still asks about the results.
    if (!AtomicFile::write(path, SavedResults::Bytes(tabs_.records), &error)) {
        MessageBox::warning(
            this, caption,
            QStringLiteral("Die Suchergebnisse konnten nicht gespeichert werden:\n%1\n\n%2").arg(path, error));
        return false;
    }
    // Only a completed write clears the changed flag.
    resultsChanged_ = false;
    return true;
}

bool FormShow::LoadSavedResults()
{
    const QString path = SavedResults::PathFor(DataFilePath());
    QByteArray bytes;
    // Another card index's saved results beside this one name its entries, not these.
    if (path.isEmpty() || !QFileInfo(path).isFile()
        || !CardIndexFiles(DataFilePath())
                .RefusalOf(CardIndexFiles::Role::SavedResults, CardIndexFiles::Use::Read)
                .isEmpty()
        || !AtomicFile::read(path, bytes)) {
        MessageBox::information(this, QStringLiteral("Keine Datei gefunden"),
                                QStringLiteral("Es wurde keine gespeicherte Datei mit Suchergebnissen gefunden!"));
        return false;
    }
    // Only after a successful read are mode, loadingTabs_ and the tab records replaced.
    mode = kSavedResults;
    loadingTabs_ = true;
    tabs_.records = SavedResults::Parse(bytes, data_ ? data_->GetEntryCount() : 0);
    return true;
}

// ---- layout ---------------------------------------------------------------------------------

namespace {

// Sets the control's geometry and, when the client has a ResizeShares, rebases it on the new
// geometry against the current client size.
void Place(ResizeShares* shares, QWidget* control, const QRect& geometry, QSize clientSize)
{
    control->setGeometry(geometry);
    if (shares)
        shares->rebase(control, geometry, clientSize);
}

}  // namespace

// Moves the progress bar into the status bar once, then stretches it over the bar's full width 2
// pixels from its top on each resize.
void FormShow::OnResize()
{
    if (QStatusBar* bar = StatusBar()) {
        if (progb_1->parentWidget() != bar)
            progb_1->setParent(bar);
        progb_1->setGeometry(0, 2, bar->width(), progb_1->height());
    }
}

// Ignored until layoutReady_ is set. For example, with the list at x 8, position 300 and a 6-wide
// splitter, the list becomes 300 wide and the main box starts at 304. The caption follows the main
// box 1 pixel narrower. The splitter is re-placed at its own geometry only so the shares learn it.
void FormShow::OnVerticalSplit(int position)
{
    if (!layoutReady_)
        return;
    ResizeShares* shares = client->findChild<ResizeShares*>();
    const QSize size = client->size();
    QRect list = lv_eintrag->geometry();
    list.setWidth(std::max(1, position + list.left() - 8));
    Place(shares, lv_eintrag, list, size);
    QRect main = rtb_main->geometry();
    main.setLeft(position + vsplit_1->width() - 2);
    Place(shares, rtb_main, main, size);
    Place(shares, label_2, QRect(main.left(), label_2->y(), std::max(1, main.width() - 1), label_2->height()), size);
    Place(shares, vsplit_1, vsplit_1->geometry(), size);
}

void FormShow::OnHorizontalSplit(int position)
{
    if (!layoutReady_)
        return;
    ResizeShares* shares = client->findChild<ResizeShares*>();
    const QSize size = client->size();
    // d is how far the author box's top moves up. The author and remark boxes move up by d and
    // grow by f; the keyword box moves up by e and grows by e. With the author box at y 400,
    // position 380 and a 5-high splitter: d = 15, e = 10 and f = 5. The author box's bottom then
    // rises 10, exactly as far as the keyword box's top, and the upper boxes lose 15. A negative d
    // moves everything the other way.
    const int d = rtb_autor->y() - position - hsplit_1->height();
    const int e = 2 * d / 3;
    const int f = d - e;
    for (QWidget* box : {static_cast<QWidget*>(rtb_autor), static_cast<QWidget*>(rtb_vermerk)})
        Place(shares, box, box->geometry().translated(0, -d).adjusted(0, 0, 0, f), size);
    for (QWidget* label : {static_cast<QWidget*>(label_3), static_cast<QWidget*>(label_4)})
        Place(shares, label, label->geometry().translated(0, -d), size);
    Place(shares, rtb_stichwort, rtb_stichwort->geometry().translated(0, -e).adjusted(0, 0, 0, e), size);
    Place(shares, label_5, label_5->geometry().translated(0, -e), size);
    for (QWidget* upper :
         {static_cast<QWidget*>(rtb_main), static_cast<QWidget*>(lv_eintrag), static_cast<QWidget*>(vsplit_1)})
        Place(shares, upper, upper->geometry().adjusted(0, 0, 0, -d), size);
    Place(shares, hsplit_1, hsplit_1->geometry(), size);
}

// Stores two column widths and two groups of four numbers, in the order ApplyStoredLayout unpacks
// them.
void FormShow::StoreLayout()
{
    if (!settings_)
        return;
    settings_->SearchColWidth = {lv_eintrag->GetColumnWidth(0), lv_eintrag->GetColumnWidth(1)};
    settings_->ShowUserKoord = {lv_eintrag->width(), vsplit_1->x(), rtb_main->x(), rtb_main->width()};
    settings_->ShowUserH1Koord = {rtb_main->height(), hsplit_1->y(), rtb_stichwort->y(), rtb_stichwort->height()};
}

void FormShow::ApplyStoredLayout()
{
    if (!settings_)
        return;
    ResizeShares* shares = client->findChild<ResizeShares*>();
    const QSize size = client->size();
    // A group is applied only when none of its four numbers is 0, so a group never stored leaves
    // the designed layout.
    const auto allSet = [](const WSettings::Numbers4& n) {
        return std::all_of(n.begin(), n.end(), [](int v) { return v != 0; });
    };
    if (allSet(settings_->ShowUserKoord)) {
        // List width, splitter x, main box left and main box width, in StoreLayout's order.
        const auto [w, v, l, t] = settings_->ShowUserKoord;
        Place(shares, lv_eintrag, QRect(lv_eintrag->x(), lv_eintrag->y(), w, lv_eintrag->height()), size);
        Place(shares, vsplit_1, QRect(v, vsplit_1->y(), vsplit_1->width(), vsplit_1->height()), size);
        Place(shares, rtb_main, QRect(l, rtb_main->y(), t, rtb_main->height()), size);
        Place(shares, label_2, QRect(l, label_2->y(), std::max(1, t - 1), label_2->height()), size);
    }
    if (allSet(settings_->ShowUserH1Koord)) {
        // Upper height, splitter y, keyword box top and keyword box height. The author and remark
        // boxes start just below the splitter and end 20 above the keyword box, at least 1 high.
        // Labels sit 14 above their boxes. With s = 300, a 5-high splitter and k = 500: top = 305,
        // the boxes are 175 high, labels 3 and 4 sit at 291 and label 5 at 486.
        const auto [h, s, k, kh] = settings_->ShowUserH1Koord;
        for (QWidget* upper :
             {static_cast<QWidget*>(lv_eintrag), static_cast<QWidget*>(rtb_main), static_cast<QWidget*>(vsplit_1)})
            Place(shares, upper, QRect(upper->x(), upper->y(), upper->width(), h), size);
        Place(shares, hsplit_1, QRect(hsplit_1->x(), s, hsplit_1->width(), hsplit_1->height()), size);
        const int top = s + hsplit_1->height();
        for (QWidget* box : {static_cast<QWidget*>(rtb_autor), static_cast<QWidget*>(rtb_vermerk)})
            Place(shares, box, QRect(box->x(), top, box->width(), std::max(1, k - top - 20)), size);
        for (QWidget* label : {static_cast<QWidget*>(label_3), static_cast<QWidget*>(label_4)})
            Place(shares, label, QRect(label->x(), top - 14, label->width(), label->height()), size);
        Place(shares, rtb_stichwort, QRect(rtb_stichwort->x(), k, rtb_stichwort->width(), kh), size);
        Place(shares, label_5, QRect(label_5->x(), k - 14, label_5->width(), label_5->height()), size);
    }
}

void FormShow::RestoreLayout()
{
    // The window returns to its normal state and recorded geometry before the client size is read
    // for the shares.
    showNormal();
    setGeometry(originalLayout_.window);
    ResizeShares* shares = client->findChild<ResizeShares*>();
    const QSize size = client->size();
    Place(shares, rtb_main, originalLayout_.main, size);
    Place(shares, rtb_autor, originalLayout_.author, size);
    Place(shares, rtb_vermerk, originalLayout_.remark, size);
    Place(shares, rtb_stichwort, originalLayout_.keywords, size);
    Place(shares, lv_eintrag, originalLayout_.list, size);
    Place(shares, hsplit_1, originalLayout_.hsplit, size);
    Place(shares, vsplit_1, originalLayout_.vsplit, size);
    // The labels are placed 14 above their boxes, as in ApplyStoredLayout.
    const int authorTop = originalLayout_.author.top() - 14;
    Place(shares, label_3, QRect(label_3->x(), authorTop, label_3->width(), label_3->height()), size);
    Place(shares, label_4, QRect(label_4->x(), authorTop, label_4->width(), label_4->height()), size);
    Place(shares, label_5,
          QRect(label_5->x(), originalLayout_.keywords.top() - 14, label_5->width(), label_5->height()), size);
}
