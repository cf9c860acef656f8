#pragma once

#include "editor/FormSynonyme_Base.h"
#include "platform/WArray.h"
#include "platform/WString.h"

class WFremd;

// The synonyms window: the foreign words related to a text (through their words or their
// meanings), each listed once; a chosen word's meanings in the status bar, numbered in a box on
// a double click or Enter. It gives nothing back.
class FormSynonyme : public FormSynonyme_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "SynonymKoordinaten";
    static const QString kNothingFoundTitle;
    static const QString kNothingFoundText;

    FormSynonyme() = default;

    // The related pairs as meaning, word, meaning, word ...; before every opening.
    void SetData(const WArray<WString>& matches);
    // The settings file that keeps the placement, font and colour; by default the per-user one.
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }

    // The meaning before the first word equal to `word` (with case); empty when there is none.
    [[nodiscard]] WString GetMeanings(const WString& word) const;
    void ShowMeanings();

    // The command "Synonyme anzeigen" of the windows that own one: the related pairs of the
    // selection (blanks at its ends removed) in `window`, or the box "Nichts gefunden".
    static void OpenFor(FormSynonyme& window, QWidget* owner, const WFremd& fremd, const WString& selection);

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnListSelect() override;
    void OnShowMeanings() override { ShowMeanings(); }

private:
    void FillList();

    WArray<WString> matches_;
    QString settingsFile_;
};
