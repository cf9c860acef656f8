#pragma once

#include "editor/FormAutor_Base.h"
#include "platform/WString.h"

class WDaten;

// The quick author input: every distinct author of the card index (letter case aside) in a
// sorted list, a search box that selects the first author beginning with its text, and a
// preview of the chosen author. Result 1 with the author, 0 when the window was closed.
class FormAutor : public FormAutor_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "FastAutorKoordinaten";
    static const QString kNothingChosenTitle;
    static const QString kNothingChosenText;

    FormAutor() = default;

    // The card index and the list row to preselect (-1 for none); before every opening.
    void SetData(WDaten* cardIndex, int row);
    // The settings file that keeps the placement, fonts and colour; by default the per-user one.
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }

    // Read after result 1: the author as the entry field keeps it (line ends CR LF) and the row
    // it stood in, which the next opening may preselect.
    WString author;
    int listIndex = -1;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnSearchChange() override;
    void OnListSelect() override;
    void OnAccept() override;

private:
    QString SettingsFile() const;
    void ApplyFontsAndColour();
    void FillList();
    void Preview(int row);

    WDaten* cardIndex_ = nullptr;
    QString settingsFile_;
};
