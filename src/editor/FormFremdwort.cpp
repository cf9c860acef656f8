/*
 * Runs the foreign-word window over a shared WFremd. Typing selects the first word that begins
 * with the text and shows its meaning, and choosing a row shows its meaning too. New, edit and
 * delete change WFremd first and then update or rebuild the list. The edit and delete commands are
 * enabled only while a row is selected. Selections made by the code itself are wrapped in
 * QSignalBlocker, so OnListSelect runs only for the user's choices. The close box stores the
 * placement and writes the pairs, while Escape only stores the placement.
 */
#include "editor/FormFremdwort.h"

#include "editor/FormEditFWort.h"
#include "editor/WordListLook.h"
#include "editor/MeaningsText.h"
#include "editor/WordListBox.h"
#include "editor/WFremd.h"
#include "editor/WindowPlace.h"
#include "editor/WordListSaving.h"
#include "platform/widgets/MessageBox.h"

#include <QAction>
#include <QSignalBlocker>

const QString FormFremdwort::kDuplicateTitle = QStringLiteral("Doppelte Eingabe.");
const QString FormFremdwort::kDuplicateText =
    QStringLiteral("Das eingegebene Fremdwort existiert bereits in der Liste!");

void FormFremdwort::SetData(WFremd* fremd)
{
    fremd_ = fremd;
}

void FormFremdwort::OnCreate()
{
    const QString settingsFile = WindowPlace::SettingsFile(settingsFile_);
    WindowPlace::Restore(windowSettings_, this, settingsFile, kPlacementSection);
    // Without a readable look, the list and search box keep their designer font and colour.
    if (const std::optional<WordListLook> look = WordListLook::FromFile(settingsFile))
        look->Apply(lb_1, {lb_1, textb_1});
    // Set before the list is filled, so isOpen is already true while the window shows its first
    // content.
    isOpen = true;
    FillList();
    EnableEntryCommands();
    textb_1->setFocus();
}

void FormFremdwort::FillList()
{
    QStringList words;
    if (fremd_)
        for (int i = 0; i < fremd_->GetCount(); ++i)
            words.append(fremd_->GetPair(i).fremdwort);
    {
        // Blocked so that the refill triggers no OnListSelect; the meaning box is cleared
        // explicitly instead.
        const QSignalBlocker quiet(lb_1);
        WordListBox::Fill(lb_1, words);
    }
    textb_2->clear();
    EnableEntryCommands();
}

WString FormFremdwort::SelectedWord() const
{
    return WString(WordListBox::SelectedText(lb_1));
}

void FormFremdwort::SelectQuietly(int row)
{
    const QSignalBlocker quiet(lb_1);
    WordListBox::Select(lb_1, row);
}

void FormFremdwort::EnableEntryCommands()
{
    const bool selected = !lb_1->selectedItems().isEmpty();
    // Null actions, before SetupWindow, are skipped.
    for (QAction* command : {ToolButtonAction(kButtonEdit), ToolButtonAction(kButtonDelete), PopupAction(kPopupEdit),
                             PopupAction(kPopupDelete)})
        if (command)
            command->setEnabled(selected);
}

void FormFremdwort::OnSearchChange()
{
    SelectQuietly(WordListBox::FindPrefix(lb_1, textb_1->text()));
    const WString word = SelectedWord();
    // No matching word, or no list, clears the meaning box.
    textb_2->setText(word.isEmpty() || !fremd_ ? QString() : fremd_->GetMeaning(word));
    EnableEntryCommands();
}

void FormFremdwort::OnListSelect()
{
    EnableEntryCommands();
    const WString word = SelectedWord();
    // A cleared selection leaves the previous meaning in the box.
    if (!word.isEmpty() && fremd_)
        textb_2->setText(QStringLiteral(" ") + fremd_->GetMeaning(word));
}

void FormFremdwort::OnInitPopupMenu()
{
    // Re-run before each popup opens, so the edit and delete items match the current selection.
    EnableEntryCommands();
}

void FormFremdwort::ShowMeanings()
{
    const WString word = SelectedWord();
    if (word.isEmpty() || !fremd_)
        return;
    MeaningsText::Show(this, word, fremd_->GetMeaning(word));
}

void FormFremdwort::NewEntry()
{
    if (!fremd_)
        return;
    // The same editor instance is reused; new mode clears its fields from any earlier use.
    editor_->SetData(false, WString(), WString());
    if (editor_->Create(this) == 1) {
        const SFremd pair{editor_->fremdwort, editor_->bedeutung};
        // A duplicate is not added; the message is shown, and the first row beginning with that
        // word is selected.
        if (fremd_->IndexOf(pair.fremdwort) >= 0) {
            MessageBox::information(this, kDuplicateTitle, kDuplicateText);
            SelectQuietly(WordListBox::FindPrefix(lb_1, pair.fremdwort));
        } else {
            fremd_->AddPair(pair);
            const QSignalBlocker quiet(lb_1);
            WordListBox::Add(lb_1, pair.fremdwort);
            // The new row is added, but no row is left selected.
            WordListBox::Select(lb_1, -1);
        }
    }
    // Cleared after every outcome, including a cancelled editor.
    textb_2->clear();
    EnableEntryCommands();
}

void FormFremdwort::EditEntry()
{
    // Nothing happens when no list is set or the selected text is not found in it.
    const int index = fremd_ ? fremd_->IndexOf(SelectedWord()) : -1;
    if (index < 0)
        return;
    const SFremd pair = fremd_->GetPair(index);
    editor_->SetData(true, pair.fremdwort, pair.bedeutung);
    if (editor_->Create(this) != 1)
        return;
    // A word another pair has already is accepted here: only new words are checked.
    fremd_->SetPair({editor_->fremdwort, editor_->bedeutung}, index);
    // Rebuilding the whole list drops the selection and clears the meaning box.
    FillList();
}

void FormFremdwort::DeleteEntry()
{
    const int index = fremd_ ? fremd_->IndexOf(SelectedWord()) : -1;
    if (index < 0)
        return;
    fremd_->RemoveAt(index);
    // The list is rebuilt the same way after removal.
    FillList();
}

void FormFremdwort::OnEscape()
{
    // Escape leaves the list to be written at the program's end.
    WindowPlace::Store(windowSettings_);
    // Cleared before the dialog ends, so the owner sees the window as closed.
    isOpen = false;
    EndDialog(0);
}

bool FormFremdwort::OnCloseQuery()
{
    WindowPlace::Store(windowSettings_);
    if (fremd_)
        if (QString error; !fremd_->SavePairs(&error))
            WordListSaving::ReportFailure(this, fremd_->GetFilePath(), error);
    isOpen = false;
    return false;
}
