#pragma once

#include "exchange/EntryChoices.h"
#include "exchange/EntryExport.h"
#include "exchange/FormTHExport_Base.h"
#include "platform/WFont.h"
#include "services/WindowWorker.h"

class QStatusBar;
class WDaten;

// "Einträge exportieren": writes chosen entries and parts as text or RTF files, one per entry
// or all in one, into a folder (or, for the active entry alone, into one chosen file).
class FormTHExport : public FormTHExport_Base
{
    Q_OBJECT
public:
    FormTHExport();
    ~FormTHExport() override;

    void SetEntryList(const WArray<long>& list) { entryList_ = list; }
    void SetData(WDaten* data, bool listMode, const QString& dataFilePath, const WFont& font);
    // The settings file whose section "EinstellungenTextExport" keeps the choices (only when it exists).
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }

    // ":", "\", "/", double quote, "<", ">", "*", "?", "|" and control characters become "_".
    [[nodiscard]] static QString MakeFileNameSafe(const QString& text) { return EntryExport::MakeFileNameSafe(text); }
    // While the entries are written.
    bool IsBusy() const { return worker_.IsBusy(); }

protected:
    void OnCreate() override;
    void OnOption(int option) override;
    void OnRtfClicked() override;
    void OnFont() override;
    void OnLayout() override;
    // While the entries are written "Abbrechen" stops the writing: the file being written is left
    // as it was, the files written before stay.
    void OnCancel() override;
    // While the entries are written the window stays.
    bool OnCloseQuery() override;
    void RunTextExport() override;

private:
    void LoadExportSettings();
    // The choices the export was made with.
    void SaveExportSettings(const EntryChoices& exported) const;
    // The one file of the active entry, asked until it may be written; empty when cancelled.
    [[nodiscard]] QString AskSingleFile();
    // False when a file could not be written (reported) or the export was stopped.
    [[nodiscard]] bool ExportEntries(const WArray<long>& numbers, const QString& singleFile);
    EntryExport::Settings ExportSettings() const;
    EntryChoices::PartBoxes PartBoxes() const;

    WDaten* data_ = nullptr;
    bool listMode_ = false;
    WArray<long> entryList_;
    QString dataFilePath_;
    EntryChoices choices_;  // font and layout; the part boxes are read when they are saved
    QString targetFolder_;
    QString settingsFile_;
    QStatusBar* statusBar_ = nullptr;
    WindowWorker worker_;
};
