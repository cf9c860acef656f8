// Moving through the card index and through the reference list of the current entry.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "search/FormGoto.h"

void Notizenhorst::SetCurrentAndShow(unsigned entry, bool noHistory)
{
    // Numbers from the history, the list or a selection are checked before they become current.
    if (entry >= 1 && entry <= daten_.GetEntryCount())
        daten_.SetCurrentEntry(entry, noHistory);
    ShowCurrentEntry();
}

void Notizenhorst::NextEntry()
{
    const unsigned count = daten_.GetEntryCount();
    if (count == 0)
        return;
    const unsigned next = daten_.GetCurrentEntry() + 1;
    // Past the last entry the count wraps to the first: with 5 entries, current 5 gives 6, so 1.
    SetCurrentAndShow(next > count ? 1 : next);
}

void Notizenhorst::PreviousEntry()
{
    const unsigned count = daten_.GetEntryCount();
    if (count == 0)
        return;
    const unsigned current = daten_.GetCurrentEntry();
    // Entry 1 wraps to the last; a current number of 0 or beyond the count also goes to the last.
    SetCurrentAndShow(current <= 1 || current > count ? count : current - 1);
}

void Notizenhorst::FirstEntry()
{
    if (daten_.GetEntryCount() > 0)
        SetCurrentAndShow(1);
}

void Notizenhorst::LastEntry()
{
    if (daten_.GetEntryCount() > 0)
        SetCurrentAndShow(daten_.GetEntryCount());
}

void Notizenhorst::HistoryBack()
{
    if (daten_.GetEntryCount() == 0 || !daten_.CanMoveInHistory(WDaten::HistoryBack))
        return;
    // A negative history entry becomes 0, which is out of range and only shows the current entry
    // again; noHistory keeps the move itself out of the history.
    SetCurrentAndShow(unsigned(qMax(0L, daten_.HistoryBackEntry())), true);
}

void Notizenhorst::HistoryForward()
{
    if (daten_.GetEntryCount() == 0 || !daten_.CanMoveInHistory(WDaten::HistoryForward))
        return;
    SetCurrentAndShow(unsigned(qMax(0L, daten_.HistoryForwardEntry())), true);
}

void Notizenhorst::GoToCommand()
{
    if (daten_.GetEntryCount() == 0)
        return;
    children_.GoToDialog().SetData(daten_.GetEntryCount(), true);
    if (children_.GoToDialog().Create(this) != 0)
        SetCurrentAndShow(children_.GoToDialog().number);
}

unsigned Notizenhorst::EntryNumberIn(const QString& text) const
{
    const qint64 n = CommandLine::ReadDecimal(text);
    // Any number outside 1 to the entry count, as read by ReadDecimal, gives 0, which callers
    // treat as no entry.
    return n > 0 && n <= qint64(daten_.GetEntryCount()) ? unsigned(n) : 0;
}

unsigned Notizenhorst::SelectedEntryNumber(const ExtendedRTB* box) const
{
    return EntryNumberIn(WString(box->textCursor().selectedText()).Trim());
}

void Notizenhorst::GoToSelectedNumber(ExtendedRTB* box)
{
    if (const unsigned entry = SelectedEntryNumber(box))
        SetCurrentAndShow(entry);
}

void Notizenhorst::ToggleLinkedEntryView()
{
    const int row = lv_verweise->GetSelectedItem();
    if (row < 0)
        return;
    // Clicking the row already shown temporarily goes back to the current entry and clears the
    // selection; any other row shows its entry in its place.
    if (row == tempLinkRow_) {
        tempLinkRow_ = -1;
        ShowEntryTemporarily(daten_.GetCurrentEntry());
        lv_verweise->clearSelection();
        return;
    }
    tempLinkRow_ = row;
    // Only negative numbers are clamped here; the number is not checked against the entry count.
    ShowEntryTemporarily(unsigned(qMax<qint64>(0, CommandLine::ReadDecimal(lv_verweise->GetItemText(row, 0)))));
}

void Notizenhorst::MakeLinkedEntryCurrent()
{
    const int row = lv_verweise->GetSelectedItem();
    if (row < 0)
        return;
    tempLinkRow_ = -1;
    // An invalid number gives 0, so the current entry is only shown again.
    SetCurrentAndShow(EntryNumberIn(lv_verweise->GetItemText(row, 0)));
}

void Notizenhorst::BackToCurrentEntry()
{
    tempLinkRow_ = -1;
    ShowEntryTemporarily(daten_.GetCurrentEntry());
    lv_verweise->clearSelection();
}

void Notizenhorst::OnLinkClick()
{
    // A click toggles the temporary view, while activation makes the entry current.
    ToggleLinkedEntryView();
}

void Notizenhorst::OnLinkActivate()
{
    MakeLinkedEntryCurrent();
}
