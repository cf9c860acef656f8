// Notifications of the modeless child windows. A child sets request flags on itself and posts one
// value: an entry number to show, or 0 to have its flags read. Only the flags of the window that
// posted are read, and each is cleared once acted on, so no request outlives its notification.
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/MessageBox.h"
#include "search/FormShow.h"
#include "search/FormVerweisAnalyse.h"

void Notizenhorst::OnChildRequest(qint64 value, QObject* sender)
{
    const bool fromResults = sender == &children_.ResultWindow();
    if (value != 0) {
        if (ShowRequestedEntry(value) && EditRequested(sender))
            EditEntryCommand();
    } else if (fromResults) {
        if (OnResultWindowRequest())
            return;
    } else {
        ReadSearchWindowRequests(sender);
    }
    if (fromResults && children_.ResultWindow().bookmarkRequest) {
        // The user goes on working in the result window.
        children_.ResultWindow().bookmarkRequest = false;
        return;
    }
    FinishChildRequest(sender);
}

bool Notizenhorst::ShowRequestedEntry(qint64 value)
{
    if (editorOpen_) {
        MessageBox::information(this, QStringLiteral("Eingabe beenden"),
                                QStringLiteral("Die Eingabe muss erst beendet werden. Vorher kann man nicht mit den "
                                               "anderen Suchergebnissen weiterarbeiten!"));
        return false;
    }
    // A number from outside (a bookmark of an older file, a stale result) that names no entry
    // changes nothing.
    if (value < 1 || value > qint64(daten_.GetEntryCount()))
        return false;
    SetCurrentAndShow(unsigned(value));
    return true;
}

bool Notizenhorst::EditRequested(QObject* sender)
{
    // Only the window that posted the number asks for the editor.
    return (sender == &children_.ResultWindow() && children_.ResultWindow().editRequest)
           || (sender == &children_.ReferenceAnalysisWindow() && children_.ReferenceAnalysisWindow().editRequest);
}

void Notizenhorst::FinishChildRequest(QObject* sender)
{
    FormLesezeichen* bookmarkWindow = sender == &children_.BookmarkWindow() ? &children_.BookmarkWindow() : nullptr;
    if (bookmarkWindow && bookmarkWindow->listEmptied) {
        bookmarkWindow->listEmptied = false;
        bookmarkWindow->close();
        EnableBookmarkCommands();
        // The mark of the shown entry and the status bar follow the emptied list.
        ShowBookmarkState(ShownEntry());
        UpdateStatusBar();
    }
    if (bookmarkWindow && bookmarkWindow->entryRequested) {
        // The user goes on choosing in the bookmark window.
        bookmarkWindow->entryRequested = false;
        bookmarkWindow->FocusList();
        return;
    }
    if (SearchWindowStaysInFront(sender))
        return;
    ShowInFront();
}

void Notizenhorst::EntryChangedByChild(long index)
{
    if (index < 0 || index >= long(daten_.GetEntryCount()))
        return;
    SDaten entry = daten_.GetEntry(index);
    StampWhenOn(entry);
    daten_.SetEntry(entry, index);
    RecordChange();
    // The indicator belongs to the entry on screen, whichever entry the child changed.
    ShowAttachmentLink(!daten_.GetEntry(long(ShownEntry()) - 1)[SDaten::Attachments].isEmpty());
    UpdateStatusBar();
}
