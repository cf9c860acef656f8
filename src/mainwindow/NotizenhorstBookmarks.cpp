// The main window's bookmark commands: the mark of the shown entry and the bookmark window.
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/SharedHotKeys.h"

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

void Notizenhorst::ShowBookmarkWindow(WModelessDialog::Activation activation)
{
    FormLesezeichen& window = children_.BookmarkWindow();
    window.SetData(&bookmarks_, &daten_, &settings_);
    if (window.IsOpen()) {
        FocusReturn::ShowInFront(&window);
        window.FocusList();
    } else {
        (void)window.Create(this, activation);  // a modeless window always opens
    }
    // Strg+S and the other hot keys save and page on while the bookmarks have the keyboard.
    SharedHotKeys::Share(HotKeyActions(), &window);
    window.FillBookmarkList();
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
    // Opened by itself, not by the user: the keyboard stays in the window the user works in.
    if (settings_.LZAutoPop && any && !children_.BookmarkWindow().IsOpen())
        ShowBookmarkWindow(WModelessDialog::Activation::KeepFocus);
}
