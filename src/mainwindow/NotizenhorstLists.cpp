// The main window's list commands: keyword list, author list with the removal of an author,
// literature list, attachment list, keyword tree, the reference filter and hyperlinks taken into
// the attachments.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "editor/HyperlinkHarvest.h"
#include "lists/FormAddLinks.h"
#include "lists/FormAuliste.h"
#include "lists/FormLinkListe.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormStichwahl.h"
#include "lists/FormTreeview.h"
#include "lists/WSharedFunctions.h"
#include "mainwindow/FormLesezeichen.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/MessageBox.h"
#include "search/FormShow.h"

#include <QLabel>

#include <algorithm>

namespace {

// The keyword list hands a keyword holding "," back in double quotes; the keyword itself is
// searched for.
WString ListedKeyword(const WString& chosen)
{
    // A keyword comes back unquoted only when the quotes enclose at least one character and what
    // they enclose holds a comma: "a,b" gives a,b, while "ab" and "" stay as they are.
    const bool quotedByTheList = chosen.size() > 2 && chosen.startsWith(u'"') && chosen.endsWith(u'"')
                                 && chosen.mid(1, chosen.size() - 2).contains(u',');
    return quotedByTheList ? WString(chosen.mid(1, chosen.size() - 2)) : chosen;
}

}  // namespace

void Notizenhorst::KeywordListCommand(int mode)
{
    // The mode is handed to the keyword list window unchanged.
    children_.KeywordListWindow().SetData(&daten_, &children_.SharedFunctions(), &settings_, mode);
    const int result = children_.KeywordListWindow().Create(this);
    // Checked before the result, so deleted keywords lead to the offer to rebuild the references
    // and to a refreshed entry even when the window ends without a choice.
    if (children_.KeywordListWindow().keywordsDeleted) {
        OfferLinkRebuild(QStringLiteral("Stichworte wurden gelöscht. Soll die Verweisliste jetzt aktualisiert werden?"),
                         QStringLiteral("Verweise aktualisieren"));
        ShowCurrentEntry();
    }
    // A nonzero result means a keyword was chosen; it is searched for after any rebuild offer.
    if (result != 0)
        SearchKeyword(ListedKeyword(children_.KeywordListWindow().chosenKeyword));
}

void Notizenhorst::AuthorListCommand()
{
    children_.AuthorListWindow().SetData(&daten_);
    // A result of 0 ends the command, whatever the window's delete flag and author say.
    if (children_.AuthorListWindow().Create(this) == 0)
        return;
    const WString& author = children_.AuthorListWindow().chosenAuthor;
    if (children_.AuthorListWindow().deleteRequested) {
        // A delete request without an author would match every entry without one: it is ignored.
        if (!author.isEmpty())
            RemoveAuthorFromEntries(author, children_.AuthorListWindow().deleteChoice);
        return;
    }
    // "&Anzeigen" with no author chosen: a search for no author would list every entry.
    if (!author.isEmpty())
        SearchAuthor(author);
}

void Notizenhorst::RemoveAuthorFromEntries(const WString& author, int mode)
{
    // Mode 1 clears the author in each matching entry and mode 2 deletes each matching entry; any
    // other mode changes nothing and refreshes nothing.
    if (mode != 1 && mode != 2)
        return;
    // The count is read again on every pass because a deletion shrinks it, and i advances only
    // past a kept entry: with matches at indexes 1 and 2 of three entries, deleting index 1 moves
    // the old index 2 into slot 1, which the next pass checks.
    for (long i = 0; i < long(daten_.GetEntryCount());) {
        SDaten entry = daten_.GetEntry(i);
        if (entry[SDaten::Author] != author) {
            ++i;
            continue;
        }
        if (mode == 2) {
            daten_.DeleteEntry(i);
            // Takes the deleted entry's 1-based number, so index 1 passes 2.
            RenumberEntryLists(unsigned(i + 1), false);
            continue;
        }
        entry[SDaten::Author].clear();
        daten_.SetEntry(entry, i);
        ++i;
    }
    SyncBookmarkWindow();
    MarkTitleListChanged();
    // Deletions end with the offer to rebuild the references, while cleared authors only record a
    // change.
    if (mode == 2)
        OfferLinkRebuild(QStringLiteral("Ein oder mehrere Einträge wurden ggf. gelöscht. Soll die Verweisliste jetzt "
                                        "aktualisiert werden?"));
    else
        RecordChange();
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::LiteratureListCommand()
{
    children_.LiteratureListWindow().SetData(&daten_, 1, settings_.Datenpfad);
    (void)children_.LiteratureListWindow().Create(this);  // the window hands nothing back
}

void Notizenhorst::AttachmentListCommand()
{
    children_.AttachmentListWindow().SetData(&daten_, &settings_);
    // The data is handed over even when the window is already open; an open window is then brought
    // forward instead of being created again.
    if (children_.AttachmentListWindow().IsOpen()) {
        FocusReturn::ShowInFront(&children_.AttachmentListWindow());
        return;
    }
    (void)children_.AttachmentListWindow().Create(this);  // a modeless window always opens
}

void Notizenhorst::KeywordTreeCommand()
{
    children_.KeywordTreeWindow().SetData(&daten_, &settings_);
    if (children_.KeywordTreeWindow().isOpen) {
        FocusReturn::ShowInFront(&children_.KeywordTreeWindow());
        return;
    }
    (void)children_.KeywordTreeWindow().Create(this);  // a modeless window always opens
}

void Notizenhorst::FilterLinkList(int mode)
{
    // With no rows there is nothing to filter and the chooser never opens.
    if (lv_verweise->GetItemCount() == 0)
        return;
    WArray<long> numbers;
    // The first column holds the entry numbers; text that is not a number gives 0 here.
    for (int row = 0; row < lv_verweise->GetItemCount(); ++row)
        numbers.append(lv_verweise->GetItemText(row, 0).toLong());
    // The current entry is 1-based, the entry store's index 0-based.
    const SDaten current = daten_.GetEntry(long(daten_.GetCurrentEntry()) - 1);
    // Mode 0 offers the keywords the listed entries share with the current entry; any other mode
    // offers the keywords of the listed entries themselves.
    if (mode == 0)
        children_.KeywordChooser().SetDataForSharedKeywords(&daten_, &children_.SharedFunctions(), numbers,
                                                            current[SDaten::Keywords]);
    else
        children_.KeywordChooser().SetDataForLinkedEntries(&daten_, &children_.SharedFunctions(), numbers);
    if (children_.KeywordChooser().Create(this) == 0)
        return;
    const WArray<WString> chosen = children_.KeywordChooser().chosenKeywords.Split(u",");
    const WString& references = current[SDaten::References];
    // Without references in the current entry the list keeps its rows, even after a choice.
    if (references.isEmpty())
        return;
    WArray<EntryDisplay::ReferenceRow> rows;
    // The rows are built again from the entry's references rather than from the rows shown, so a
    // second filter starts from the full list; a row stays when its entry holds any chosen
    // keyword.
    for (const EntryDisplay::ReferenceRow& row : EntryDisplay::ReferenceRows(daten_, references)) {
        const WString field = daten_.GetEntry(long(row.number) - 1)[SDaten::Keywords];
        if (std::any_of(chosen.cbegin(), chosen.cend(),
                        [&](const WString& keyword) { return EntryDisplay::KeywordListHasItem(field, keyword); }))
            rows.append(row);
    }
    FillReferenceRows(rows);
    // The caption counts the rows left after filtering, and the captions are fitted again because
    // its text width changed.
    label_3->setText(QStringLiteral("Verweise auf andere Einträge (%1)").arg(lv_verweise->GetItemCount()));
    fitCaptions();
}

void Notizenhorst::HyperlinksToAttachments()
{
    const unsigned shown = ShownEntry();
    // 0 means no entry is shown, so there is nothing to harvest from.
    if (shown == 0)
        return;
    SDaten entry = daten_.GetEntry(long(shown) - 1);
    // The editor's harvest: both take the same addresses and quote one that holds the separator.
    const WString found = HyperlinkHarvest::Find(rtb_main->toPlainText(), {entry[SDaten::Attachments]});
    if (found.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Hinweis"),
                                QStringLiteral("Es wurden keine oder aber keine neuen Hyperlinks im Text gefunden. Es "
                                               "wurden somit auch keine neuen Hyperlinks zu den Verknüpfungen "
                                               "hinzugefügt."));
        return;
    }
    children_.HyperlinkChooser().SetLinks(found);
    // A result of 0 means the user took none of the found links.
    if (children_.HyperlinkChooser().Create(this) == 0)
        return;
    WString& attachments = entry[SDaten::Attachments];
    // The chosen links follow the existing attachments after a ';': "a" and "b" give "a;b"; an
    // empty field takes the links alone.
    attachments = attachments.isEmpty() ? children_.HyperlinkChooser().links
                                        : WString(attachments + QLatin1Char(';') + children_.HyperlinkChooser().links);
    StoreShownEntry(entry);
}
