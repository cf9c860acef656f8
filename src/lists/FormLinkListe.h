#pragma once

#include "data/SDaten.h"
#include "lists/__FormLinkListe_Base.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <QStringListModel>

class WDaten;
class WSettings;

// The attachment list beside the main window: every attachment of every entry, one line per
// occurrence, narrowed by a search term; the status bar tells the entry of the selected line,
// and a double click or Enter opens it (an address as such, a file after finding it).
class FormLinkListe : public __FormLinkListe_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "LinkListeKoordinaten";

    FormLinkListe() = default;

    void SetData(WDaten* data, WSettings* settings);
    // Where a relative file is looked for after the working folder (the executable's folder
    // unless a test gives its own).
    void SetProgramFolder(const QString& folder) { programFolder_ = folder; }
    bool IsOpen() const { return isOpen_; }

    // The listed attachments and, parallel, the 0-based entry each belongs to.
    WArray<WString> linkItems;
    WArray<long> linkEntries;

    void BuildLinkList(const QString& term);
    void ShowStatus();
    void OpenSelectedLink();
    int SelectedRow() const;

    // Whether an attachment is a web or mail address (it starts with one of the address
    // prefixes, A-Z folded); anything else names a file.
    [[nodiscard]] static bool IsAddress(const QString& item);
    // Sorts by the items' Windows-1252 bytes, equal items keeping their order.
    static void SortLinks(WArray<WString>& items, WArray<long>& entries);
    // The attachments of `entries` that contain `term` (A-Z folded; every one for an empty term)
    // and, parallel, the 0-based entry of each, sorted as above.
    static void CollectLinks(const WArray<SDaten>& entries, const QString& term, WArray<WString>& items,
                             WArray<long>& itemEntries);

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnFilterClick() override { BuildLinkList(textb_1->text()); }
    void OnResetClick() override;
    void OnSelect() override { ShowStatus(); }
    void OnDoubleClick() override { OpenSelectedLink(); }
    void OnKeyUp() override { OpenSelectedLink(); }

private:
    // The file an item names, tried as it stands, in the program's folder and in the data-file
    // folder; empty when none exists.
    QString ResolveFile(const QString& item) const;

    WDaten* data_ = nullptr;
    WSettings* settings_ = nullptr;
    QString programFolder_;
    bool isOpen_ = false;
    QStringListModel model_;
};
