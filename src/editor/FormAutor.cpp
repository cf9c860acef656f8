/*
 * Shows the card index's distinct authors in a list, selects the first one that begins with the
 * search text, previews the chosen author in a rich text box and returns that preview's text.
 * SetData must come before each opening, because OnCreate fills the list from the card index and
 * preselects the stored row. Accepting reads the preview box, not the list item, so the result is
 * whatever the preview holds. Both accepting and closing store the window placement.
 */
#include "editor/FormAutor.h"

#include "data/WDaten.h"
#include "editor/WordListLook.h"
#include "editor/WordListBox.h"
#include "editor/WindowPlace.h"
#include "platform/LineEnds.h"
#include "platform/widgets/MessageBox.h"

#include <QSet>

const QString FormAutor::kNothingChosenTitle = QStringLiteral("Fehler.");
const QString FormAutor::kNothingChosenText = QStringLiteral("Es wurde kein Autor bzw. keine Quelle ausgewählt!");

void FormAutor::SetData(WDaten* cardIndex, int row)
{
    cardIndex_ = cardIndex;
    listIndex = row;
}

QString FormAutor::SettingsFile() const
{
    return WindowPlace::SettingsFile(settingsFile_);
}

void FormAutor::OnCreate()
{
    WindowPlace::Restore(windowSettings_, this, SettingsFile(), kPlacementSection);
    ApplyFontsAndColour();
    FillList();
    textb_1->setFocus();
}

void FormAutor::ApplyFontsAndColour()
{
    // Without a readable look in the settings file, every widget keeps its designer font and
    // colour, including the preview's font.
    const std::optional<WordListLook> look = WordListLook::FromFile(SettingsFile());
    if (!look)
        return;
    look->Apply(lb_autor, {lb_autor, textb_1, rtb_autor});
    rtb_autor->setFont(
        WordListLook::ReadFont(SettingsFile(), QStringLiteral("AutorSchrift"), QStringLiteral("9.Arial")).toQFont());
}

void FormAutor::FillList()
{
    QStringList authors;
    if (cardIndex_) {
        // Authors that differ only in letter case are listed once, as the first entry spells them.
        QSet<QString> seen;
        for (const SDaten& entry : cardIndex_->GetEntries()) {
            const QString& name = entry[SDaten::Author];
            // Case folding makes "Müller" and "MÜLLER" one key; only the first spelling met in the
            // entries reaches the list.
            if (!name.isEmpty() && !seen.contains(name.toCaseFolded())) {
                seen.insert(name.toCaseFolded());
                authors.append(name);
            }
        }
    }
    WordListBox::Fill(lb_autor, authors);
    // A stored row outside the new list preselects nothing: row 5 with three authors, or -1,
    // leaves no selection and an empty preview.
    if (listIndex >= 0 && listIndex < lb_autor->count()) {
        WordListBox::Select(lb_autor, listIndex);
        Preview(listIndex);
    }
}

void FormAutor::Preview(int row)
{
    // Row -1, from a search with no match or an empty selection, clears the preview.
    const QListWidgetItem* item = row >= 0 ? lb_autor->item(row) : nullptr;
    rtb_autor->SetText(item ? LineEnds::toWidget(item->text()) : QString());
}

void FormAutor::OnSearchChange()
{
    const int row = WordListBox::FindPrefix(lb_autor, textb_1->text());
    WordListBox::Select(lb_autor, row);
    Preview(row);
}

void FormAutor::OnListSelect()
{
    // The current row can remain set after the selection is cleared, so an empty selection is
    // passed as -1.
    Preview(lb_autor->selectedItems().isEmpty() ? -1 : lb_autor->currentRow());
}

void FormAutor::OnAccept()
{
    // An empty preview shows the message and keeps the dialog open; author then holds the empty
    // text.
    author = WString(LineEnds::fromWidget(rtb_autor->GetText()));
    if (author.isEmpty()) {
        MessageBox::information(this, kNothingChosenTitle, kNothingChosenText);
        return;
    }
    // Stored for the next opening's preselection; -1 when no row is current.
    listIndex = lb_autor->currentRow();
    WindowPlace::Store(windowSettings_);
    EndDialog(1);
}

bool FormAutor::OnCloseQuery()
{
    WindowPlace::Store(windowSettings_);
    return false;
}
