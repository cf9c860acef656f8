// The main window's frame: construction, the command switchboard and the menu-opening rules.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormBigView.h"
#include "editor/FormFremdwort.h"
#include "editor/FormLink.h"
#include "editor/FormNeueingabe.h"
#include "editor/FormSynonyme.h"
#include "editor/HyperlinkHarvest.h"
#include "exchange/FormCSVImport.h"
#include "exchange/FormDatinfo.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExport.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "lists/FormAddLinks.h"
#include "lists/FormAuliste.h"
#include "lists/FormLinkListe.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormStichwahl.h"
#include "lists/FormTreeview.h"
#include "lists/WSharedFunctions.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/SingleInstance.h"
#include "platform/UrlOpener.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "preferences/FormSettings.h"
#include "preferences/FormShortCut.h"
#include "preferences/Info.h"
#include "search/FormPopup.h"
#include "search/FormReplace.h"
#include "search/FormShow.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "search/FormSuchen.h"
#include "search/FormVerweisAnalyse.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QUrl>

#include <algorithm>

using MainCommands::AuthorMenu;
using MainCommands::Id;
using MainCommands::KeywordMenu;
using MainCommands::MainCommand;
using MainCommands::Popup;
using MainCommands::ReferenceMenu;
using MainCommands::RemarkMenu;
using MainCommands::TextMenu;
using MainCommands::ToolButton;

namespace {

// The commands this build carries out. The others belong to windows still to come (editor,
// search, lists, export and printing, preferences) and stay disabled, so
// nothing offers what it cannot do.
constexpr MainCommand kAvailableCommands[] = {
    MainCommand::NewCardIndex,
    MainCommand::Open,
    MainCommand::Save,
    MainCommand::SaveAs,
    MainCommand::Quit,
    MainCommand::Copy,
    MainCommand::GoTo,
    MainCommand::NextEntry,
    MainCommand::PreviousEntry,
    MainCommand::FirstEntry,
    MainCommand::LastEntry,
    MainCommand::HistoryBack,
    MainCommand::HistoryForward,
    MainCommand::RestoreReferences,
    MainCommand::RestoreLayout,
    MainCommand::HelpFile,
    MainCommand::RebuildReferences,
    MainCommand::CheckAttachments,
    MainCommand::ShowBookmarks,
    MainCommand::ToggleBookmark,
    MainCommand::Import,
    MainCommand::SwitchFile,
    MainCommand::CombineFiles,
    MainCommand::CorrectFile,
    MainCommand::ForeignWordList,
    MainCommand::TitleList,
    MainCommand::ReferenceFrequencies,
    MainCommand::Replace,
    MainCommand::FindDuplicates,
    MainCommand::Preferences,
    MainCommand::ContactInfo,
    MainCommand::CreateShortcuts,
    MainCommand::DuplicateEntry,
    MainCommand::DeleteEntry,
    MainCommand::MoveEntry,
    MainCommand::AddKeyword,
    MainCommand::RemoveKeyword,
    MainCommand::TitleFromSelection,
    MainCommand::AutomaticTitles,
    MainCommand::EditAttachments,
    MainCommand::FullView,
    MainCommand::Search,
    MainCommand::FindWithoutAuthor,
    MainCommand::FindWithoutKeywords,
    MainCommand::FindWithoutTitle,
    MainCommand::ReferencesToResults,
    MainCommand::BookmarksToResults,
    MainCommand::ShowResultWindow,
    MainCommand::LoadSearchResults,
    MainCommand::KeywordList,
    MainCommand::KeywordFrequencies,
    MainCommand::AuthorList,
    MainCommand::LiteratureList,
    MainCommand::AttachmentList,
    MainCommand::KeywordTree,
    MainCommand::FilterReferencesStrictly,
    MainCommand::FilterReferencesLoosely,
    MainCommand::HyperlinksToAttachments,
    MainCommand::Print,
    MainCommand::PrinterSetup,
    MainCommand::Export,
    MainCommand::ExportText,
    MainCommand::ExportBookmarked,
    MainCommand::ExportBookmarkedText,
    MainCommand::BookmarksExport,
    MainCommand::BookmarksExportText,
    MainCommand::FileProperties,
    MainCommand::NewEntry,
    MainCommand::InsertEntry,
    MainCommand::EditEntry,
};

// The context-menu items this build carries out.
constexpr TextMenu kAvailableTextItems[] = {TextMenu::Copy,
                                            TextMenu::Find,
                                            TextMenu::GoToReference,
                                            TextMenu::AddAutocorrect,
                                            TextMenu::AddKeyword,
                                            TextMenu::RemoveKeyword,
                                            TextMenu::TitleFromSelection,
                                            TextMenu::FullView,
                                            TextMenu::SearchKeyword,
                                            TextMenu::HyperlinksToAttachments,
                                            TextMenu::Translation,
                                            TextMenu::Synonyms};
// Each table is searched from start to end by holds, so the order of its items does not matter;
// this one lists the keyword list's menu items that count as available.
constexpr KeywordMenu kAvailableKeywordItems[] = {KeywordMenu::Copy,         KeywordMenu::SortAlphabetically,
                                                  KeywordMenu::KeepUnsorted, KeywordMenu::Remove,
                                                  KeywordMenu::AndSearch,    KeywordMenu::OrSearch,
                                                  KeywordMenu::Translation};
// Both AuthorMenu items are listed, and OnPopupCommand handles both of them inline.
constexpr AuthorMenu kAvailableAuthorItems[] = {AuthorMenu::Copy, AuthorMenu::AddAutocorrect};
constexpr RemarkMenu kAvailableRemarkItems[] = {RemarkMenu::Copy, RemarkMenu::GoToReference,
                                                RemarkMenu::AddAutocorrect, RemarkMenu::Translation};
// An item missing from one of these tables stays disabled in OnInitPopup even when its condition
// there is true, because the enable lambda ANDs the condition with IsPopupItemAvailable.
constexpr ReferenceMenu kAvailableReferenceItems[] = {
    ReferenceMenu::BackToCurrentEntry, ReferenceMenu::RestoreList, ReferenceMenu::ReferencesToResults,
    ReferenceMenu::FilterByCurrentKeywords, ReferenceMenu::FilterByAllKeywords};

// Casts the raw id back to the table's enum and searches linearly. An id that names no enumerator
// still casts and is simply not found, so the result is false. Example:
// holds(kAvailableAuthorItems, 10002) finds AddAutocorrect and gives true, while 10001 (the
// separator gap) gives false.
template <typename Command, size_t N>
bool holds(const Command (&commands)[N], int id)
{
    return std::find(std::begin(commands), std::end(commands), static_cast<Command>(id)) != std::end(commands);
}

}  // namespace

// children_ is built in the initializer list with this window and a fresh ChangeRecord, before the
// body runs. The body then points the settings file, the hot-key file and the three word stores at
// the same user folder. It marks the settings as unchanged, wires the tray clicks and ends by
// connecting the backups.
Notizenhorst::Notizenhorst(const QString& userFolder) : children_(this, ChangeRecord())
{
    userFolder_ = userFolder;
    // Both files sit directly in the user folder under their class's kFileName.
    settings_.SetFilePath(QDir(userFolder).filePath(WSettings::kFileName));
    hotkeys_.SetFilePath(QDir(userFolder).filePath(WHKData::kFileName));
    fremd_.SetFolder(userFolder);
    korrekt_.SetFolder(userFolder);
    steno_.SetFolder(userFolder);
    settings_.dataChanged = false;
    // With delete-on-close off, close() from Quit only closes the window. The object lives on
    // until its owner destroys it, which is when the destructor removes the event filter.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    connect(&tray_, &BSysTray::LeftButtonUp, this, &Notizenhorst::OnTrayLeftButtonUp);
    connect(&tray_, &BSysTray::RightButtonUp, this, &Notizenhorst::OnTrayRightButtonUp);
    ConnectBackups();
}

Notizenhorst::~Notizenhorst()
{
    // The result window hides as it is deleted; the half-destroyed windows must not be asked then.
    children_.ResultWindow().removeEventFilter(this);
}

// The steps run in a fixed order: widgets are set up, then the link-preview and search signals are
// connected, then the caption is taken, and only then does StartUp run. Every path returns true;
// whether the window appears depends only on StartUp's answer.
bool Notizenhorst::Create(const CommandLine& commandLine)
{
    SetupWindow();
    ConnectLinkPreview();
    ConnectSearchControls();
    // The caption is read after SetupWindow has given the window its title and before StartUp can
    // load a file.
    initialCaption_ = windowTitle();
    WorkEndWhileAway::Start();
    // handedOver_ is kept on the object, so the handed-over state outlives this call.
    handedOver_ = StartUp(commandLine);
    if (handedOver_)
        return true;  // never shown; the application ends without writing anything
    // show() comes before the bookmark window is raised, so the main window appearing cannot cover
    // it.
    show();
    // A bookmark window the start-up opened stays above the window it belongs to.
    if (children_.BookmarkWindow().IsOpen())
        FocusReturn::RaiseWithoutKeyboard(&children_.BookmarkWindow());
    return true;
}

// Looks the command's id up in kAvailableCommands. For example, Open has id 1005, which is in the
// table, so the result is true.
bool Notizenhorst::IsAvailable(MainCommand command)
{
    return holds(kAvailableCommands, Id(command));
}

// Picks the table that belongs to the popup, because every context menu numbers its items from
// 10000. The closing false is reached only for a Popup value outside the five enumerators.
bool Notizenhorst::IsPopupItemAvailable(Popup popup, int id)
{
    switch (popup) {
    case Popup::Text: return holds(kAvailableTextItems, id);
    case Popup::Keyword: return holds(kAvailableKeywordItems, id);
    case Popup::Author: return holds(kAvailableAuthorItems, id);
    case Popup::Remark: return holds(kAvailableRemarkItems, id);
    case Popup::Reference: return holds(kAvailableReferenceItems, id);
    }
    return false;
}

// The action is enabled only when the caller asks for it and the command is in kAvailableCommands.
// When CommandAction finds no action for the id, nothing changes.
void Notizenhorst::SetCommand(MainCommand command, bool enabled)
{
    if (QAction* action = CommandAction(Id(command)))
        action->setEnabled(enabled && IsAvailable(command));
}

// The button's action id is 100 plus its position; Save, at position 4, is found as 104.
// Availability is judged by the menu command the button runs, so a button and its menu item agree.
void Notizenhorst::SetToolButton(ToolButton button, bool enabled)
{
    if (QAction* action = ToolButtonAction(MainCommands::ToolButtonId(button)))
        action->setEnabled(enabled && IsAvailable(MainCommands::ToolButtonCommand(button)));
}

// Sets the button and its menu command to the same state, so both are judged against the same
// availability entry.
void Notizenhorst::SetToolButtonAndCommand(ToolButton button, bool enabled)
{
    SetToolButton(button, enabled);
    SetCommand(MainCommands::ToolButtonCommand(button), enabled);
}

// The id is cast straight to MainCommand. Ids of menus, submenus and separators, and any unknown
// number, fall to default and do nothing. Availability is not checked here; disabled actions are
// what keep unavailable commands from arriving.
void Notizenhorst::OnCommand(int id)
{
    switch (static_cast<MainCommand>(id)) {
    case MainCommand::NewCardIndex: NewCardIndexCommand(); break;
    case MainCommand::Open: OpenCommand(); break;
    // A failed save has told the user already; a cancelled one needs no word.
    case MainCommand::Save: (void)SaveCommand(SaveWait::Started); break;
    case MainCommand::SaveAs: (void)SaveAsCommand(SaveWait::Started); break;
    // Quit goes through close(), so it takes the same closing path as closing the window directly.
    case MainCommand::Quit: close(); break;
    case MainCommand::Copy: CopyCommand(); break;
    case MainCommand::GoTo: GoToCommand(); break;
    case MainCommand::NextEntry: NextEntry(); break;
    case MainCommand::PreviousEntry: PreviousEntry(); break;
    case MainCommand::FirstEntry: FirstEntry(); break;
    case MainCommand::LastEntry: LastEntry(); break;
    case MainCommand::HistoryBack: HistoryBack(); break;
    case MainCommand::HistoryForward: HistoryForward(); break;
    // RestoreReferences and the reference popup's RestoreList both end in ShowCurrentEntry.
    case MainCommand::RestoreReferences: ShowCurrentEntry(); break;
    case MainCommand::RestoreLayout: RestoreDesignerLayout(); break;
    case MainCommand::HelpFile: HelpFileCommand(); break;
    case MainCommand::RebuildReferences: RebuildLinksCommand(); break;
    case MainCommand::CheckAttachments: CheckAttachmentsCommand(); break;
    case MainCommand::ShowBookmarks: ShowBookmarkWindow(); break;
    case MainCommand::ToggleBookmark: ToggleBookmark(); break;
    case MainCommand::Import: ImportCommand(); break;
    case MainCommand::SwitchFile: SwitchFileCommand(); break;
    case MainCommand::CombineFiles: CombineFilesCommand(); break;
    case MainCommand::CorrectFile: CorrectFileCommand(); break;
    case MainCommand::ForeignWordList: ForeignWordsCommand(); break;
    case MainCommand::TitleList: TitleListCommand(); break;
    case MainCommand::ReferenceFrequencies: ReferenceAnalysisCommand(); break;
    case MainCommand::Replace: ReplaceCommand(); break;
    case MainCommand::FindDuplicates: FindDuplicatesCommand(); break;
    case MainCommand::Preferences: SettingsCommand(); break;
    case MainCommand::ContactInfo: ContactInfoCommand(); break;
    case MainCommand::CreateShortcuts: ShortcutsCommand(); break;
    case MainCommand::DuplicateEntry: DuplicateEntryCommand(); break;
    case MainCommand::DeleteEntry: DeleteEntryCommand(); break;
    case MainCommand::MoveEntry: MoveEntryCommand(); break;
    case MainCommand::AddKeyword: AddKeywordFromSelection(); break;
    case MainCommand::RemoveKeyword: RemoveKeywordFromSelection(); break;
    case MainCommand::TitleFromSelection: TitleFromSelection(); break;
    case MainCommand::AutomaticTitles: SetAutomaticTitles(); break;
    case MainCommand::EditAttachments: AttachmentsCommand(); break;
    case MainCommand::FullView: FullViewCommand(); break;
    // A search started from the menu passes an empty WString as its text.
    case MainCommand::Search: SearchCommand(WString()); break;
    // The three missing-field searches differ only in the number passed to MissingFieldSearch: 9
    // for author, 8 for keywords and 10 for title, as the case labels show.
    case MainCommand::FindWithoutAuthor: MissingFieldSearch(9); break;
    case MainCommand::FindWithoutKeywords: MissingFieldSearch(8); break;
    case MainCommand::FindWithoutTitle: MissingFieldSearch(10); break;
    case MainCommand::ReferencesToResults: ReferencesToResultWindow(); break;
    case MainCommand::BookmarksToResults: BookmarksToResultWindow(); break;
    case MainCommand::ShowResultWindow: ShowResultWindow(); break;
    case MainCommand::LoadSearchResults: LoadSearchResultsCommand(); break;
    // The keyword list and its frequency view share KeywordListCommand, with 1 for the list and 2
    // for the frequencies.
    case MainCommand::KeywordList: KeywordListCommand(1); break;
    case MainCommand::KeywordFrequencies: KeywordListCommand(2); break;
    case MainCommand::AuthorList: AuthorListCommand(); break;
    case MainCommand::LiteratureList: LiteratureListCommand(); break;
    case MainCommand::AttachmentList: AttachmentListCommand(); break;
    case MainCommand::KeywordTree: KeywordTreeCommand(); break;
    // 0 and 1 pick strict and loose filtering; the reference popup's two filter items pass the
    // same values.
    case MainCommand::FilterReferencesStrictly: FilterLinkList(0); break;
    case MainCommand::FilterReferencesLoosely: FilterLinkList(1); break;
    case MainCommand::HyperlinksToAttachments: HyperlinksToAttachments(); break;
    case MainCommand::Print: PrintCommand(); break;
    case MainCommand::PrinterSetup: PrinterSetupCommand(); break;
    case MainCommand::Export: ExportCommand(); break;
    case MainCommand::ExportText: TextExportCommand(); break;
    // The Datei menu's bookmarked export and the Lesezeichen menu's export share one handler, and
    // so do their text variants below.
    case MainCommand::ExportBookmarked:
    case MainCommand::BookmarksExport: ExportBookmarkedEntries(); break;
    case MainCommand::ExportBookmarkedText:
    case MainCommand::BookmarksExportText: ExportBookmarkedText(); break;
    case MainCommand::FileProperties: FilePropertiesCommand(); break;
    case MainCommand::NewEntry: NewEntryCommand(); break;
    case MainCommand::InsertEntry: InsertEntryCommand(); break;
    case MainCommand::EditEntry: EditEntryCommand(); break;
    default: break;
    }
}

// The popup is needed to read the id, because the same number names different items. 10000 is Copy
// in four menus but BackToCurrentEntry in the reference list. The author menu is decided inline,
// and any other id does nothing.
void Notizenhorst::OnPopupCommand(Popup popup, int id)
{
    switch (popup) {
    case Popup::Text: OnTextMenu(static_cast<TextMenu>(id)); break;
    case Popup::Keyword: OnKeywordMenu(static_cast<KeywordMenu>(id)); break;
    case Popup::Author:
        if (static_cast<AuthorMenu>(id) == AuthorMenu::Copy)
            CopyFromBox(rtb_autor);
        if (static_cast<AuthorMenu>(id) == AuthorMenu::AddAutocorrect)
            AddAutocorrectFromSelection(rtb_autor);
        break;
    case Popup::Remark: OnRemarkMenu(static_cast<RemarkMenu>(id)); break;
    case Popup::Reference: OnReferenceMenu(static_cast<ReferenceMenu>(id)); break;
    }
}

// Items that the main menu also offers (keywords, title, full view, hyperlinks) call the same
// handlers as the menu bar. Synonyms is given the selected entry text.
void Notizenhorst::OnTextMenu(TextMenu item)
{
    switch (item) {
    case TextMenu::Copy: CopyFromBox(rtb_main); break;
    case TextMenu::Find: FindInTextCommand(); break;
    case TextMenu::GoToReference: GoToSelectedNumber(rtb_main); break;
    case TextMenu::AddAutocorrect: AddAutocorrectFromSelection(rtb_main); break;
    case TextMenu::AddKeyword: AddKeywordFromSelection(); break;
    case TextMenu::RemoveKeyword: RemoveKeywordFromSelection(); break;
    case TextMenu::TitleFromSelection: TitleFromSelection(); break;
    case TextMenu::FullView: FullViewCommand(); break;
    case TextMenu::SearchKeyword: SearchSelectedText(); break;
    case TextMenu::HyperlinksToAttachments: HyperlinksToAttachments(); break;
    case TextMenu::Translation: ShowTranslation(); break;
    case TextMenu::Synonyms: ShowSynonyms(this, SelectedEntryText()); break;
    default: break;
    }
}

void Notizenhorst::OnKeywordMenu(KeywordMenu item)
{
    switch (item) {
    case KeywordMenu::Copy: CopySelectedKeywords(); break;
    case KeywordMenu::Remove: RemoveSelectedKeywords(); break;
    case KeywordMenu::SortAlphabetically:
    case KeywordMenu::KeepUnsorted:
        // ListSort 1 means alphabetical and 2 means unsorted. The value is stored before
        // ApplyKeywordSort reorders the list, and OnInitPopup reads the same value to place the
        // check mark.
        settings_.ListSort = item == KeywordMenu::SortAlphabetically ? 1 : 2;
        ApplyKeywordSort();
        break;
    case KeywordMenu::AndSearch: SearchSelectedKeywords(true); break;
    case KeywordMenu::OrSearch: SearchSelectedKeywords(false); break;
    case KeywordMenu::Translation: ShowTranslation(); break;
    default: break;
    }
}

void Notizenhorst::OnRemarkMenu(RemarkMenu item)
{
    switch (item) {
    case RemarkMenu::Copy: CopyFromBox(rtb_vermerk); break;
    case RemarkMenu::GoToReference: GoToSelectedNumber(rtb_vermerk); break;
    case RemarkMenu::AddAutocorrect: AddAutocorrectFromSelection(rtb_vermerk); break;
    case RemarkMenu::Translation: ShowTranslation(); break;
    default: break;
    }
}

// Filter items pass 0 for current keywords and 1 for all keywords, matching the menu bar's strict
// and loose filters.
void Notizenhorst::OnReferenceMenu(ReferenceMenu item)
{
    switch (item) {
    case ReferenceMenu::BackToCurrentEntry: BackToCurrentEntry(); break;
    case ReferenceMenu::RestoreList: ShowCurrentEntry(); break;
    case ReferenceMenu::ReferencesToResults: ReferencesToResultWindow(); break;
    case ReferenceMenu::FilterByCurrentKeywords: FilterLinkList(0); break;
    case ReferenceMenu::FilterByAllKeywords: FilterLinkList(1); break;
    default: break;
    }
}

// Runs each time the main menu opens and reevaluates only these five commands; every other command
// keeps the state it had. SetCommand still ANDs each state with availability.
void Notizenhorst::OnInitMainMenu()
{
    const bool selected = rtb_main->textCursor().hasSelection();
    for (MainCommand command : {MainCommand::AddKeyword, MainCommand::RemoveKeyword, MainCommand::TitleFromSelection})
        SetCommand(command, selected);
    SetCommand(MainCommand::ReferencesToResults, lv_verweise->GetItemCount() > 0);
    // HoldsHyperlink scans the whole plain text of the entry every time the menu opens.
    SetCommand(MainCommand::HyperlinksToAttachments, HyperlinkHarvest::HoldsHyperlink(rtb_main->toPlainText()));
}

// Every action of the popup is disabled first, so an item that no case mentions stays disabled.
// The switch then enables items one by one according to the state of the widget the menu belongs
// to.
void Notizenhorst::OnInitPopup(Popup popup)
{
    // Looks up the item's action by popup and id and skips it when there is none. Otherwise it
    // enables the action only if the condition holds and the item is in the popup's table.
    const auto enable = [this, popup](auto item, bool on) {
        if (QAction* action = PopupAction(popup, Id(item)))
            action->setEnabled(on && IsPopupItemAvailable(popup, Id(item)));
    };
    for (QAction* action : PopupMenu(popup)->actions())
        action->setEnabled(false);
    switch (popup) {
    case Popup::Text:
        enable(TextMenu::Copy, rtb_main->textCursor().hasSelection());
        enable(TextMenu::Find, !rtb_main->document()->isEmpty());
        enable(TextMenu::FullView, !rtb_main->document()->isEmpty());
        // A selection counts as a reference only when SelectedEntryNumber gives a nonzero number;
        // zero means none was found.
        enable(TextMenu::GoToReference, SelectedEntryNumber(rtb_main) != 0);
        enable(TextMenu::AddAutocorrect, rtb_main->textCursor().hasSelection());
        for (TextMenu item : {TextMenu::AddKeyword, TextMenu::RemoveKeyword, TextMenu::TitleFromSelection})
            enable(item, rtb_main->textCursor().hasSelection());
        enable(TextMenu::SearchKeyword, rtb_main->textCursor().hasSelection());
        enable(TextMenu::HyperlinksToAttachments, HyperlinkHarvest::HoldsHyperlink(rtb_main->toPlainText()));
        enable(TextMenu::Synonyms, !SelectedEntryText().isEmpty());
        enable(TextMenu::Translation, LookUpTranslation(SelectedEntryText()));
        break;
    case Popup::Keyword: {
        // Copy, Remove and both searches need at least one selected keyword in a non-empty list.
        const bool selected = lb_stichwort->count() > 0 && !lb_stichwort->selectedItems().isEmpty();
        enable(KeywordMenu::Copy, selected);
        enable(KeywordMenu::Remove, selected);
        enable(KeywordMenu::AndSearch, selected);
        enable(KeywordMenu::OrSearch, selected);
        const QList<QListWidgetItem*> lines = lb_stichwort->selectedItems();
        // Translation requires exactly one selected line. With two lines selected the && stops
        // before LookUpTranslation, so no lookup happens.
        enable(KeywordMenu::Translation, lines.size() == 1 && LookUpTranslation(WString(lines.first()->text())));
        enable(KeywordMenu::SortAlphabetically, true);
        enable(KeywordMenu::KeepUnsorted, true);
        // Makes both sort items checkable and checks the one whose number equals ListSort. If
        // ListSort is neither 1 nor 2, neither item is checked.
        const auto check = [this, popup](KeywordMenu item, int listSort) {
            QAction* action = PopupAction(popup, Id(item));
            action->setCheckable(true);
            action->setChecked(settings_.ListSort == listSort);
        };
        check(KeywordMenu::SortAlphabetically, 1);
        check(KeywordMenu::KeepUnsorted, 2);
        break;
    }
    case Popup::Author:
        enable(AuthorMenu::Copy, rtb_autor->textCursor().hasSelection());
        enable(AuthorMenu::AddAutocorrect, rtb_autor->textCursor().hasSelection());
        break;
    case Popup::Remark:
        enable(RemarkMenu::Copy, rtb_vermerk->textCursor().hasSelection());
        enable(RemarkMenu::GoToReference, SelectedEntryNumber(rtb_vermerk) != 0);
        enable(RemarkMenu::AddAutocorrect, rtb_vermerk->textCursor().hasSelection());
        // The remark's selection is trimmed before it is looked up, whereas the text box uses
        // SelectedEntryText.
        enable(RemarkMenu::Translation, LookUpTranslation(rtb_vermerk->GetSelText().Trim()));
        break;
    case Popup::Reference:
        // Enabled only when a temporary entry is set and differs from the current one. When
        // tempEntry_ is 0, or equals GetCurrentEntry, the item stays disabled.
        enable(ReferenceMenu::BackToCurrentEntry, tempEntry_ != 0 && tempEntry_ != daten_.GetCurrentEntry());
        // The other four reference items all depend only on the list holding at least one row.
        enable(ReferenceMenu::RestoreList, lv_verweise->GetItemCount() > 0);
        enable(ReferenceMenu::ReferencesToResults, lv_verweise->GetItemCount() > 0);
        enable(ReferenceMenu::FilterByCurrentKeywords, lv_verweise->GetItemCount() > 0);
        enable(ReferenceMenu::FilterByAllKeywords, lv_verweise->GetItemCount() > 0);
        break;
    }
}

void Notizenhorst::HelpFileCommand()
{
    // The German manual: beside the program in the build, in its share folder when installed.
    const QString manual = QStringLiteral("hilfe/index.html");
    const QString title = QStringLiteral("Hilfe");
    // An empty path means the manual was found in none of the places; the warning then lists those
    // places one per line.
    const QString path = programPaths_.programFile(manual);
    if (path.isEmpty()) {
        MessageBox::warning(this, title,
                            QStringLiteral("Die Hilfedatei wurde nicht gefunden. Gesucht wurde:\n%1")
                                .arg(programPaths_.programFilePlaces(manual).join(u'\n')));
        return;
    }
    // If the file exists but cannot be opened, a second, separate warning shows the path that was
    // tried.
    if (!UrlOpener::Open(QUrl::fromLocalFile(path)))
        MessageBox::warning(this, title,
                            QStringLiteral("Die Hilfedatei konnte nicht geöffnet werden:\n%1\n\n"
                                           "Zum Anzeigen wird ein Webbrowser benötigt, den die Arbeitsumgebung "
                                           "für HTML-Seiten öffnet (xdg-open).")
                                .arg(path));
}

// When fileDialog_ is set, it answers the request instead of any dialog. Cancelling yields an
// empty string. The filters are joined with ";;", the separator QFileDialog expects, so {"Text
// (*.txt)", "Alle (*)"} becomes "Text (*.txt);;Alle (*)".
QString Notizenhorst::AskFile(const FileDialogRequest& request)
{
    if (fileDialog_)
        return fileDialog_(request);
    // The program asks its own overwrite question; the process's current folder never changes.
    QFileDialog dialog(this, request.title, request.startPath, request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening accepts only an existing file.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // An accepted dialog with no selection is treated like a cancel and also returns empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Always an open dialog that accepts several existing files. Cancelling returns an empty list.
QStringList Notizenhorst::AskFiles(const FileDialogRequest& request)
{
    if (fileDialog_)
        return fileDialog_(request).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QFileDialog dialog(this, request.title, request.startPath, request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}
