// The entry editor's search, which the main window carries out for it: the search dialog over
// the editor and the editor's own result window. That window belongs to the editor: it opens
// over the editor, and its results go when the editor closes.
#include "mainwindow/Notizenhorst.h"

#include "lists/WSharedFunctions.h"
#include "search/FormShow.h"
#include "search/FormSuchen.h"

void Notizenhorst::SearchFromEditor(QWidget* editor, const WString& term)
{
    FormSuchen& dialog = children_.EditorSearchDialog();
    dialog.SetData(&daten_, &children_.SharedFunctions(), term);
    if (dialog.Create(editor) == 0)
        return;
    if (!children_.EditorResultWindowIfMade())
        children_.EditorResultWindow().SetProgramFolder(programPaths_.programFolder());
    ShowSearchIn(children_.EditorResultWindow(), editor, dialog.Parameters());
}

void Notizenhorst::RenumberEditorResults(unsigned entry, bool inserted)
{
    // Both result windows list numbers of this card index.
    FormShow* editorResults = children_.EditorResultWindowIfMade();
    if (editorResults && editorResults->isOpen)
        editorResults->RenumberResults(long(entry), inserted);
    if (children_.ResultWindow().isOpen)
        children_.ResultWindow().RenumberResults(long(entry), inserted);
}

void Notizenhorst::CloseEditorResults()
{
    // Emptied first, so a remembered search does not keep the window open, hidden.
    FormShow* editorResults = children_.EditorResultWindowIfMade();
    if (editorResults && editorResults->isOpen)
        editorResults->ClearAndClose();
}
