#pragma once

#include "data/SDaten.h"
#include "editor/EditorWindows.h"
#include "editor/FormNeueingabe_Base.h"
#include "platform/widgets/WFindReplaceDialog.h"

#include <QPointer>

#include <memory>

class CardIndexWriter;
class EditorSearch;
class FormDropFrage;
class FormStarthinweis;
class TypedKeyPlaces;
class WDaten;

class WFremd;
class WHKData;
class WKorrekt;
class WLesezeichen;
class WSettings;
class WSteno;

// The entry editor: writes a new entry (appended, or inserted behind the shown one) or changes
// the shown entry. The main window keeps one object for the whole run; its window and the
// windows it opens are made anew at every opening. It reports back only through the card index,
// the modified flag and the bookmarks.
class FormNeueingabe : public FormNeueingabe_Base
{
    Q_OBJECT
public:
    static constexpr int kModeNew = 1;
    static constexpr int kModeChange = 2;

    FormNeueingabe();
    ~FormNeueingabe() override;

    // The objects of the main window the editor works with (not owned), the mode and, for a
    // new entry, whether it goes behind the shown entry instead of the end.
    void SetData(WDaten* data, WSettings* settings, WFremd* fremd, WKorrekt* korrekt, WSteno* steno, WHKData* hotkeys,
                 WLesezeichen* bookmarks, int mode, bool insert);
    // The search windows, when the program has them; without, the search commands stay disabled.
    void SetSearch(EditorSearch* search) { search_ = search; }
    // Where the backup copy goes after saving (not owned); without one none is written.
    void SetBackups(CardIndexWriter* backups) { backups_ = backups; }
    // The small windows the editor opens; a command whose window is missing stays disabled.
    void SetWindows(EditorWindows windows) { windows_ = std::move(windows); }

    // The keywords without repetitions (see KeywordField::RemoveDuplicates); sets the flag
    // duplicates found.
    [[nodiscard]] WString RemoveDuplicateKeywords(const WString& keywords, const WString& separator,
                                                  bool joinWithComma);
    // The time-stamp field after saving in the present mode.
    [[nodiscard]] WString MakeTimestamp(const WString& field) const;

    // Public for the tests: the workers behind the menus.
    void SaveEntry();
    void WrapSelection(const WString& opening, const WString& closing);
    void InsertColorTag(const QColor& colour);
    void InsertFontTag(const QString& face, int points);
    void RepeatLastFormat();
    // Expands the abbreviations before `place`, a cursor in a text box.
    void ExpandSteno(QTextCursor& place);
    void ToggleAutocorrect();
    void ToggleSteno();
    void HighlightKeywords();
    void NewAttachment();
    void EditAttachment();
    void DeleteAttachment();
    void AddDroppedAttachments(const QStringList& paths);
    void HarvestHyperlinks();
    void InsertSymbol();
    void ShowFindReplace();
    WFindReplaceDialog* FindDialog() const { return findDialog_; }
    void AddSelectionToKeywords(const WString& text);
    void RemoveSelectionFromKeywords(const WString& text);
    void SetTitleFromSelection();
    void AddSelectionToAutocorrect(ExtendedRTB* box);
    void ShowTranslation(ExtendedRTB* box);
    void ShowSynonyms();
    void InsertDateTime(bool date);
    void QuickAuthorInput();
    void TakeKeywordsFromPreviousEntry();

    // The colour and font dialogs; tests answer them. An invalid colour or an empty face cancels.
    using ColourChooser = std::function<QColor(QWidget*)>;
    using FontChooser = std::function<QFont(QWidget*, bool*)>;
    void SetColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }
    void SetFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnOk() override { SaveEntry(); }
    void OnCancel() override;
    void OnMenuCommand(int id) override;
    void OnToolButton(int position) override;
    void OnPopupCommand(Popup popup, int id) override;
    void OnMenuInit() override;
    void OnPopupInit(Popup popup) override;
    void OnQuickAuthor() override { QuickAuthorInput(); }
    void OnBoxKeyDown(ExtendedRTB* box, const QKeyEvent& event) override;
    void OnBoxKeyUp(ExtendedRTB* box, const QKeyEvent& event) override;
    void OnBoxMouseUp(ExtendedRTB* box) override;
    void OnBoxFocus(ExtendedRTB* box, bool gotFocus) override;
    void OnKeywordsChanged() override;
    void OnLinksDoubleClick() override;
    void OnLinksDropped(const QStringList& paths) override;
    void OnDropFiles(const QStringList& paths) override;

private:
    // Opening and the text box's own opening step.
    void InitEntryEditor();
    void OnMainTextCreate();
    void LoadEntryIntoBoxes(const SDaten& entry);
    void ApplyFontsAndColours();
    // The entry a change or an insertion works on: the shown one, checked against the card index.
    [[nodiscard]] unsigned EntryForEditor() const;
    // Inserts the new entry behind the shown one, records the change and offers the rebuild of the
    // cross-references.
    void InsertNewEntry();
    // Marks the card index changed and asks for its backup copy.
    void RecordChange();
    void SavePlacement();
    // Saves the placement and closes the windows the editor opened, as the editor closes.
    void Leave();
    // Ends the run with `result` after Leave.
    void Finish(int result);
    [[nodiscard]] bool BoxesHoldText() const;
    // The typed work that closing without storing would drop: in a new entry whatever a box or the
    // attachment list holds, in a change whatever differs from the entry as it was opened. The close
    // question asks for it, and OK with an empty text keeps the editor open for it.
    [[nodiscard]] bool HoldsTypedWork() const;
    // Says that an entry needs a text and puts the keyboard into the text box.
    void AskForText();
    // The notice after RemoveDuplicateKeywords dropped a keyword.
    void ReportDuplicateKeywords();

    // Window frame.
    void ApplyHotKeys();
    void EnableClipboardCommands(bool enable);
    void EnableFormatCommands(bool enable);
    void EnableToolbarButton(int position, bool enable);
    void SetClipboardStates(ExtendedRTB* box);
    void CutFromFocusedField();
    void CopyFromFocusedField();
    void PasteIntoFocusedField();
    // The text box the commands act on: the control of this window that has the focus, kept while a
    // menu, the menu bar or another window (a dialog) holds the keyboard for a while.
    [[nodiscard]] ExtendedRTB* FocusedBox() const;
    void OnFocusChanged(QWidget* now);
    // By the offered formats alone: reading a large clipboard from another program can take long,
    // and a paste of a format that comes back empty pastes nothing.
    [[nodiscard]] static bool ClipboardOffersText();

    // Format commands.
    void ChooseColour();
    void ChooseFont();
    // The text box the format commands act on: the text box when it has the focus, else none.
    [[nodiscard]] ExtendedRTB* FormatBox() const;
    void WrapFormat(ExtendedRTB* target, const WString& opening, const WString& closing, bool dropLineEnd);
    void StoreLastFormat(const WString& opening, const WString& closing);

    // Keyboard aids.
    void StartKeyboardAids();
    // The emphasis of the keywords last read from the keyword box over the text in view.
    void ShowEmphasis();
    void LoadStenoFile();

    // Attachments and the other commands.
    [[nodiscard]] WString AttachmentItem(const QString& text) const;
    [[nodiscard]] QString AttachmentBase() const;
    [[nodiscard]] WString JoinedLinks() const;
    [[nodiscard]] bool IsCommandAvailable(int id) const;
    [[nodiscard]] bool LookUpTranslation(const WString& selection);
    void OnOtherMenuCommand(int id);
    void OnOtherPopupCommand(Popup popup, int id);
    enum class FindRequest {
        FindNext,
        Replace,
        ReplaceAll
    };
    void OnFindReplace(FindRequest request);
    [[nodiscard]] bool FindNext();
    void ReplaceOnce();
    void ReplaceAll();
    void FinishSearch();
    [[nodiscard]] int FindFlags() const;
    // The texts of the boxes and the attachments as the opening left them.
    [[nodiscard]] QStringList EntrySnapshot() const;

    WDaten* data_ = nullptr;
    WSettings* settings_ = nullptr;
    WFremd* fremd_ = nullptr;
    WKorrekt* korrekt_ = nullptr;
    WSteno* steno_ = nullptr;
    WHKData* hotkeys_ = nullptr;
    WLesezeichen* bookmarks_ = nullptr;
    EditorSearch* search_ = nullptr;
    CardIndexWriter* backups_ = nullptr;
    EditorWindows windows_;
    QStringList opened_;
    WArray<WString> translation_;
    WArray<WString> emphasisKeywords_;
    WArray<WString> lastFormat_{WString(), WString()};
    int focusedField_ = 0;
    int authorPreselection_ = -1;
    int mode_ = 0;
    bool duplicatesFound_ = false;
    SDaten record_;
    bool insert_ = false;
    bool lastFormatPresent_ = false;
    int findStart_ = -1;
    int findEnd_ = -1;
    int findPosition_ = 0;
    QString attachmentFolder_;
    WString findText_;
    WString replaceText_;
    bool findMatchCase_ = false;
    bool findWholeWord_ = false;
    // Whether the clipboard offers text, kept when it changes while the window is open: asking it
    // at every key can wait on another program.
    bool clipboardOffersText_ = false;
    QMetaObject::Connection clipboardWatch_;
    // The control of the open window that has the focus (see FocusedBox).
    QPointer<QWidget> focus_;
    QMetaObject::Connection focusWatch_;

    std::unique_ptr<TypedKeyPlaces> typedKeys_;
    std::unique_ptr<FormStarthinweis> jobWindow_;
    std::unique_ptr<FormDropFrage> dropQuestion_;
    QPointer<WFindReplaceDialog> findDialog_;
    ColourChooser chooseColour_;
    FontChooser chooseFont_;
};
