#pragma once

#include "editor/FormLink_Base.h"
#include "platform/WString.h"

#include <memory>

class FormEditLink;
class WDaten;

// The attachments dialog "Verknüpfung(en)": lists the attachments of one entry (field 6), lets
// the user add, change, delete and open them and drop files on it, and hands the changed field
// back. It changes nothing in the card index; the caller stores `linksText` after result 1 when
// `modified` is set.
class FormLink : public FormLink_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "EinstellungenFormLink";

    FormLink();
    ~FormLink() override;

    // The card index, the entry (1-based; 0 or the current entry's number: the current entry) and
    // the folder relative file items belong to (the data-file folder; empty: the program's folder).
    void SetData(WDaten* cardIndex, unsigned entryNumber, const QString& baseFolder);
    // The settings file holding the placement, list font and colour, and the program's folder.
    void SetPlaces(const QString& settingsFile, const QString& programFolder);
    // The attachment editor this dialog runs for new and changed items.
    FormEditLink& EditLinkWindow() { return *editLink_; }

    // Opens the selected item with the desktop's program; tells the user when it cannot.
    void OpenLink();
    void NewLink();
    void EditLink();
    void DeleteLink();
    // The items in list order.
    [[nodiscard]] QStringList Items() const;

    // After result 1: the new field 6, and whether the list was changed at all.
    WString linksText;
    bool modified = false;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnOpenLink() override { OpenLink(); }
    void OnSelect() override;
    void OnInitPopup() override;
    void OnNewLink() override { NewLink(); }
    void OnEditLink() override { EditLink(); }
    void OnDeleteLink() override { DeleteLink(); }
    void OnOk() override;
    void OnCancel() override;
    void OnFilesDropped(const QStringList& paths) override;

private:
    void FillList();
    void AddItem(const QString& item);
    void LoadListFont();
    void SavePlacement();
    // Runs the attachment editor on `text`; the new item, made relative when asked, or nothing.
    [[nodiscard]] bool AskItem(const WString& text, QString& item);
    QString RelativeFolder() const;
    QString SelectedItem() const;
    void EnableItemCommands();

    std::unique_ptr<FormEditLink> editLink_;
    WDaten* cardIndex_ = nullptr;
    unsigned entryNumber_ = 0;
    QString baseFolder_;
    QString browseFolder_;
    QString settingsFile_;
    QString programFolder_;
};
