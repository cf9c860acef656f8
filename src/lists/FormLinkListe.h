#pragma once

#include "lists/FormLinkListe_Base.h"
#include "lists/LinkListModel.h"

class WDaten;
class WSettings;

// The attachment list beside the main window: every attachment of every entry, one line per
// occurrence, narrowed by a search term; the status bar tells the entry of the selected line,
// and a double click or Enter opens it (an address as such, a file after finding it).
class FormLinkListe : public FormLinkListe_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "LinkListeKoordinaten";

    FormLinkListe();

    void SetData(WDaten* data, WSettings* settings);
    // Where a relative file is looked for after the working folder (the executable's folder
    // unless a test gives its own).
    void SetProgramFolder(const QString& folder) { programFolder_ = folder; }
    bool IsOpen() const { return isOpen_; }

    // The listed attachments, each with the 0-based entry it belongs to.
    const LinkItems& linkItems() const { return model_.Items(); }

    void BuildLinkList(const QString& term);
    void ShowStatus();
    void OpenSelectedLink();
    int SelectedRow() const;

    // Whether an attachment is a web or mail address (it starts with one of the address
    // prefixes, A-Z folded); anything else names a file.
    [[nodiscard]] static bool IsAddress(const QString& item);

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnFilterClick() override { BuildLinkList(textb_1->text()); }
    void OnResetClick() override;
    void OnSelect() override { ShowStatus(); }
    void OnDoubleClick() override { OpenSelectedLink(); }
    void OnKeyUp() override { OpenSelectedLink(); }

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    // The file an item names, tried as it stands, in the program's folder and in the data-file
    // folder; empty when none exists.
    QString ResolveFile(const QString& item) const;

    WDaten* data_ = nullptr;
    WSettings* settings_ = nullptr;
    QString programFolder_;
    bool isOpen_ = false;
    LinkListModel model_;
};
