#pragma once

#include "exchange/EntryChoices.h"
#include "exchange/FormDrucken_Base.h"
#include "exchange/PrintJob.h"

#include <array>
#include <memory>

class FormStarthinweis;
class QPrinter;
class WDaten;

// "Einträge drucken": which entries and parts to print, continuous or each entry from a new
// page, the margins, the font and the blank-line layout; the printing itself is job 8 of the
// dialog's own job runner.
class FormDrucken : public FormDrucken_Base
{
    Q_OBJECT
public:
    FormDrucken();
    ~FormDrucken() override;

    void SetEntryList(const WArray<long>& list) { entryList_ = list; }
    // `printer` (may be null: the dialog's own) is the owner's, so a printer chosen in the
    // printer set-up presets the print dialog. `dataFile` names the open card index's data file.
    void SetData(WDaten* data, QPrinter* printer, bool listMode, const QString& dataFile);
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }

    // How the last print job ended (NotStarted when none ran).
    JobOutcome LastOutcome() const { return lastOutcome_; }

protected:
    void OnCreate() override;
    void OnOption(int option) override;
    void OnFont() override;
    void OnLayout() override;
    void OnCancel() override;
    void PrintEntries() override;

private:
    void LoadPrintSettings();
    void SavePrintSettings();
    std::array<QLineEdit*, 4> MarginBoxes() const;  // left, top, right, bottom
    EntryChoices::PartBoxes PartBoxes() const;      // in the order of the key "Checkboxes"
    void RunPrintJob(const WArray<long>& numbers, const std::array<int, 4>& millimetres);

    WDaten* data_ = nullptr;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPrinter> ownPrinter_;
    bool listMode_ = false;
    QString dataFile_;
    WArray<long> entryList_;
    EntryChoices choices_;  // font and layout; the part boxes are read when they are saved
    std::array<int, 4> margins_ = {20, 20, 20, 20};
    QString settingsFile_;
    std::unique_ptr<FormStarthinweis> jobWindow_;
    PrintJob job_;
    JobOutcome lastOutcome_ = JobOutcome::NotStarted;
};
