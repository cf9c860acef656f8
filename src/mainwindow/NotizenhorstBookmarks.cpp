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
    children_.BookmarkWindow().SetData(&bookmarks_, &daten_, &settings_);
    if (children_.BookmarkWindow().IsOpen()) {
        children_.BookmarkWindow().showNormal();
        children_.BookmarkWindow().FocusList();
    } else {
        (void)children_.BookmarkWindow().Create(this);  // a modeless window always opens
    }
    children_.BookmarkWindow().FillBookmarkList();
}

void Notizenhorst::SyncBookmarkWindow()
{
    const bool any = bookmarks_.GetBookmarkCount() > 0;
    if (children_.BookmarkWindow().IsOpen()) {
        if (any)
            children_.BookmarkWindow().FillBookmarkList();
        else
            children_.BookmarkWindow().close();
    }
    if (settings_.LZAutoPop && any && !children_.BookmarkWindow().IsOpen())
        ShowBookmarkWindow();
}
