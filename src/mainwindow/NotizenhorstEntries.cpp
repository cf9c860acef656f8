// The main window's entry commands: duplicate, delete and move entries, keywords and titles from
// the selection, automatic titles, attachments, the full view, and the change stamp they share.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "data/EntryTimeStamp.h"
#include "editor/FormBigView.h"
#include "editor/FormLink.h"
#include "mainwindow/AutomaticTitle.h"
#include "mainwindow/FormLesezeichen.h"
#include "platform/Clock.h"
#include "platform/LineEnds.h"
#include "platform/RichEdit.h"
#include "platform/TextRules.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/MessageBox.h"
#include "search/FormGoto.h"
#include "search/FormShow.h"
#include "search/FormShowTitles.h"
#include "services/FormStarthinweis.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>

#include <algorithm>

using Answer = MessageBox::Answer;

namespace {

// Both boxes of DuplicateEntryCommand use this caption: the notice for the last entry and the
// question about the duplicate's place.
const QString kDuplicateCaption = QStringLiteral("Eintrag duplizieren");

// How often the automatic titles move the progress bar: about 200 steps over the whole run.
constexpr unsigned kProgressSteps = 200;

}  // namespace

// ---- shared steps ------------------------------------------------------------------------------

WString Notizenhorst::StampModified(const WString& field) const
{
    // The time comes from the clock the card index holds. The field's old content goes in with it,
    // and the result replaces the whole time-stamp field.
    return EntryTimeStamp::Changed(field, daten_.GetClock().localNow());
}

// Changes the caller's copy only, and only while the setting Zeitstempel is on. The caller then
// stores that copy.
void Notizenhorst::StampWhenOn(SDaten& entry) const
{
    if (settings_.Zeitstempel)
        entry[SDaten::TimeStamps] = StampModified(entry[SDaten::TimeStamps]);
}

// A temporarily shown entry is any nonzero tempEntry_ that differs from the current entry. It
// stays on screen instead of the view jumping back to the current entry.
void Notizenhorst::RedisplayShownEntry()
{
    if (tempEntry_ != 0 && tempEntry_ != daten_.GetCurrentEntry())
        ShowEntryTemporarily(tempEntry_);
    else
        ShowCurrentEntry();
}

// The entry comes by value, so the stamp lands in this copy and is written together with the
// change.
void Notizenhorst::StoreShownEntry(SDaten entry)
{
    StampWhenOn(entry);
    // ShownEntry() counts from 1 while SetEntry takes an index from 0. For example, shown entry 3
    // is written to index 2.
    daten_.SetEntry(entry, long(ShownEntry()) - 1);
    RecordChange();
    RedisplayShownEntry();
}

// An open bookmark window is refilled while bookmarks remain and closed once none are left. The
// bookmark commands are updated in both cases, and also while the window is closed.
void Notizenhorst::RefreshBookmarkWindow()
{
    if (children_.BookmarkWindow().IsOpen()) {
        if (bookmarks_.GetBookmarkCount() > 0)
            children_.BookmarkWindow().FillBookmarkList();
        else
            children_.BookmarkWindow().close();
    }
    EnableBookmarkCommands();
}

// `entry` is the 1-based number where an entry came in or went out. The result window is
// renumbered only while it is open, but the bookmarks always are.
void Notizenhorst::RenumberEntryLists(unsigned entry, bool inserted)
{
    if (children_.ResultWindow().isOpen)
        children_.ResultWindow().RenumberResults(long(entry), inserted);
    bookmarks_.RenumberBookmarks(entry, inserted);
}

// Moving entry `from` to `to` shifts the numbers in between. The open result window and the
// bookmarks are both told the two ends.
void Notizenhorst::RenumberEntryListsAfterMove(unsigned from, unsigned to)
{
    if (children_.ResultWindow().isOpen)
        children_.ResultWindow().RenumberAfterMove(long(from), long(to));
    bookmarks_.RenumberAfterMove(from, to);
}

// Only an open title list gets the flag; a closed one is left as it is.
void Notizenhorst::MarkTitleListChanged()
{
    if (children_.TitleListWindow().isOpen)
        children_.TitleListWindow().entriesChanged = true;
}

// The question is built afresh at each call. It gets ChangeRecord(), so a rebuild it runs is
// recorded like any other change.
ReferenceRebuildQuestion Notizenhorst::ReferenceRebuild()
{
    return ReferenceRebuildQuestion(this, children_.JobWindow(), daten_, ChangeRecord());
}

bool Notizenhorst::OfferReferenceRebuild(const QString& question)
{
    return ReferenceRebuild().Offer(ReferenceRebuildQuestion::AfterEntriesChanged(question));
}

// The caller must fill the insert buffer first. Only a completed job returns true; on any other
// outcome the callers stop before renumbering anything.
bool Notizenhorst::RunInsertJob()
{
    children_.JobWindow().SetData(&daten_, JobInsert, QString(), WString(), nullptr);
    children_.JobWindow().Create(this);
    return children_.JobWindow().GetReport().outcome == JobOutcome::Completed;
}

// Takes the selection of the main text view as plain text, converts its line ends and trims it. A
// selection of blanks alone therefore gives an empty string.
WString Notizenhorst::SelectedEntryText() const
{
    return WString(LineEnds::fromWidget(RichEdit::selectedPlainText(rtb_main->textCursor()))).Trim();
}

// ---- duplicate, delete, move ---------------------------------------------------------------

void Notizenhorst::DuplicateEntryCommand()
{
    const unsigned count = daten_.GetEntryCount();
    if (count == 0)
        return;
    // The entry on screen is the one duplicated; the question asks about its place.
    const unsigned shown = ShownEntry();
    bool insert = false;
    // The last entry's duplicate can only go behind it, which is the same as appending. So there
    // is only a notice, and `insert` stays false.
    if (shown == count) {
        MessageBox::information(this, kDuplicateCaption,
                                QStringLiteral("Der zu duplizierende Eintrag befindet sich bereits am Ende des "
                                               "Notizenhorsts. Das Duplikat wird hinter diesem Eintrag eingefügt, "
                                               "also ans Ende des Notizenhorsts gesetzt."));
    } else {
        const Answer answer = MessageBox::yesNoCancel(
            this, kDuplicateCaption,
            QStringLiteral("Soll der duplizierte Eintrag nach dem aktuell angezeigten Eintrag eingefügt (dann wählen "
                           "Sie \"JA\") oder ans Ende des Notizenhorsts gesetzt werden (dann wählen Sie \"NEIN\")?"),
            Answer::Yes);
        if (answer == Answer::Cancel)
            return;
        insert = answer == Answer::Yes;
    }
    // The entry on screen becomes the current one and the temporary display ends. The closing
    // ShowCurrentEntry then starts from the entry the user duplicated.
    if (shown != daten_.GetCurrentEntry())
        daten_.SetCurrentEntry(shown);
    tempEntry_ = 0;
    // The stamp goes on the copy alone; the stored original keeps its time stamps.
    SDaten copy = daten_.GetEntry(long(shown) - 1);
    StampWhenOn(copy);
    if (insert) {
        daten_.SetInsertBuffer(copy);
        if (!RunInsertJob())
            return;
        // The duplicate takes number shown + 1. For example, duplicating entry 4 puts the copy at
        // 5, so results and bookmarks from 5 upward move up by one.
        RenumberEntryLists(shown + 1, true);
        RefreshBookmarkWindow();
        MarkTitleListChanged();
        (void)OfferReferenceRebuild(
            QStringLiteral("Es wurde ein Eintrag eingefügt. Dadurch sind die Verweise wahrscheinlich nicht mehr "
                           "aktuell. Soll die Verweisliste jetzt aktualisiert werden?"));
    } else {
        // Appending changes no existing number, so nothing is renumbered and no reference rebuild
        // is offered.
        daten_.AppendEntry(copy);
        MarkTitleListChanged();
        RecordChange();
    }
    ShowCurrentEntry();
    UpdateCommandStates();
    EnableCopy(false);
}

void Notizenhorst::DeleteEntryCommand()
{
    if (daten_.GetEntryCount() == 0)
        return;
    if (MessageBox::yesNo(this, QStringLiteral("Eintrag löschen"),
                          QStringLiteral("Soll der Eintrag wirklich gelöscht werden?"), Answer::Yes)
        != Answer::Yes)
        return;
    const unsigned entry = ShownEntry();
    // After the deletion, so the renumbered lists read their titles from the entries now there.
    daten_.DeleteEntry(long(entry) - 1);
    // `entry` is the number the deleted entry had. Lists at that number and above move down by
    // one.
    RenumberEntryLists(entry, false);
    // The deleted entry was the one on screen, possibly a temporarily shown one, so the display
    // falls back to the current entry.
    tempEntry_ = 0;
    MarkTitleListChanged();
    RefreshBookmarkWindow();
    (void)OfferReferenceRebuild(
        QStringLiteral("Ein Eintrag wurde gelöscht. Soll die Verweisliste jetzt aktualisiert werden?"));
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::MoveEntryCommand()
{
    const unsigned count = daten_.GetEntryCount();
    // With fewer than two entries there is no other place to move to.
    if (count < 2)
        return;
    children_.GoToDialog().SetData(count, false);
    if (children_.GoToDialog().Create(this) == 0)
        return;
    const unsigned target = children_.GoToDialog().number;
    // The entry moved is the current one, not a temporarily shown one.
    const unsigned from = daten_.GetCurrentEntry();
    // A number outside 1..count, or the entry's own number, moves nothing and opens no job.
    if (target == from || target < 1 || target > count)
        return;
    children_.JobWindow().SetDataForMove(&daten_, JobMove, int(from), int(target));
    children_.JobWindow().Create(this);
    if (children_.JobWindow().GetReport().outcome != JobOutcome::Completed)
        return;
    RenumberEntryListsAfterMove(from, target);
    MarkTitleListChanged();
    RefreshBookmarkWindow();
    (void)OfferReferenceRebuild(
        QStringLiteral("Ein Eintrag wurde eingefügt. Dadurch sind die Verweise wahrscheinlich nicht mehr aktuell. "
                       "Soll die Verweisliste jetzt aktualisiert werden?"));
    // The moved entry now sits at `target`, so it becomes the current entry and is shown there.
    daten_.SetCurrentEntry(target);
    ShowCurrentEntry();
}

// ---- keywords and titles ---------------------------------------------------------------------

void Notizenhorst::AddKeywordFromSelection()
{
    const WString keyword = SelectedEntryText();
    if (keyword.isEmpty())
        return;
    // The duplicate check runs against the keywords in the list box, split into single items, so a
    // keyword only contained inside another one does not count as a duplicate.
    if (EntryDisplay::Keywords(KeywordListToField()).contains(keyword)) {
        MessageBox::information(
            this, QStringLiteral("Doppelter Eintrag"),
            QStringLiteral("Dieses Stichwort existiert bereits. Das Hinzufügen wurde nicht durchgeführt."));
        return;
    }
    SDaten entry = daten_.GetEntry(long(ShownEntry()) - 1);
    WString& field = entry[SDaten::Keywords];
    // A comma separates items only. An empty field gets the keyword alone; "a" becomes "a,b".
    if (!field.isEmpty())
        field += u',';
    // A keyword holding "," is quoted, so it stays one keyword.
    field += EntryDisplay::KeywordField({keyword});
    StoreShownEntry(entry);
}

void Notizenhorst::RemoveKeywordItems(const WArray<WString>& keywords)
{
    // The field is split into items and rebuilt by KeywordField, so the quoting of the remaining
    // items is applied again.
    SDaten entry = daten_.GetEntry(long(ShownEntry()) - 1);
    WArray<WString> items = EntryDisplay::Keywords(entry[SDaten::Keywords]);
    // Each keyword takes away the one whole item it names, never a part of another keyword.
    for (const WString& keyword : keywords) {
        // The match is exact, and only the first equal item goes. For example, items {a, b, a}
        // with {a} removed give {b, a}.
        const auto found = std::find(items.begin(), items.end(), keyword);
        if (found != items.end())
            items.erase(found);
    }
    entry[SDaten::Keywords] = EntryDisplay::KeywordField(items);
    StoreShownEntry(entry);
}

void Notizenhorst::RemoveKeywordFromSelection()
{
    const WString selection = SelectedEntryText();
    // The first list-box row that TextRules::equalsFoldingAZ finds equal wins. Its own spelling is
    // passed on, so the exact search in RemoveKeywordItems finds it.
    for (int row = 0; row < lb_stichwort->count(); ++row) {
        const QString keyword = lb_stichwort->item(row)->text();
        if (TextRules::equalsFoldingAZ(keyword, selection)) {
            RemoveKeywordItems({WString(keyword)});
            return;
        }
    }
    MessageBox::information(this, QStringLiteral("Fehler"),
                            QStringLiteral("Das Stichwort wurde nicht gefunden. Bitte überprüfe die korrekte "
                                           "Schreibweise!"));
}

void Notizenhorst::RemoveSelectedKeywords()
{
    // All selected rows are collected in one pass, so the whole removal is one store with one
    // stamp.
    WArray<WString> selected;
    for (int row = 0; row < lb_stichwort->count(); ++row)
        if (lb_stichwort->item(row)->isSelected())
            selected.append(lb_stichwort->item(row)->text());
    if (!selected.isEmpty())
        RemoveKeywordItems(selected);
}

void Notizenhorst::TitleFromSelection()
{
    const WString title = SelectedEntryText();
    SDaten entry = daten_.GetEntry(long(ShownEntry()) - 1);
    // The question appears only when a title already exists. "No" and "Cancel" both keep the old
    // title.
    if (!entry[SDaten::Title].isEmpty()
        && MessageBox::yesNoCancel(this, QStringLiteral("Neue Überschrift"),
                                   QStringLiteral("Dieser Eintrag enthält bereits eine Überschrift. Soll diese mit "
                                                  "dem markierten Text als neue Überschrift ersetzt werden?"),
                                   Answer::Yes)
               != Answer::Yes)
        return;
    entry[SDaten::Title] = title;
    StoreShownEntry(entry);
}

void Notizenhorst::SetAutomaticTitles()
{
    if (MessageBox::yesNo(
            this, QStringLiteral("Überschriften automatisch setzen"),
            QStringLiteral("Mit dieser Funktion wird für alle Einträge, denen noch keine Überschrift zugewiesen "
                           "wurde, automatisch eine Überschrift erstellt. Diese besteht aus den ersten 100 Zeichen "
                           "eines jeden Eintrags, sofern nicht vorher bereits eine neue Zeile beginnt (in diesem "
                           "Fall werden nur die Zeichen bis zum Zeilenumbruch ausgelesen).\r\n\r\nSoll dieser "
                           "Vorgang fortgesetzt werden?"),
            Answer::Yes)
        != Answer::Yes)
        return;
    const unsigned count = daten_.GetEntryCount();
    // `std::max(1u, count)` keeps the range at 0..0 for an empty card index instead of going below
    // zero.
    progb_1->setRange(0, int(std::max(1u, count) - 1));
    progb_1->setValue(0);
    progb_1->show();
    // For example, 1000 entries give a stride of 5 and so 200 updates. With fewer than 200 entries
    // the division gives 0, and the stride of 1 moves the bar at every entry.
    const unsigned stride = std::max(1u, count / kProgressSteps);
    for (unsigned index = 0; index < daten_.GetEntryCount(); ++index) {
        if (index % stride == 0)
            progb_1->setValue(int(index));
        // The stored entry is only read here; only entries without a title are copied, given one
        // and written back.
        if (!daten_.GetEntries().at(index)[SDaten::Title].isEmpty())
            continue;
        SDaten entry = daten_.GetEntry(long(index));
        entry[SDaten::Title] = AutomaticTitle::FromText(entry[SDaten::Text]);
        daten_.SetEntry(entry, long(index));
    }
    MessageBox::information(this, QStringLiteral("Fertig"),
                            QStringLiteral("Es wurde allen Einträgen ohne Überschrift eine neue Überschrift "
                                           "zugewiesen."));
    progb_1->hide();
    // One RecordChange after the loop covers every title that was written.
    RecordChange();
    ShowCurrentEntry();
}

// ---- attachments ---------------------------------------------------------------------------

void Notizenhorst::AttachmentsCommand()
{
    if (daten_.GetEntryCount() == 0)
        return;
    // The window is handed tempEntry_ and the attachment folder. Create returns 1 when it is
    // accepted.
    children_.AttachmentsWindow().SetData(&daten_, tempEntry_, settings_.AttachmentFolder());
    children_.AttachmentsWindow().SetPlaces(settings_.FilePath(), programPaths_.programFolder());
    // Besides acceptance, the window must report `modified`. Otherwise the entry keeps its field
    // and gets no new stamp.
    if (children_.AttachmentsWindow().Create(this) != 1 || !children_.AttachmentsWindow().modified)
        return;
    SDaten entry = daten_.GetEntry(long(ShownEntry()) - 1);
    entry[SDaten::Attachments] = children_.AttachmentsWindow().linksText;
    StoreShownEntry(entry);
}

void Notizenhorst::OnAttachmentLabelClick()
{
    // The label takes a click only while the shown entry has attachments.
    if (label_link->isEnabled())
        AttachmentsCommand();
}

// ---- full view -------------------------------------------------------------------------------

void Notizenhorst::FullViewCommand()
{
    if (daten_.GetEntryCount() == 0)
        return;
    ShowTextInFullView(daten_.GetEntry(long(ShownEntry()) - 1)[SDaten::Text]);
}

void Notizenhorst::ShowTextInFullView(const QString& text)
{
    // An open full view only gets the new text and comes to the front. Its font and colours stay
    // as set when it opened.
    if (children_.FullViewWindow().IsOpen()) {
        children_.FullViewWindow().SetText(text);
        FocusReturn::ShowInFront(&children_.FullViewWindow());
        return;
    }
    // The font comes from the main font setting, and the background is the base colour of the main
    // text view.
    children_.FullViewWindow().SetData(text, settings_.MainSchrift.toQFont(), rtb_main->palette().color(QPalette::Base),
                                       &daten_);
    children_.FullViewWindow().SetSettingsFile(settings_.FilePath());
    (void)children_.FullViewWindow().Create(this);  // a modeless window always opens
}
