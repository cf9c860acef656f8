// The main window's word-list commands: a selection to the autocorrect list, the foreign-word
// window, and the translation and synonyms of a selected word.
#include "mainwindow/Notizenhorst.h"

#include "editor/AutocorrectSelection.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormFremdwort.h"
#include "editor/FormSynonyme.h"
#include "editor/MeaningsText.h"
#include "platform/widgets/FocusReturn.h"

void Notizenhorst::AddAutocorrectFromSelection(ExtendedRTB* box)
{
    // Only the shown text changes; the entry keeps its text.
    AutocorrectSelection::Run(*box, korrekt_, [this](const WString& proposal) {
        children_.AutocorrectWindow().SetData(&korrekt_, &settings_, proposal);
        children_.AutocorrectWindow().Create(this);
    });
}

void Notizenhorst::ForeignWordsCommand()
{
    if (children_.ForeignWordWindow().isOpen) {
        FocusReturn::ShowInFront(&children_.ForeignWordWindow());
        return;
    }
    children_.ForeignWordWindow().SetData(&fremd_);
    children_.ForeignWordWindow().SetSettingsFile(settings_.FilePath());
    (void)children_.ForeignWordWindow().Create(this);  // a modeless window always opens
}

bool Notizenhorst::LookUpTranslation(const WString& selection)
{
    translations_ = MeaningsText::Lookup(fremd_, selection);
    return !translations_.value(0).isEmpty();
}

void Notizenhorst::ShowTranslation()
{
    if (!translations_.value(0).isEmpty())
        MeaningsText::Show(this, translations_.value(1), translations_.value(0));
}

void Notizenhorst::ShowSynonyms(QWidget* owner, const WString& selection)
{
    children_.SynonymsWindow().SetSettingsFile(settings_.FilePath());
    FormSynonyme::OpenFor(children_.SynonymsWindow(), owner, fremd_, selection);
}
