/*
 * Runs the author list in two modes. Full mode (SetData) lists the distinct authors of all entries
 * for single selection and ends with one author or a delete request. Restricted mode
 * (SetDataForResults) lists the authors of given entries for multiple selection and adds the
 * chosen ones to the record's authors. A mode setter comes before Create, which picks the record;
 * OnCreate loads the record's authors into lb_data and builds lb_1. OK and delete write lb_data
 * back into the record; a double click does not.
 */
#include "lists/FormAuliste.h"

#include "data/WDaten.h"
#include "lists/FormAutorenLoeschenFrage.h"
#include "lists/ListLook.h"
#include "lists/ListWindowFrame.h"
#include "lists/SortedList.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WindowRelease.h"
#include "settings/WSettings.h"

FormAuliste::FormAuliste()
{
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

// entryNumbers are left as they were; with restricted false, BuildList ignores them.
void FormAuliste::SetData(WDaten* data)
{
    data_ = data;
    restricted = false;
    offerNewTab = false;
    deleteRequested = false;
}

void FormAuliste::SetDataForResults(WDaten* data, const WArray<long>& numbers)
{
    data_ = data;
    entryNumbers = numbers;
    restricted = true;
    offerNewTab = true;
    deleteRequested = false;
}

// A null record falls back to ownRecord_, reset by Init, so record_ is never null for the
// handlers.
int FormAuliste::Create(QWidget* owner, FormAulisteFDXStruct* record)
{
    if (!record) {
        ownRecord_.Init();
        record = &ownRecord_;
    }
    record_ = record;
    return WModalDialog::Create(owner);
}

void FormAuliste::OnCreate()
{
    ListWindowFrame::RestorePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
    // The new-tab box works only where the caller offers it; NoFocus keeps Tab from stopping on it
    // while it is disabled.
    checkbox_1->setEnabled(offerNewTab);
    checkbox_1->setFocusPolicy(offerNewTab ? Qt::StrongFocus : Qt::NoFocus);
    const ListLook look = ListLook::FromSettingsFile();
    look.ApplyAuthorFont(rtb_autor);
    look.ApplyListFont(lb_1);
    for (QWidget* control :
         {static_cast<QWidget*>(lb_1), static_cast<QWidget*>(rtb_autor), static_cast<QWidget*>(textb_1)})
        look.ApplyBackColor(control);
    // Reset here as well, so a reopened form does not report an earlier delete request.
    deleteRequested = false;
    // Deleting is offered only in full mode; OnDelete refuses restricted mode too.
    cb_del->setVisible(!restricted);
    QStringList given;
    for (const WString& author : std::as_const(record_->authors))
        given.append(author);
    // lb_data holds the record's authors; OnOk adds to it and WriteBack copies it back.
    lb_data->List().SetItems(given);
    BuildList();
}

void FormAuliste::BuildList()
{
    lb_1->setSelectionMode(restricted ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    if (restricted) {
        SortedList::Distinct authors;
        for (long number : std::as_const(entryNumbers)) {
            // Entry numbers are 1-based, hence number - 1; an entry without an author adds
            // nothing.
            const WString author = data_ ? data_->GetEntry(number - 1)[SDaten::Author] : WString();
            if (!author.isEmpty())
                authors.add(author);
        }
        lb_1->List().SetSortedItems(SortedList::Sorted(authors.take()));
    } else {
        lb_1->List().SetSortedItems(
            SortedList::DistinctValues(data_ ? data_->GetEntries() : WArray<SDaten>(), SDaten::Author));
    }
    // The count is that of the distinct authors listed, not of entries.
    statusb->showMessage(QStringLiteral(" Es wurden %1 Einträge gefunden.").arg(lb_1->Count()));
}

int FormAuliste::CaretItemRow() const
{
    return restricted ? lb_1->CaretRow() : lb_1->SelectedRow();
}

void FormAuliste::OnSearchChange()
{
    // FindPrefix gives the row of an item the typed text begins, or a negative row when none does.
    const int found = lb_1->List().FindPrefix(textb_1->text());
    if (!restricted) {
        // In full mode the match replaces the selection; a miss passes its negative row on.
        lb_1->SelectOnly(found);
    } else {
        if (found < 0)
            return;
        // In restricted mode only the caret row's selection moves to the match; other selected
        // rows stay, and a miss changes nothing.
        lb_1->SetSelected(lb_1->CaretRow(), false);
        lb_1->SetSelected(found, true);
        lb_1->SetCaretRow(found);
    }
    OnListSelect();
}

void FormAuliste::OnListSelect()
{
    const int row = CaretItemRow();
    // Without a row the author field keeps its last text; only the delete button follows.
    cb_del->setEnabled(row >= 0);
    if (row >= 0)
        rtb_autor->setPlainText(lb_1->Item(row));
}

void FormAuliste::OnDoubleClick()
{
    const int row = CaretItemRow();
    // Choosing by double click exists only in full mode, and the record is not written back here.
    if (restricted || row < 0)
        return;
    chosenAuthor = lb_1->Item(row);
    SavePlacement();
    EndDialog(1);
}

void FormAuliste::WriteBack()
{
    // The record's authors are replaced by lb_data's items, in lb_data's order.
    record_->authors.clear();
    for (const QString& author : lb_data->List().Items())
        record_->authors.append(author);
}

void FormAuliste::OnOk()
{
    newTab = checkbox_1->isChecked();
    const int row = CaretItemRow();
    // Checked first in both modes: with no caret row, restricted mode adds nothing even when rows
    // are selected.
    if (row < 0) {
        chosenAuthor.clear();
    } else if (restricted) {
        for (int selected : lb_1->SelectedRows())
            lb_data->List().AddItem(lb_1->Item(selected));
    } else {
        chosenAuthor = lb_1->Item(row);
    }
    // Written back on every OK, also when nothing was chosen.
    WriteBack();
    SavePlacement();
    EndDialog(1);
}

void FormAuliste::OnDelete()
{
    // A delete request names the author under the caret; without one there is nothing to delete.
    const int row = CaretItemRow();
    if (restricted || row < 0)
        return;
    if (MessageBox::yesNo(this, QStringLiteral("Autor löschen."),
                          QStringLiteral("Sie haben nun die Möglichkeit, eine Autorenangabe aus Einträgen zu entfernen "
                                         "oder sämtliche Einträge, die zur ausgewählten Autorenangabe gehören, zu "
                                         "löschen. Möchten Sie diesen Vorgang fortsetzen?"),
                          MessageBox::Answer::Yes)
        != MessageBox::Answer::Yes)
        return;
    FormAutorenLoeschenFrage question;
    // Result 0 means the question was cancelled; no delete is requested then.
    if (question.Create(this) == 0)
        return;
    deleteRequested = true;
    deleteChoice = question.choice;
    newTab = checkbox_1->isChecked();
    chosenAuthor = lb_1->Item(row);
    WriteBack();
    SavePlacement();
    EndDialog(1);
}

bool FormAuliste::OnCloseQuery()
{
    // Placement is saved here too, so closing without a button keeps it.
    SavePlacement();
    return false;
}

void FormAuliste::SavePlacement()
{
    ListWindowFrame::SavePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
}

void FormAuliste::ReleaseContents()
{
    // A restricted list reopened afterwards needs SetDataForResults again for its numbers.
    entryNumbers = {};
    lb_1->List().Clear();
    lb_data->List().Clear();
    rtb_autor->clear();
}
