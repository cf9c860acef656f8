#pragma once

#include "controls/BSysTray.h"
#include "data/WDaten.h"
#include "editor/EditorSearch.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "mainwindow/BackupWarnings.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/EntryDisplay.h"
#include "mainwindow/Notizenhorst_Base.h"
#include "mainwindow/PaneLayout.h"
#include "mainwindow/SessionEndState.h"
#include "mainwindow/TextFindRange.h"
#include "platform/AppPaths.h"
#include "platform/FileStamp.h"
#include "platform/SessionEnd.h"
#include "platform/widgets/BlockedClose.h"
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WModelessDialog.h"
#include "search/SearchParameters.h"
#include "services/CardIndexWriter.h"
#include "services/DataChange.h"
#include "services/ReferenceRebuildQuestion.h"
#include "services/WLesezeichen.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class FormShow;
class QStatusBar;
class QWindow;
class SingleInstance;
class StartActivation;
class BetweenCommands;
struct EditorWindows;

// The main window: owns the card index, the settings, the word lists, the hot keys and the
// bookmarks for the whole run, shows one entry at a time and carries the commands that page
// through the card index and tie it to its data file.
class Notizenhorst : public Notizenhorst_Base, public EditorSearch
{
    Q_OBJECT
public:
    // What a file command asks of its file dialog.
    struct FileDialogRequest {
        bool save = false;
        QString title;
        QString startPath;
        QStringList filters;
        // Several files may be chosen; the handler's answer then holds one path a line.
        bool multiple = false;
    };
    // Returns the chosen path, or an empty text when the user cancelled.
    using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;

    // `userFolder` holds the per-user files (settings, hot keys, word lists, shorthand).
    explicit Notizenhorst(const QString& userFolder);
    ~Notizenhorst() override;

    // Builds the window and runs the start-up with the start's command line; shows the window,
    // unless the start handed its command line to a running program.
    [[nodiscard]] bool Create(const CommandLine& commandLine);
    // True when this start gave its command line to the program already running: it ends at once
    // and writes nothing.
    bool HandedOver() const { return handedOver_; }
    // How the end of the session reaches this window: a signal's or the session manager's request
    // to end, kept until the windows that hold the end have closed, and the manager's request to
    // commit, which only asks.
    [[nodiscard]] SessionEnd::Program SessionEndProgram();

    // The one file dialog of the file commands; tests answer it themselves.
    void SetFileDialogHandler(FileDialogHandler handler) { fileDialog_ = std::move(handler); }
    // Where the program's read-only files (the help file) are looked up; tests give their own folders.
    void SetProgramPaths(const AppPaths& paths) { programPaths_ = paths; }

    WDaten& CardIndex() { return daten_; }
    WSettings& Settings() { return settings_; }
    WLesezeichen& Bookmarks() { return bookmarks_; }
    // The child windows; tests reach them here.
    ChildWindows& Children() { return children_; }
    unsigned ShownEntry() const;

    // Data-file commands. Save and Save as write the file on the card index writer's thread. Waiting
    // until it is `Written` they return false when nothing was written (cancelled or failed); the
    // modified flag then stays set. The menu's commands return once the write has `Started` (false
    // when cancelled), and the window answers while it runs; the writer's report or WaitForSave
    // finishes it.
    enum class SaveWait {
        Started,
        Written
    };
    [[nodiscard]] bool SaveCommand(SaveWait wait = SaveWait::Written);
    [[nodiscard]] bool SaveAsCommand(SaveWait wait = SaveWait::Written);
    // Waits for the save being written and finishes it: after success the stamp, the bookmarks and
    // the modified flag (cleared only when the card index did not change since the save began),
    // after a failure the box and the previous path. False when it failed, true when none ran.
    [[nodiscard]] bool WaitForSave();
    void OpenCommand();
    void OpenPath(const QString& path);
    void NewCardIndexCommand();
    // Asks for the backup copy; it is written on the card index writer's thread, a failure shown in
    // the status bar.
    void WriteBackupCopy();
    // Every change of the card index ends here: the modified flag and the backup copy.
    void RecordChange();
    // RecordChange for a window that changes the card index while it stays open.
    [[nodiscard]] DataChange::Recorder ChangeRecord();
    CardIndexWriter& Backups() { return backups_; }
    [[nodiscard]] bool MakeExtraBackup();

    // Navigation.
    void NextEntry();
    void PreviousEntry();
    void FirstEntry();
    void LastEntry();
    void HistoryBack();
    void HistoryForward();
    void GoToCommand();
    void ShowCurrentEntry();
    void ShowEntryTemporarily(unsigned entry);

    // Long card-index jobs.
    void RebuildLinksCommand();
    void CheckAttachmentsCommand();

    // Entry commands (NotizenhorstEntries.cpp): they change the shown entry or the card index,
    // stamp the change time when "Zeitstempel" is on, keep the bookmarks in step, mark the file
    // modified and write the backup copy.
    void DuplicateEntryCommand();
    void DeleteEntryCommand();
    void MoveEntryCommand();
    void AddKeywordFromSelection();
    void RemoveKeywordFromSelection();
    void RemoveSelectedKeywords();
    void TitleFromSelection();
    void SetAutomaticTitles();
    // The time-stamp field with its change part set to the card index's clock's present time.
    [[nodiscard]] WString StampModified(const WString& field) const;
    // The attachments dialog on the shown entry; a changed list is stored, stamped.
    void AttachmentsCommand();
    // The shown entry's text in the full view.
    void FullViewCommand();
    // A child window changed entry `index` (0-based): stamp it when that option is on and mark
    // the file modified.
    void EntryChangedByChild(long index);

    // Bookmarks: the shown entry's mark, the bookmark window, and its refresh after every change
    // of the bookmarks that the main window makes.
    void ToggleBookmark();
    void ShowBookmarkWindow(WModelessDialog::Activation activation = WModelessDialog::Activation::Activate);
    void SyncBookmarkWindow();

    // Find in the shown text: within the selection when there is one, else in the whole text.
    void FindInTextCommand();

    // Other files beside the data file: switch, combine, import, drops, file correction.
    void SwitchFileCommand();
    void CombineFilesCommand();
    void ImportCommand();
    void CorrectFileCommand();
    // Handles files dropped on the window or passed by a second start; false (the drop is not
    // consumed).
    bool OnDropFiles(const QStringList& paths);
    // Reads a data or exchange file and merges it under the merge check set before; true when
    // the file was read whole.
    bool MergeFile(const QString& path, const WString& keyword, bool import, bool report);
    void ImportPath(const QString& path);
    void OfferSaveAfterImport();
    // Runs the CSV wizard; true when it read the file (the card index then holds its rows).
    bool CsvImportCommand(const QString& path, const WString& keyword, bool add);

    // Printing, exports and the data file's properties (NotizenhorstExchange.cpp).
    void PrintCommand();
    void PrinterSetupCommand();
    void ExportCommand();
    void TextExportCommand();
    void ExportBookmarkedEntries();
    void ExportBookmarkedText();
    void FilePropertiesCommand();

    // Single instance and tray: the receiver of later starts, the icon while the window is
    // hidden in the tray.
    bool IsReceivingStarts() const;
    BSysTray& Tray() { return tray_; }
    void OnNewInstance(const QStringList& arguments, const StartActivation& activation);
    void OnTrayLeftButtonUp();
    void OnTrayRightButtonUp();
    // The word lists (NotizenhorstWordLists.cpp): the selection of a text box offered to the
    // autocorrect editor, the shown text corrected by the new rule; the foreign-word window.
    void AddAutocorrectFromSelection(ExtendedRTB* box);
    void ForeignWordsCommand();
    // Search windows beside the card index: the title list, the reference analysis, search and
    // replace, the duplicate pairs and the reference list's preview (NotizenhorstSearchWindows.cpp).
    void TitleListCommand();
    void ReferenceAnalysisCommand();
    void ReplaceCommand();
    void FindDuplicatesCommand();
    // Preferences and program information (NotizenhorstPreferences.cpp): the settings dialog with
    // the refreshes its change flags ask for, the information box and the shortcut creator.
    void SettingsCommand();
    void ContactInfoCommand();
    void ShortcutsCommand();
    WHKData& Hotkeys() { return hotkeys_; }
    // Searches and the result window (NotizenhorstSearch.cpp). Every search ends in the result
    // window: a new tab when it is open, else the window opens and runs it.
    void SearchCommand(const WString& initialTerms);
    void ShowSearch(const SearchParameters& search);
    // Runs `search` in `results`: a new tab when the window is open, else the window opens over `owner`.
    void ShowSearchIn(FormShow& results, QWidget* owner, const SearchParameters& search);
    // The keyword list's and the author list's searches: one keyword (whole word, case) or one
    // author (the whole field text in quotes).
    void SearchKeyword(const WString& keyword);
    void SearchAuthor(const WString& author);
    // Field code 8, 9 or 10: the entries without keywords, author or title.
    void MissingFieldSearch(qint32 fieldCode);
    void SearchSelectedKeywords(bool andLinked);
    void ReferencesToResultWindow();
    void BookmarksToResultWindow();
    void LoadSearchResultsCommand();
    void ShowResultWindow();
    // Search terms that the tokenizer reads back as the given texts.
    [[nodiscard]] static WString AuthorSearchTerm(const WString& author);
    [[nodiscard]] static WString KeywordSearchTerm(const WArray<WString>& keywords);
    // The lists (NotizenhorstLists.cpp): keywords, authors, literature, attachments, the keyword
    // tree, the reference filter and hyperlinks taken into the attachments.
    void KeywordListCommand(int mode);
    void AuthorListCommand();
    // Clears the author field of every entry whose author is `author` (mode 1) or deletes those
    // entries (mode 2).
    void RemoveAuthorFromEntries(const WString& author, int mode);
    void LiteratureListCommand();
    // The modeless lists: a second command brings the open window back.
    void AttachmentListCommand();
    void KeywordTreeCommand();
    // Keeps in the reference list the entries that carry a keyword picked in the chooser: of
    // those the current entry shares (mode 0) or of all (mode 1).
    void FilterLinkList(int mode);
    // Offers the web and mail addresses of the shown text that are no attachments yet, and adds
    // the chosen ones to the entry's attachments.
    void HyperlinksToAttachments();
    // Entry commands that open the entry editor (NotizenhorstEditor.cpp). A new entry may start
    // with the text of a file; insert puts it behind the shown entry; change works on the shown entry.
    void NewEntryCommand(const QString& preloadPath = QString());
    void InsertEntryCommand();
    void EditEntryCommand();
    // True while the entry editor runs; child windows' entry requests wait for its end.
    bool IsEditorOpen() const { return editorOpen_; }
    // The entry editor's search (NotizenhorstEditorSearch.cpp): the search dialog over the editor,
    // its results in the editor's own result window, which closes with the editor.
    void SearchFromEditor(QWidget* editor, const WString& term) override;
    void RenumberEditorResults(unsigned entry, bool inserted) override;
    void CloseEditorResults() override;
    // The translation and the synonyms of a selected word from the foreign-word list
    // (NotizenhorstWordLists.cpp); the synonyms window opens beside `owner`.
    void ShowTranslation();
    void ShowSynonyms(QWidget* owner, const WString& selection);
    WFremd& ForeignWords() { return fremd_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnCommand(int id) override;
    void OnPopupCommand(MainCommands::Popup popup, int id) override;
    void OnInitMainMenu() override;
    void OnInitPopup(MainCommands::Popup popup) override;
    bool OnCloseQuery() override;
    void OnTextSelectionChanged(ExtendedRTB* box) override;
    void OnKeywordSelect() override;
    void OnLinkClick() override;
    void OnLinkActivate() override;
    void OnLinkColumnClick(int column) override;
    void OnFirstButton() override { FirstEntry(); }
    void OnBackButton() override { PreviousEntry(); }
    void OnNextButton() override { NextEntry(); }
    void OnLastButton() override { LastEntry(); }
    void OnHighlightClick() override { ToggleKeywordHighlight(); }
    void OnSplitBarMoved(WSplitBar* bar, int position) override;
    void OnResized() override;
    void OnChildRequest(qint64 value, QObject* sender) override;
    void OnAttachmentLabelClick() override;

private:
    // Searches and the result window (NotizenhorstSearch.cpp).
    void ConnectSearchControls();
    void SearchSelectedText();
    void ShowListInResults(const WString& list, int mode, const SearchParameters& search);
    // The user going from the result window to this one minimises the result window.
    void OnFocusWindowChanged(QWindow* window);
    // The result window's value-0 request; true when it changed an entry, which ends the handling.
    bool OnResultWindowRequest();
    void AllResultsToBookmarks(const WArray<long>& numbers);
    void RunEntryEditor(int mode, bool insert);
    // The editor's small windows, opened for it by this window (NotizenhorstEditorWindows.cpp).
    EditorWindows MakeEditorWindows();

    // Child-window notifications: an entry number to show, then what the sender asked for besides.
    // False when the number was refused (the editor runs, or it names no entry).
    bool ShowRequestedEntry(qint64 value);
    // Whether the window that posted an entry number asked to open it in the editor.
    [[nodiscard]] bool EditRequested(QObject* sender);
    void FinishChildRequest(QObject* sender);
    // The bookmark commands that need a bookmark, enabled exactly when one exists.
    void EnableBookmarkCommands();
    // The requests of the title list and the reference analysis (notification 0), and whether the
    // analysis stays in front after a bookmark request.
    void ReadSearchWindowRequests(QObject* sender);
    [[nodiscard]] bool SearchWindowStaysInFront(QObject* sender);
    void AddRequestedBookmark(unsigned entry);
    // The reference list's preview of the entry in `row` (mouse resting on it).
    void ConnectLinkPreview();
    void ShowLinkTooltip(int row);

    // Start-up and shut-down.
    [[nodiscard]] bool StartUp(const CommandLine& commandLine);
    void LoadWindowSettings();
    // The system's end of the session (NotizenhorstSessionEnd.cpp): a signal's request to end, kept
    // until the program is between commands; the session manager's request, which asks at once and
    // ends nothing, or, with a command in progress, cancels the logout and keeps the request.
    void RequestEnd();
    [[nodiscard]] bool AskToEnd();
    // The session manager's end after its request: carried out by the close, which asks nothing
    // that the answer to the request holds.
    void EndForSessionManager();
    // Every question of the close (the save question, the result windows', the bookmarks' that
    // cannot be written, the extra backup's), answered and acted on, nothing closed yet: true when
    // the program may end.
    [[nodiscard]] bool AskEndQuestions();
    // What the answered questions leave: the other windows close, the settings and word lists are
    // written, the backup copies finished. False when a window stayed open. Every box of it, the
    // other windows' own closes among them, goes where `report` says: in a box, or on the error
    // output at the session manager's end, which nobody answers.
    [[nodiscard]] bool CarryOutEnd(MessageBox::Report report);
    // What keeps the program from ending now: a modal window, a command in progress beneath the
    // event loop, a list window still building.
    [[nodiscard]] static bool EndIsHeld();
    // A logout cancelled while a command was in progress is told now, once.
    void TellWhyTheLogoutWasCancelled();
    // The modal window that keeps the program open comes to the user.
    void BringHoldingWindowToUser();
    // The one kept request to close, carried out once the program is between commands.
    BetweenCommands& CloseRequest();
    // A close refused while a command is in progress or a list window builds comes again once the
    // program is between commands and no list window builds.
    void RetryCloseLater();
    void SaveWindowSettings();
    void ApplyFontsAndColours();
    void BuildAcceleratorTable();
    // The actions of the commands that have hot keys.
    [[nodiscard]] QList<QAction*> HotKeyActions() const;
    // Reads the shorthand file; a missing file is reported and switches shorthand off.
    void LoadStenoFile();

    // Single instance: the option read straight from the settings file, the check at start-up,
    // and the later starts taken one at a time once no modal window or job is active.
    [[nodiscard]] bool ReadOneInstanceOption() const;
    [[nodiscard]] bool CheckOneInstance(const QStringList& arguments);
    void TakePendingStarts();
    void TakeStart(const CommandLine& start);
    // For a later start: the window that holds the program (a modal window) comes forward, else the
    // main window, out of the tray or minimised, as the user's request from outside.
    void BringForwardForStart();

    // Tray: hidden on minimising with "Systray" on where the desktop has a tray, once no modal window
    // is open.
    void OnMinimize();
    void HideInTray();
    // The window back to the user, out of the tray or minimised into the state it had, in front and
    // with the keyboard: asked in the program (a child window's request), or from outside it (the
    // tray icon, a later start), where the window manager decides.
    void ShowInFront(KeyboardFocus::Asked asked = KeyboardFocus::Asked::InThisProgram);
    // With "Autoclip" on, opens the editor for a new entry from the clipboard's text unless the last
    // entry already holds it; true when there was nothing to offer.
    bool NewEntryFromClipboard();

    // Loads the data file at `path` (LoadDataPath), asks about a loaded backup copy and remembers
    // the file; false when it was not loaded whole.
    [[nodiscard]] bool OpenDataPath(const QString& path, const QString& loadedBackupText);
    // Loading through the job runner; false when nothing was loaded (the previous card index and
    // path stay) or the file was loaded only in part (its entries stay, under no name).
    [[nodiscard]] bool LoadDataPath(const QString& path);
    // The data-file path names a backup copy: one loaded in place of its data file.
    [[nodiscard]] bool DataFileIsBackupCopy() const;
    // The bookmarks of the file just read, stamped as `read` before the read: a data file's side
    // file, or a backup copy's own bookmarks when they belong to that copy.
    void LoadBookmarksOfReadFile(const FileStamp& read);
    void CheckLoadedBackup(const QString& question);
    // Writes the data file's path into the settings file at once, so that a start after a crash
    // opens it (and offers its newer backup copy).
    void RememberDataFile();
    // True when `path` is a CSV file, which the CSV import then read in place of the card index.
    [[nodiscard]] bool OpenedAsCsv(const QString& path);
    // The open dialog and the load of the file chosen there, once the card index may be left (its
    // changes offered to save, the extra backup made).
    void OpenChosenFile();
    // Before a file dialog takes the place of the file chooser that found no data file: says where
    // it looked and where its folder is set.
    void TellChooserFoundNothing(const QString& caption, const QString& nextStep);
    // A CSV file by its extension, in any case; such a file is never read as a data file.
    [[nodiscard]] static bool IsCsvPath(const QString& path);
    // The name a card index is saved under when `chosen` is chosen: ".nhn" put on a name without
    // extension, and in place of one (in any case) that names a file the program reads in another
    // way (CSV, exchange) or writes beside a data file (backup copy, bookmarks): such a file would
    // be lost, could not be opened again, or the card index would be its own backup copy.
    [[nodiscard]] static QString DataFileName(const QString& chosen);
    // The file a start names, read in place of the empty card index; true when it was read whole.
    [[nodiscard]] bool LoadStartFile(const QString& path);
    // False when the user cancelled or the save failed: the caller then stops.
    [[nodiscard]] bool OfferToSaveChanges(const QString& caption, const QString& question);
    // The checks before an extra backup copy (folder given, folder there, data file there), asked as
    // "Backupabfrage" says; Yes opens the settings and checks again.
    enum class ExtraBackupPlace {
        Ready,
        Missing,
        Cancelled
    };
    [[nodiscard]] ExtraBackupPlace CheckExtraBackupPlace(const QString& dataPath, bool& settingsOpened);
    // A failed save told with the system's reason.
    void ReportSaveFailure(const QString& path, const QString& reason);
    // What a bookmarks file that cannot be written leads to: a box that says so, or at the end of the
    // run, where unsaved bookmarks would be gone for good, the question whether to quit without them
    // ("Nein", the default, keeps the program running, so they can still be saved with the card
    // index under another name).
    enum class UnsavedBookmarks {
        Told,
        AskBeforeQuit
    };
    // The one writer of the bookmarks' side file beside the data file: writes `bookmarks` when they
    // `fitDataFile`, that is, number the entries of the data file as it is on disk
    // (BookmarksFitDataFile where the card index leaves its file or the run ends; the bookmarks
    // taken with a save's snapshot once that save has written them). True when they were written,
    // needed no write or did not fit, had no room beside the data file (said once, beside the
    // caption), may not be written by this card index (another's file: said in the backup warnings
    // pane), or the user chose to quit without them; a failure has been told (or asked about) then.
    bool SaveBookmarks(const WArray<unsigned>& bookmarks, bool fitDataFile,
                       UnsavedBookmarks unsaved = UnsavedBookmarks::Told);
    // The same for the bookmarks in memory, as the card index leaves its file or the run ends.
    bool SaveBookmarksOfLeftFile(UnsavedBookmarks unsaved = UnsavedBookmarks::Told)
    {
        return SaveBookmarks(bookmarks_.GetBookmarks(), BookmarksFitDataFile(), unsaved);
    }
    // The bookmarks number the entries of the data file on disk: the card index holds no change
    // that the user declined to save ("Nein" leaves the file, and so its side file, as they were).
    [[nodiscard]] bool BookmarksFitDataFile() const { return !settings_.dataChanged; }
    // Starts writing the card index to the data-file path, behind the backup copies asked for
    // before; `previousPath` is the path again should the write fail.
    void WriteDataFile(const WString& previousPath, bool withBookmarks);
    // What the end of a save needs of its start: its path, the path before it, the card index's
    // change count when it began, whether the bookmarks follow it and which: those of its snapshot
    // (an entry deleted while the file is written renumbers the bookmarks in memory).
    struct SaveStart {
        QString path;
        WString previousPath;
        quint64 changeCount = 0;
        bool withBookmarks = false;
        WArray<unsigned> bookmarks;
    };
    // The end of the save WriteDataFile started, run by the writer (see WaitForSave); false when
    // it failed.
    [[nodiscard]] bool FinishSave(const SaveStart& save, const CardIndexWriter::SaveResult& result);
    // The card index writer's failures go to the status bar; the card index lets it go before changes.
    void ConnectBackups();
    // At the close: waits for the backup copies still asked for; a failure is told in a box, as the
    // status bar goes with the window.
    void FinishBackupsAtClose();
    [[nodiscard]] QString AskFile(const FileDialogRequest& request);
    [[nodiscard]] QStringList AskFiles(const FileDialogRequest& request);
    // Asks for a name (DataFileName), asks before overwriting (WriteTarget) and writes the card
    // index; false when cancelled or failed (reported), the path then as it was.
    [[nodiscard]] bool SaveUnderChosenName(FileDialogRequest request, bool withBookmarks,
                                           SaveWait wait = SaveWait::Written);
    // The text of the question before a save replaces the existing file at `path`: it names the
    // entries lost when that file was loaded only in part, and says when it is a card index.
    [[nodiscard]] QString OverwriteText(const QString& path) const;
    // The duplicate question of the commands that add files: the merge check to use; none when the
    // question was closed without "Ok" (Escape, the close box), which ends the command.
    [[nodiscard]] std::optional<unsigned> AskMergeCriteria();
    // The end of an import: the question whether to save under a new name, the modified flag, the
    // reference question and the display.
    void FinishImport(const QString& saveQuestion, const FileDialogRequest& saveRequest,
                      const QString& rebuildQuestion);
    // Records the change, then, with "Verweisabfrage" on, asks whether to rebuild the cross-references
    // (ReferenceRebuildQuestion).
    void OfferLinkRebuild(const QString& question, const QString& caption = QString());
    // The question of the commands that change many entries, asked when "Verweisabfrage" is on; its
    // caption "Verweise erstellen" unless `caption` names another.
    [[nodiscard]] ReferenceRebuildQuestion::Texts LinkRebuildTexts(const QString& question,
                                                                   const QString& caption = QString()) const;
    void FixKeywords();
    void FixAttachmentPaths();
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QString FolderOf(const QString& path) const;
    // Where the file dialogs open: the data file's folder; without one, for opening, the data-file
    // folder of the settings when it exists; else the home folder.
    QString DialogStartFolder(bool tryDataFolder) const;

    // Display.
    void SetCurrentAndShow(unsigned entry, bool noHistory = false);
    void FillEntryBoxes(const SDaten& entry);
    void fitCaptions();
    void RenderText(ExtendedRTB* box);
    void HighlightKeywords();
    void FillKeywordList(const WString& keywords);
    WString KeywordListToField() const;
    void ApplyKeywordSort();
    void FillReferenceRows(const WArray<EntryDisplay::ReferenceRow>& rows);
    void SortReferenceList();
    void UpdateStatusBar();
    // The backup warnings in a status pane of their own, left of the others, while one stands.
    void ShowBackupState();
    // Sets (or, with an empty text, takes away) the warning of one kind of backup and shows the pane.
    void SetBackupWarning(BackupWarnings::Kind kind, const QString& warning);
    void UpdateCommandStates();
    // The caption names the data file; the side files its name leaves no room for are said with it.
    void UpdateCaption();
    // Says once, in the backup warnings' pane, which side files the data file's name leaves no room
    // for, as the card index gets that name; it stands while the name stays.
    void NoteSideFilesWithoutRoom();
    void EnableCopy(bool enabled);
    void ShowAttachmentLink(bool on);
    void ShowBookmarkState(unsigned entry);
    void ToggleKeywordHighlight();
    void FilterLinksBySelectedKeywords();
    void CopySelectedKeywords();
    void CopyCommand();
    void CopyFromBox(ExtendedRTB* box);
    // The entry number a text starts with when it lies in 1..count, else 0.
    unsigned EntryNumberIn(const QString& text) const;
    unsigned SelectedEntryNumber(const ExtendedRTB* box) const;
    void GoToSelectedNumber(ExtendedRTB* box);
    void ToggleLinkedEntryView();
    void MakeLinkedEntryCurrent();
    void BackToCurrentEntry();
    // Opens the help file with the desktop's viewer; tells the user when it is missing or no
    // viewer took it.
    void HelpFileCommand();
    // Shows the text in the full view: replaced in the open window, else in a new one.
    void ShowTextInFullView(const QString& text);
    void OnFindReplace(bool findNext);
    [[nodiscard]] int FindNextInText(const QString& text, bool matchCase, bool wholeWord);
    void FindInTextFinished();
    void SetToolButton(MainCommands::ToolButton button, bool enabled);
    void SetCommand(MainCommands::MainCommand command, bool enabled);
    // The tool button and the menu command it stands for, together.
    void SetToolButtonAndCommand(MainCommands::ToolButton button, bool enabled);
    void OnTextMenu(MainCommands::TextMenu item);
    void OnKeywordMenu(MainCommands::KeywordMenu item);
    void OnRemarkMenu(MainCommands::RemarkMenu item);
    void OnReferenceMenu(MainCommands::ReferenceMenu item);

    // Layout. The remembered layout describes the window at its normal (not maximised) size, so
    // it is stored and applied there, whatever the window's state.
    void LayoutStatusPanes();
    // Gives the backup warning pane its warnings and shows it while one stands; its width then, which
    // keeps to `room` (what the entry's panes leave) as far as it can.
    int ShowBackupWarningPane(QStatusBar* bar, int room);
    // The widths the entry's status panes need for their numbers and marks (EntryDisplay).
    WArray<int> LeastStatusPaneWidths(int gripWidth) const;
    void SaveDesignerLayout();
    void ApplySavedLayout();
    void RestoreDesignerLayout();
    void StorePaneLayout();
    QWidget* PaneWidget(PaneLayout::Part part) const;
    // The panes as the resize shares place them in a client area of `size`.
    PaneLayout PanesAt(QSize size) const;
    // Makes `panes`, an arrangement for a client area of `size`, the window's own: the base of
    // the resize shares, laid out for the present size and shown kept sound.
    void SetPanes(const PaneLayout& panes, QSize size);
    // After the resize shares: what they alone cannot keep sound.
    void KeepPanesSound(QSize size);
    // A control that the window moved or sized itself keeps that place from now on.
    void KeepPlace(QWidget* control);
    QRect NormalGeometry() const;
    QSize ClientSizeOf(QSize windowSize) const;
    QSize SmallestWindowSize() const;

    // Preferences (NotizenhorstPreferences.cpp): the shown entry rendered anew after a change of
    // fonts or highlighting.
    void RefreshText();
    // Entry commands' shared steps (NotizenhorstEntries.cpp).
    void StampWhenOn(SDaten& entry) const;
    // Stores the shown entry, stamped, and finishes the change: modified flag, backup copy,
    // the shown entry displayed again.
    void StoreShownEntry(SDaten entry);
    void RedisplayShownEntry();
    // The bookmark window after the bookmarks were renumbered: refilled, or closed when none is left.
    void RefreshBookmarkWindow();
    // Records the change of the entries, then asks whether to rebuild the cross-references
    // (ReferenceRebuildQuestion); true when they were rebuilt.
    bool OfferReferenceRebuild(const QString& question);
    // The rebuild of the cross-references over this window, recording through RecordChange.
    [[nodiscard]] ReferenceRebuildQuestion ReferenceRebuild();
    // The selection of the entry text, blanks removed at both ends, with stored line ends.
    WString SelectedEntryText() const;
    // Removes one keyword item per text from the shown entry and stores it.
    void RemoveKeywordItems(const WArray<WString>& keywords);
    // Runs the insert job (6) on the insert buffer; true when it completed.
    [[nodiscard]] bool RunInsertJob();
    // The windows that list entry numbers follow an entry inserted or deleted at `entry` (the open
    // result window and the bookmarks), or moved; the open title list checks its entries again.
    void RenumberEntryLists(unsigned entry, bool inserted);
    void RenumberEntryListsAfterMove(unsigned from, unsigned to);
    void MarkTitleListChanged();
    // Looks up the selected word in the foreign-word list for the context menus; true when a
    // meaning was found.
    bool LookUpTranslation(const WString& selection);

    static bool IsAvailable(MainCommands::MainCommand command);
    static bool IsPopupItemAvailable(MainCommands::Popup popup, int id);

    WDaten daten_;
    WSettings settings_;
    WFremd fremd_;
    WKorrekt korrekt_;
    WSteno steno_;
    WHKData hotkeys_;
    WLesezeichen bookmarks_;
    // The data file as it was last read or written here; a save asks before overwriting changes
    // that another program made since.
    FileStamp dataFileStamp_;
    // A data file that loaded only in part: what could not be read is still in it, so saving over
    // it asks in words of its own.
    QString partlyLoadedPath_;
    // Entries of other files came in since the data file was last read or written (a combine, an
    // import): the card index in memory is no longer that file's, and a save over the file asks as
    // over any other card index.
    bool holdsOtherFilesEntries_ = false;
    // Writes the data file and the backup copy; it keeps the save being written until its end ran.
    CardIndexWriter backups_;
    // Why the last backup copy or extra backup was not made, shown in a status pane of its own until
    // a later one of its kind is made (or a save holds everything the copy missed).
    BackupWarnings backupWarnings_;
    ElidedLabel* backupWarningPane_ = nullptr;  // hidden while no warning stands
    // The data file whose side files without room are said in the pane now.
    QString sideFilesNotedFor_;
    // The backup copy read last came without bookmarks known to be its own: the question after its
    // load says so.
    bool copyBookmarksUnknown_ = false;

    // The child windows go before the data they were handed.
    ChildWindows children_;
    // The reference-list row the preview was last shown for; invalid once the list is refilled.
    QPersistentModelIndex hoverRow_;
    // The window that had the focus last: the result window, or another one.
    QPointer<QWindow> lastFocusWindow_;
    // True while the entry editor runs.
    bool editorOpen_ = false;
    // The window manager's close reaches the window also while a modal window blocks it.
    BlockedClose blockedClose_{this};
    // The meanings and the word of the selection a context menu opened on.
    WArray<WString> translations_;
    FileDialogHandler fileDialog_;
    AppPaths programPaths_;

    QString userFolder_;
    std::unique_ptr<SingleInstance> singleInstance_;
    QList<QStringList> pendingStarts_;
    BetweenCommands* pendingStartsWait_ = nullptr;
    // The kept request to close, from a signal, the session manager or a close refused while a
    // command was in progress; its timer's object name is "closeRetry".
    BetweenCommands* closeRetry_ = nullptr;
    // Where the end of the program stands, for the close box, the signals and the session manager.
    SessionEndState endState_;
    bool takingStarts_ = false;
    // The latest later start's request from outside, while its windows come: until its starts are taken.
    std::optional<KeyboardFocus::RequestFromOutside> startRequest_;
    bool handedOver_ = false;
    BSysTray tray_;
    // Minimising to the tray waits until the program is between commands (a modal window closed).
    BetweenCommands* trayWait_ = nullptr;

    unsigned tempEntry_ = 0;
    int tempLinkRow_ = -1;
    unsigned linkSortColumn_ = 0;
    bool linkSortFlags_[2] = {true, false};
    // The template's layout, taken at start-up, with the client and window rectangles it has.
    PaneLayout designerPanes_;
    QSize designerClient_;
    QRect designerWindow_;
    PaneLayout::Limits paneLimits_;
    QString initialCaption_;
    TextFindRange findRange_;
};
