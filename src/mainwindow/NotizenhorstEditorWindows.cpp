// The entry editor's small windows, opened by the main window on the editor's behalf: the
// attachment editor, the hyperlink chooser, the symbol picker, the autocorrect list, the synonyms,
// the quick author input and the keyword chooser.
#include "mainwindow/Notizenhorst.h"

#include "editor/EditorWindows.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormAutor.h"
#include "editor/FormEditLink.h"
#include "editor/FormSymbol.h"
#include "lists/FormAddLinks.h"
#include "lists/FormStichwahl.h"
#include "lists/WSharedFunctions.h"

namespace {

// Runs one of the main window's own dialogs over the editor. Running binds a dialog to its
// owner; it goes back to the main window afterwards, so the editor's window never owns (and
// deletes) a dialog that the main window deletes as well.
int RunLentDialog(WModalDialog& dialog, QWidget* owner, QWidget* home)
{
    const int result = dialog.Create(owner);
    dialog.setParent(home, dialog.windowFlags());
    return result;
}

}  // namespace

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
    windows.chooseLinks = [this](QWidget* owner, const WString& links, WString* chosen) {
        children_.HyperlinkChooser().SetLinks(links);
        if (RunLentDialog(children_.HyperlinkChooser(), owner, this) != 1)
            return false;
        *chosen = children_.HyperlinkChooser().links;
        return true;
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
        children_.AutocorrectWindow().SetData(&korrekt_, &settings_, proposal);
        (void)RunLentDialog(children_.AutocorrectWindow(), owner, this);  // the list itself is the result
    };
    windows.showSynonyms = [this](QWidget* owner, const WString& selection) { ShowSynonyms(owner, selection); };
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
    windows.chooseKeywords = [this](QWidget* owner, const WString& text, WString* keywords) {
        children_.KeywordChooser().SetData(&daten_, &children_.SharedFunctions(), settings_.SchnellErweitert, text,
                                           settings_.SpecialSensitiv);
        if (RunLentDialog(children_.KeywordChooser(), owner, this) != 1)
            return false;
        *keywords = children_.KeywordChooser().chosenKeywords;
        return true;
    };
    return windows;
}
