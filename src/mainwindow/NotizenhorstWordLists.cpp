// The main window's word-list commands: a selection to the autocorrect list, the foreign-word
// window, and the translation and synonyms of a selected word.
#include "mainwindow/Notizenhorst.h"

#include "editor/AutocorrectSelection.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormFremdwort.h"
#include "editor/FormSynonyme.h"
#include "editor/MeaningsText.h"

void Notizenhorst::AddAutocorrectFromSelection(ExtendedRTB* box)
{
    // Only the shown text changes; the entry keeps its text.
    AutocorrectSelection::Run(*box, korrekt_, [this](const WString& proposal) {
        formAutoKorrekt_->SetData(&korrekt_, &settings_, proposal);
        formAutoKorrekt_->Create(this);
    });
}

void Notizenhorst::ForeignWordsCommand()
{
    if (formFremdwort_->isOpen) {
        if (formFremdwort_->isMinimized())
            formFremdwort_->showNormal();
        formFremdwort_->raise();
        return;
    }
    formFremdwort_->SetData(&fremd_);
    formFremdwort_->SetSettingsFile(settings_.FilePath());
    (void)formFremdwort_->Create(this);  // a modeless window always opens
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
    formSynonyme_->SetSettingsFile(settings_.FilePath());
    FormSynonyme::OpenFor(*formSynonyme_, owner, fremd_, selection);
}
