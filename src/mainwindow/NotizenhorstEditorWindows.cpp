// The entry editor's small windows, opened by the main window on the editor's behalf: the
// attachment editor, the symbol picker, the autocorrect list, the synonyms and the quick author input.
#include "mainwindow/Notizenhorst.h"

#include "editor/EditorWindows.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormAutor.h"
#include "editor/FormEditLink.h"
#include "editor/FormSymbol.h"
#include "editor/FormSynonyme.h"

EditorWindows Notizenhorst::MakeEditorWindows()
{
    EditorWindows windows;
    windows.editAttachment = [](QWidget* owner, QString* text, QString* folder) {
        FormEditLink dialog;
        dialog.SetData(WString(*text), *folder);
        const bool accepted = dialog.Create(owner) == 1;
        // The folder of the file chosen last is kept also after cancel.
        *folder = dialog.folder;
        if (accepted)
            *text = dialog.linkText;
        return accepted;
    };
    windows.chooseSymbol = [this](QWidget* owner, QString* symbol) {
        FormSymbol dialog;
        dialog.SetSettingsFile(settings_.FilePath());
        if (dialog.Create(owner) != 1)
            return false;
        *symbol = dialog.symbol;
        return true;
    };
    windows.editAutocorrect = [this](QWidget* owner, const WString& proposal) {
        formAutoKorrekt_->SetData(&korrekt_, &settings_, proposal);
        formAutoKorrekt_->Create(owner);
    };
    windows.showSynonyms = [this](QWidget* owner, const WString& selection) {
        formSynonyme_->SetSettingsFile(settings_.FilePath());
        FormSynonyme::OpenFor(*formSynonyme_, owner, fremd_, selection);
    };
    windows.chooseAuthor = [this](QWidget* owner, int* preselection, WString* author) {
        FormAutor dialog;
        dialog.SetSettingsFile(settings_.FilePath());
        dialog.SetData(&daten_, *preselection);
        if (dialog.Create(owner) != 1)
            return false;
        *author = dialog.author;
        *preselection = dialog.listIndex;
        return true;
    };
    return windows;
}
