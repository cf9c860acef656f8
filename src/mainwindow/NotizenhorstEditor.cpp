// The main window's commands that open the entry editor: a new entry (also from a dropped text
// file), an entry inserted behind the shown one, and a change of the shown entry.
#include "mainwindow/Notizenhorst.h"

#include "editor/EditorWindows.h"
#include "editor/FormNeueingabe.h"
#include "mainwindow/FormLesezeichen.h"
#include "search/FormShow.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"

void Notizenhorst::RunEntryEditor(int mode, bool insert)
{
    editorOpen_ = true;
    children_.EntryEditor().SetData(&daten_, &settings_, &fremd_, &korrekt_, &steno_, &hotkeys_, &bookmarks_, mode,
                                    insert);
    children_.EntryEditor().SetWindows(MakeEditorWindows());
    children_.EntryEditor().SetSearch(this);
    children_.EntryEditor().SetBackups(&backups_);
    children_.EntryEditor().Create(this);
    editorOpen_ = false;
    // An insertion renumbered the bookmarks; the title list looks at its entries again.
    SyncBookmarkWindow();
    MarkTitleListChanged();
}

void Notizenhorst::NewEntryCommand(const QString& preloadPath)
{
    settings_.editorEntry = tempEntry_;
    settings_.preloadFile = preloadPath;
    RunEntryEditor(FormNeueingabe::kModeNew, false);
    ShowCurrentEntry();
    UpdateCommandStates();
    EnableCopy(false);
}

void Notizenhorst::InsertEntryCommand()
{
    settings_.editorEntry = tempEntry_;
    RunEntryEditor(FormNeueingabe::kModeNew, true);
    ShowCurrentEntry();
    UpdateCommandStates();
    EnableCopy(false);
}

void Notizenhorst::EditEntryCommand()
{
    // A change needs an entry: on an empty card index nothing opens.
    if (daten_.GetEntryCount() == 0)
        return;
    settings_.editorEntry = tempEntry_;
    // A window's edit request is served once.
    children_.ResultWindow().editRequest = false;
    children_.ReferenceAnalysisWindow().editRequest = false;
    RunEntryEditor(FormNeueingabe::kModeChange, false);
    if (tempEntry_ != 0 && tempEntry_ != daten_.GetCurrentEntry())
        ShowEntryTemporarily(tempEntry_);
    else
        ShowCurrentEntry();
    UpdateCommandStates();
    EnableCopy(false);
}
