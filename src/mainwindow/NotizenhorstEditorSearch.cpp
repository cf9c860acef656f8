// The entry editor's search, which the main window carries out for it: the search dialog over
// the editor and the editor's own result window. That window belongs to the editor: it opens
// over the editor, and its results go when the editor closes.
#include "mainwindow/Notizenhorst.h"

#include "lists/WSharedFunctions.h"
#include "search/FormShow.h"
#include "search/FormSuchen.h"

void Notizenhorst::SearchFromEditor(QWidget* editor, const WString& term)
{
    if (!editorSearchDialog_)
        editorSearchDialog_ = std::make_unique<FormSuchen>();
    editorSearchDialog_->SetData(&daten_, sharedFunctions_.get(), term);
    if (editorSearchDialog_->Create(editor) == 0)
        return;
    if (!editorResults_) {
        editorResults_ = std::make_unique<FormShow>();
        editorResults_->SetProgramFolder(programPaths_.programFolder());
    }
    ShowSearchIn(*editorResults_, editor, editorSearchDialog_->Parameters());
}

void Notizenhorst::RenumberEditorResults(unsigned entry, bool inserted)
{
    // Both result windows list numbers of this card index.
    if (editorResults_ && editorResults_->isOpen)
        editorResults_->RenumberResults(long(entry), inserted);
    if (formShow_->isOpen)
        formShow_->RenumberResults(long(entry), inserted);
}

void Notizenhorst::CloseEditorResults()
{
    // Emptied first, so a remembered search does not keep the window open, hidden.
    if (editorResults_ && editorResults_->isOpen)
        editorResults_->ClearAndClose();
}
