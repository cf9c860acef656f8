// The main window's bookmark commands: the mark of the shown entry and the bookmark window.
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/Notizenhorst.h"

using MainCommands::MainCommand;

void Notizenhorst::ToggleBookmark()
{
    // The shown entry, which may be one shown temporarily instead of the current one.
    const unsigned entry = ShownEntry();
    if (entry < 1 || entry > daten_.GetEntryCount())
        return;
    if (bookmarks_.HasBookmark(entry))
        bookmarks_.RemoveBookmark(entry);
    else
        bookmarks_.AddBookmark(entry);
    ShowBookmarkState(entry);
    SyncBookmarkWindow();
    EnableBookmarkCommands();
    UpdateStatusBar();
}

void Notizenhorst::EnableBookmarkCommands()
{
    const bool any = bookmarks_.GetBookmarkCount() > 0;
    for (MainCommand command :
         {MainCommand::ShowBookmarks, MainCommand::BookmarksExport, MainCommand::ExportBookmarked,
          MainCommand::BookmarksExportText, MainCommand::ExportBookmarkedText, MainCommand::BookmarksToResults})
        SetCommand(command, any);
}

void Notizenhorst::ShowBookmarkWindow()
{
    formLesezeichen_->SetData(&bookmarks_, &daten_, &settings_);
    if (formLesezeichen_->IsOpen()) {
        formLesezeichen_->showNormal();
        formLesezeichen_->FocusList();
    } else {
        (void)formLesezeichen_->Create(this);  // a modeless window always opens
    }
    formLesezeichen_->FillBookmarkList();
}

void Notizenhorst::SyncBookmarkWindow()
{
    const bool any = bookmarks_.GetBookmarkCount() > 0;
    if (formLesezeichen_->IsOpen()) {
        if (any)
            formLesezeichen_->FillBookmarkList();
        else
            formLesezeichen_->close();
    }
    if (settings_.LZAutoPop && any && !formLesezeichen_->IsOpen())
        ShowBookmarkWindow();
}
