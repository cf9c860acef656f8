#pragma once

#include "editor/FormFremdwort_Base.h"
#include "platform/WString.h"

class WFremd;

// The foreign-word window beside the other windows: looks words up as the user types, shows
// their meanings, and adds, changes and deletes words of the shared list. Closing it with the
// close box writes the list.
class FormFremdwort : public FormFremdwort_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "FremdlisteKoordinaten";
    static const QString kDuplicateTitle;
    static const QString kDuplicateText;

    FormFremdwort() = default;

    // The list to show and change; before every opening.
    void SetData(WFremd* fremd);
    // The settings file that keeps the placement, font and colour; by default the per-user one.
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }

    void FillList();
    void ShowMeanings();
    void NewEntry();
    void EditEntry();
    void DeleteEntry();

    // From the end of the opening until the window is closed.
    bool isOpen = false;

    // The word editor, for tests that answer it.
    FormEditFWort& WordEditor() { return *editor_; }

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnSearchChange() override;
    void OnListSelect() override;
    void OnShowMeanings() override { ShowMeanings(); }
    void OnEscape() override;
    void OnInitPopupMenu() override;
    void OnNew() override { NewEntry(); }
    void OnEdit() override { EditEntry(); }
    void OnDelete() override { DeleteEntry(); }

private:
    void EnableEntryCommands();
    // Selects the row without the list's own selection event.
    void SelectQuietly(int row);
    WString SelectedWord() const;

    WFremd* fremd_ = nullptr;
    QString settingsFile_;
};
