// The entry editor's other commands: symbols, find and replace in the text, keywords and title
// from a selection, autocorrect, translation and synonyms, date and time, the quick inputs, the
// keywords of the shown entry and dropped text files.
#include "editor/FormNeueingabe.h"

#include "data/WDaten.h"
#include "editor/AutocorrectSelection.h"
#include "editor/EditorSearch.h"
#include "editor/KeywordField.h"
#include "editor/MeaningsText.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "platform/FileExtension.h"
#include "platform/LineEnds.h"
#include "platform/RichEdit.h"
#include "platform/TextRules.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WFindReplaceDialog.h"
#include "services/FormDropFrage.h"
#include "settings/WSettings.h"

namespace {

// Reads the box through LineEnds::fromWidget, the reverse of setBoxText. The keyword methods split
// and compare this form, and RemoveSelectionFromKeywords counts CR LF pairs in it because the box
// holds one character for each of them.
WString boxText(const ExtendedRTB* box)
{
    return WString(LineEnds::fromWidget(box->GetText()));
}

void setBoxText(ExtendedRTB* box, const WString& text)
{
    box->SetText(LineEnds::toWidget(text));
}

// The keyword box after keywords were added at its end: the caret stands behind them, so typing
// goes on after what was added.
void setKeywordsAdded(ExtendedRTB* box, const WString& keywords)
{
    setBoxText(box, keywords);
    box->moveCursor(QTextCursor::End);
}

// Where the keyword `keyword` stands as a whole item of the keyword text (A-Z folded), with the
// separator that follows it (or the one before it, for the last item); {-1, 0} when it is none.
std::pair<qsizetype, qsizetype> keywordItemRange(const QString& keywords, const QString& keyword,
                                                 const QString& separator)
{
    // Walks the items from left to right. With separator "," and keywords "Rom,Paris,Wien", the
    // keyword "paris" gives {4, 6}, covering "Paris,". "Wien" is the last item, so it gives {9,
    // 5}, covering ",Wien". A lone item "Rom" gives {0, 3}, since no separator stands before it.
    qsizetype start = 0;
    // The <= lets an empty item after a trailing separator be tested too. After the last item,
    // start moves past the end and the loop stops.
    while (start <= keywords.size()) {
        qsizetype end = keywords.indexOf(separator, start);
        if (end < 0)
            end = keywords.size();
        if (TextRules::equalsFoldingAZ(QStringView(keywords).mid(start, end - start), keyword)) {
            if (end < keywords.size())
                return {start, end + separator.size() - start};
            // For the last item the separator before it is taken instead, so that no separator is
            // left dangling at the end. An item at position 0 has none before it.
            const qsizetype before = start >= separator.size() ? separator.size() : 0;
            return {start - before, end - start + before};
        }
        start = end + separator.size();
    }
    return {-1, 0};
}

}  // namespace

// A command whose window callback in windows_ is empty is unavailable. Autocorrect also needs
// korrekt_ and synonyms need fremd_. Every other id reports true. Menu and popup enabling use
// this, and the handlers check it again before they call the callback.
bool FormNeueingabe::IsCommandAvailable(int id) const
{
    switch (id) {
    case kSymbol: return bool(windows_.chooseSymbol);
    case kNewLink:
    case kEditLink: return bool(windows_.editAttachment);
    case kHarvestLinks: return bool(windows_.chooseLinks);
    case kEditAutocorrect: return bool(windows_.editAutocorrect) && korrekt_;
    case kMainSynonyms: return bool(windows_.showSynonyms) && fremd_;
    default: return true;
    }
}

// Receives the ids that OnMenuCommand does not handle itself. The keyword commands take their
// selection from whichever of the title box and the text box has the keyboard. If neither does,
// nothing happens.
void FormNeueingabe::OnOtherMenuCommand(int id)
{
    switch (id) {
    case kFindReplace: ShowFindReplace(); break;
    case kHarvestLinks: HarvestHyperlinks(); break;
    case kAddKeyword:
        if (rtb_titel->hasFocus())
            AddSelectionToKeywords(rtb_titel->GetSelText());
        else if (rtb_main->hasFocus())
            AddSelectionToKeywords(rtb_main->GetSelText());
        break;
    case kRemoveKeyword:
        if (rtb_titel->hasFocus())
            RemoveSelectionFromKeywords(rtb_titel->GetSelText());
        else if (rtb_main->hasFocus())
            RemoveSelectionFromKeywords(rtb_main->GetSelText());
        break;
    case kTitleFromSelection: SetTitleFromSelection(); break;
    case kSymbol: InsertSymbol(); break;
    case kNewLink: NewAttachment(); break;
    case kEditLink: EditAttachment(); break;
    case kDeleteLink: DeleteAttachment(); break;
    case kDate: InsertDateTime(true); break;
    case kTime: InsertDateTime(false); break;
    case kEditAutocorrect:
        if (IsCommandAvailable(kEditAutocorrect))
            windows_.editAutocorrect(this, WString());
        break;
    default: break;
    }
}

// Popup items other than the clipboard items arrive here from OnPopupCommand. The switch on the
// popup picks the box whose selection the command uses.
void FormNeueingabe::OnOtherPopupCommand(Popup popup, int id)
{
    switch (popup) {
    case Popup::Main:
        switch (id) {
        case kMainFindReplace: ShowFindReplace(); break;
        case kMainSearch:
            // The search gets the trimmed selection and runs only when a search window is set.
            if (search_)
                search_->SearchFromEditor(this, WString(rtb_main->GetSelText()).Trim());
            break;
        case kMainAddKeyword: AddSelectionToKeywords(rtb_main->GetSelText()); break;
        case kMainRemoveKeyword: RemoveSelectionFromKeywords(rtb_main->GetSelText()); break;
        case kMainTitle: SetTitleFromSelection(); break;
        case kMainAutocorrect: AddSelectionToAutocorrect(rtb_main); break;
        case kMainHarvestLinks: HarvestHyperlinks(); break;
        case kMainTranslation: ShowTranslation(rtb_main); break;
        case kMainSynonyms: ShowSynonyms(); break;
        default: break;
        }
        break;
    case Popup::Keyword:
        switch (id) {
        case kKeywordSearch:
            if (search_)
                search_->SearchFromEditor(this, WString(rtb_stichwort->GetSelText()).Trim());
            break;
        case kKeywordAutocorrect: AddSelectionToAutocorrect(rtb_stichwort); break;
        case kKeywordFromPrevious: TakeKeywordsFromPreviousEntry(); break;
        case kKeywordTranslation: ShowTranslation(rtb_stichwort); break;
        default: break;
        }
        break;
    case Popup::Author:
        if (id == kAuthorAutocorrect)
            AddSelectionToAutocorrect(rtb_autor);
        break;
    case Popup::Remark:
        if (id == kRemarkAutocorrect)
            AddSelectionToAutocorrect(rtb_vermerk);
        else if (id == kRemarkTranslation)
            ShowTranslation(rtb_vermerk);
        break;
    case Popup::Links:
        if (id == kLinksNew)
            NewAttachment();
        else if (id == kLinksEdit)
            EditAttachment();
        else if (id == kLinksDelete)
            DeleteAttachment();
        break;
    case Popup::Title:
        if (id == kTitleAddKeyword)
            AddSelectionToKeywords(rtb_titel->GetSelText());
        else if (id == kTitleRemoveKeyword)
            RemoveSelectionFromKeywords(rtb_titel->GetSelText());
        break;
    }
}

// Nothing happens when no text box has focus, when there is no chooser, or when the chooser
// returns false.
void FormNeueingabe::InsertSymbol()
{
    ExtendedRTB* box = FocusedBox();
    QString symbol;
    if (!box || !windows_.chooseSymbol || !windows_.chooseSymbol(this, &symbol))
        return;
    // The focus is set before the insertion. Otherwise the keyboard comes back only when the
    // window manager activates the window again.
    box->setFocus();
    box->ReplaceSel(symbol);
}

// Find and replace in the text, downwards only, within the selection the dialog started with.

int FormNeueingabe::FindFlags() const
{
    return (findMatchCase_ ? RichEdit::MatchCase : 0) | (findWholeWord_ ? RichEdit::WholeWord : 0);
}

// The selection that exists when the dialog opens becomes the search range, and searching starts
// at its beginning. Without a selection, findStart_ and findEnd_ are -1 and searching starts at 0.
void FormNeueingabe::ShowFindReplace()
{
    const QTextCursor cursor = rtb_main->textCursor();
    if (cursor.hasSelection()) {
        findStart_ = cursor.selectionStart();
        findEnd_ = cursor.selectionEnd();
        findPosition_ = findStart_;
    } else {
        findStart_ = findEnd_ = -1;
        findPosition_ = 0;
    }
    // The dialog is made once and then reused, so its signals are connected only once. A
    // FindReplace signal with findNext false is ignored.
    if (!findDialog_) {
        findDialog_ = new WFindReplaceDialog(this, true);
        connect(findDialog_, &WFindReplaceDialog::FindReplace, this, [this](bool findNext) {
            if (findNext)
                OnFindReplace(FindRequest::FindNext);
        });
        connect(findDialog_, &WFindReplaceDialog::Replace, this,
                [this](bool all) { OnFindReplace(all ? FindRequest::ReplaceAll : FindRequest::Replace); });
    }
    findDialog_->ShowFind();
}

void FormNeueingabe::OnFindReplace(FindRequest request)
{
    // The options are read again on every request, so changes made in the dialog between clicks
    // take effect.
    findMatchCase_ = findDialog_->MatchCase();
    findWholeWord_ = findDialog_->WholeWord();
    findText_ = findDialog_->FindText();
    replaceText_ = findDialog_->ReplaceText();
    // An empty search text finds nothing: it would match everywhere and never end replacing.
    if (findText_.isEmpty())
        return;
    switch (request) {
    case FindRequest::FindNext:
        if (!FindNext())
            FinishSearch();
        break;
    case FindRequest::Replace: ReplaceOnce(); break;
    case FindRequest::ReplaceAll: ReplaceAll(); break;
    }
}

// A findPosition_ of -1 means the range is used up. After one failed search, every further call
// returns false until ShowFindReplace sets a new start.
bool FormNeueingabe::FindNext()
{
    bool found = false;
    if (findPosition_ != -1) {
        const qsizetype at = rtb_main->FindText(findText_, findPosition_, findEnd_, FindFlags());
        found = at >= 0;
        if (found) {
            rtb_main->SetSel(at, at + findText_.size());
            // The next search starts behind the match. For example, "ab" found at 10 selects 10 to
            // 12 and continues from 12, so overlapping matches are skipped.
            findPosition_ = int(at + findText_.size());
        } else {
            findPosition_ = -1;
        }
    }
    // The focus and the scrolling happen whether or not a match was found.
    rtb_main->setFocus();
    rtb_main->ensureCursorVisible();
    return found;
}

// This replaces whatever is selected, which is normally the match that FindNext selected. With no
// selection, nothing is done.
void FormNeueingabe::ReplaceOnce()
{
    const QTextCursor cursor = rtb_main->textCursor();
    if (!cursor.hasSelection())
        return;
    rtb_main->setFocus();
    const qsizetype start = cursor.selectionStart();
    const qsizetype replaced = cursor.selectionEnd() - start;
    rtb_main->ReplaceSel(replaceText_);
    // The search continues behind the inserted text, so the replacement is never searched again.
    // Replacing "a" with "aa" therefore cannot repeat without end.
    findPosition_ = int(start + replaceText_.size());
    // This keeps the range over the same text. For example, with an end of 50, replacing a
    // 3-character match with 5 characters moves the end to 52.
    if (findEnd_ != -1)
        findEnd_ += int(replaceText_.size() - replaced);
    if (!FindNext())
        FinishSearch();
}

// All replacements are made in one edit block, so a single undo takes them all back. The search
// starts at findStart_, not at findPosition_, so earlier Find Next steps do not narrow it.
void FormNeueingabe::ReplaceAll()
{
    RichEdit edit(*rtb_main->document());
    QTextCursor block(rtb_main->document());
    block.beginEditBlock();
    qsizetype from = findStart_ != -1 ? findStart_ : 0;
    qsizetype end = findEnd_;
    int count = 0;
    // Each search runs to the end of the text (-1). The range end is checked by hand and moved by
    // the length difference after each replacement. For example, with a range of 0 to 20,
    // replacing "ab" with "xyz" raises the end by 1 each time.
    for (qsizetype at = edit.find(findText_, from, -1, FindFlags()); at >= 0;
         at = edit.find(findText_, from, -1, FindFlags())) {
        if (end != -1 && at + findText_.size() > end)
            break;
        edit.select(at, at + findText_.size());
        edit.replaceSelection(replaceText_);
        ++count;
        // Searching resumes behind the inserted text, so replacement text that contains the search
        // text is not matched again.
        from = at + replaceText_.size();
        if (end != -1)
            end += replaceText_.size() - findText_.size();
    }
    block.endEditBlock();
    findDialog_->close();
    MessageBox::information(this, QStringLiteral("Suchen"),
                            QStringLiteral("Suche beendet. %1 Elemente wurden ersetzt.").arg(count));
    rtb_main->SetSel(0, 0);
    rtb_main->setFocus();
}

// The selection the dialog started with is restored. ReplaceOnce has already shifted findEnd_ by
// its length changes, so the restored selection still covers the same text.
void FormNeueingabe::FinishSearch()
{
    findDialog_->close();
    MessageBox::information(this, QStringLiteral("Suche beendet"),
                            QStringLiteral("Die Suche ist beendet. Es wurde kein weiterer Suchbegriff gefunden."));
    if (findStart_ != -1)
        rtb_main->SetSel(findStart_, findEnd_);
}

// Keywords and title from a selection.

void FormNeueingabe::AddSelectionToKeywords(const WString& text)
{
    // The duplicate test compares the trimmed selection with the whole items of the split keyword
    // text.
    const WString keywords = boxText(rtb_stichwort);
    const WString separator = KeywordField::SeparatorOf(keywords);
    const WString keyword = text.Trim();
    if (keywords.Split(separator).contains(keyword)) {
        MessageBox::information(
            this, QStringLiteral("Doppelter Eintrag"),
            QStringLiteral("Dieses Stichwort existiert bereits. Das Hinzufügen wurde nicht durchgeführt."));
        return;
    }
    // The keyword is appended through a cursor at the end of the document, so the rest of the
    // box's text is not rewritten. The separator goes before it only when the box already holds
    // keywords.
    QTextCursor end(rtb_stichwort->document());
    end.movePosition(QTextCursor::End);
    end.insertText(LineEnds::toWidget((keywords.isEmpty() ? WString() : separator) + keyword));
}

// Unlike adding, removing matches items with A-Z folded. An empty selection is reported as not
// found.
void FormNeueingabe::RemoveSelectionFromKeywords(const WString& text)
{
    const WString keywords = boxText(rtb_stichwort);
    const WString separator = KeywordField::SeparatorOf(keywords);
    const WString keyword = text.Trim();
    // The keyword goes as a whole item with its separator, never as part of another keyword.
    const auto [start, length] =
        keyword.isEmpty() ? std::pair<qsizetype, qsizetype>{-1, 0} : keywordItemRange(keywords, keyword, separator);
    if (start < 0) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Das Stichwort wurde nicht gefunden. Bitte überprüfe die korrekte "
                                               "Schreibweise!"));
        return;
    }
    // The box counts a line end as one character where the text holds CR LF.
    const qsizetype lineEndsBefore = keywords.left(start).count(u"\r\n");
    const qsizetype lineEndsWithin = keywords.mid(start, length).count(u"\r\n");
    QTextCursor cursor(rtb_stichwort->document());
    cursor.setPosition(int(start - lineEndsBefore));
    cursor.setPosition(int(start - lineEndsBefore + length - lineEndsWithin), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void FormNeueingabe::SetTitleFromSelection()
{
    // Blanks selected with the words belong to the text, not to the title.
    const WString selection = rtb_main->GetSelText().Trim();
    // The question is asked only when a title exists. Yes is the default answer, and both No and
    // Cancel keep the old title. The menu items are enabled only for a selection that is not
    // blank, so the title is not cleared this way.
    if (!rtb_titel->document()->isEmpty()) {
        const MessageBox::Answer answer = MessageBox::yesNoCancel(
            this, QStringLiteral("Neue Überschrift"),
            QStringLiteral("Für diesen Eintrag wurde bereits eine Überschrift eingegeben. Soll diese mit dem "
                           "markierten Text als neue Überschrift ersetzt werden?"),
            MessageBox::Answer::Yes);
        if (answer != MessageBox::Answer::Yes)
            return;
    }
    rtb_titel->SetText(selection);
}

// Autocorrect, translation, synonyms.

void FormNeueingabe::AddSelectionToAutocorrect(ExtendedRTB* box)
{
    // AutocorrectSelection::Run gets a callback that opens the autocorrect editor with the
    // proposal it is handed.
    if (IsCommandAvailable(kEditAutocorrect))
        AutocorrectSelection::Run(*box, *korrekt_,
                                  [this](const WString& proposal) { windows_.editAutocorrect(this, proposal); });
}

// The result stays in translation_ for ShowTranslation. An empty first element counts as not
// found. OnPopupInit also calls this to enable the translation items, so a lookup runs each time
// one of those popups opens.
bool FormNeueingabe::LookUpTranslation(const WString& selection)
{
    translation_ = fremd_ ? MeaningsText::Lookup(*fremd_, selection) : WArray<WString>();
    return !translation_.value(0).isEmpty();
}

void FormNeueingabe::ShowTranslation(ExtendedRTB* box)
{
    // The second element is passed first and the first element second.
    if (LookUpTranslation(WString(box->GetSelText()).Trim()))
        MeaningsText::Show(this, translation_.value(1), translation_.value(0));
}

void FormNeueingabe::ShowSynonyms()
{
    if (!IsCommandAvailable(kMainSynonyms))
        return;
    // Unlike the other commands, the synonyms window gets the selection untrimmed.
    windows_.showSynonyms(this, WString(rtb_main->GetSelText()));
}

void FormNeueingabe::InsertDateTime(bool date)
{
    ExtendedRTB* box = FocusedBox();
    if (!box)
        return;
    // The box gets the clock from data_ before it formats, so the inserted date or time comes from
    // that clock. Each branch passes its format setting plus one and -1 for the other part.
    box->SetClock(data_->GetClock());
    box->ReplaceSel(date ? box->GetDateTimeString(settings_->DateFormat + 1, -1)
                         : box->GetDateTimeString(-1, settings_->TimeFormat + 1));
}

// The quick inputs and the keywords of the shown entry.

void FormNeueingabe::QuickAuthorInput()
{
    // focusedField_ is set by OnBoxFocus and stays set after the focus moves on. When the keyword
    // box was the last of the two boxes to get focus, this picks keywords from the text. Otherwise
    // it picks an author.
    if (focusedField_ != 2) {
        WString author;
        // authorPreselection_ is passed by address, so the chooser can update it between calls.
        if (!windows_.chooseAuthor || !windows_.chooseAuthor(this, &authorPreselection_, &author))
            return;
        rtb_autor->SetText(LineEnds::toWidget(author));
        // After an author is chosen, the keyboard moves on to the keyword box.
        rtb_stichwort->setFocus();
        return;
    }
    WString chosen;
    if (!windows_.chooseKeywords || !windows_.chooseKeywords(this, boxText(rtb_main), &chosen) || chosen.isEmpty())
        return;
    WString keywords = boxText(rtb_stichwort);
    // The chosen keywords are joined in the box's current style. An empty box takes them through
    // ToBox. Text without the line separator is joined with commas, for example "Rom,Paris" plus
    // "Wien" gives "Rom,Paris,Wien". Otherwise they are added after a line separator.
    WString separator = KeywordField::kLineSeparator;
    if (keywords.isEmpty()) {
        keywords = KeywordField::ToBox(chosen);
    } else if (!keywords.contains(KeywordField::kLineSeparator)) {
        keywords += u',' + chosen;
        separator = KeywordField::kCommaSeparator;
    } else {
        keywords += KeywordField::kLineSeparator + KeywordField::ToBox(chosen);
    }
    setKeywordsAdded(rtb_stichwort, RemoveDuplicateKeywords(keywords, separator, false));
    ReportDuplicateKeywords();
    rtb_stichwort->setFocus();
}

void FormNeueingabe::TakeKeywordsFromPreviousEntry()
{
    // An entry of 0 does nothing. Otherwise the keywords of entry number entry - 1 are read.
    // OnPopupInit offers this only in new-entry mode.
    const unsigned entry = EntryForEditor();
    if (entry == 0)
        return;
    const WString source = data_->GetEntry(long(entry) - 1)[SDaten::Keywords];
    WString keywords = boxText(rtb_stichwort);
    if (keywords.isEmpty()) {
        setKeywordsAdded(rtb_stichwort, KeywordField::ToBox(source));
        return;
    }
    // In comma style, each existing keyword is quoted and followed by a comma before the source
    // keywords are appended. For example, "Rom,Paris" and "Wien" give Quoted(Rom), Quoted(Paris),
    // then Wien.
    if (!keywords.contains(KeywordField::kLineSeparator)) {
        WString joined;
        for (const WString& keyword : keywords.Split(u","))
            joined += KeywordField::Quoted(keyword) + u',';
        setKeywordsAdded(rtb_stichwort, RemoveDuplicateKeywords(joined + source, KeywordField::kCommaSeparator, false));
        return;
    }
    // The source text is split on commas, and each item goes on its own line after the line
    // separator.
    for (const WString& keyword : source.Split(u","))
        keywords += KeywordField::kLineSeparator + keyword;
    setKeywordsAdded(rtb_stichwort, RemoveDuplicateKeywords(keywords, KeywordField::kLineSeparator, false));
}

void FormNeueingabe::OnDropFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString path = paths.first();
    const QString extension = FileExtension::of(path).toLower();
    const bool text = extension == QLatin1String(".txt") || extension == QLatin1String(".rtf");
    dropQuestion_->SetFileKind(text ? FormDropFrage::kTextFiles : 0);
    if (dropQuestion_->Create(this) == 0 || dropQuestion_->choice == FormDropFrage::kNoAction || !text)
        return;
    // Read through the bounded readers; a file that cannot be read leaves the text as it is.
    if (rtb_main->LoadFromFile(path, extension != QLatin1String(".txt")))
        rtb_main->SetText(rtb_main->GetText());
}
