#pragma once

#include "exchange/FormDatinfo_Base.h"
#include "services/DataChange.h"

class WDaten;
class WFileInfo;

// "Dateiinformationen": the facts of the open data file (name, folder, size, times) and its
// description, which "&Übernehmen" writes back into the card index (not to disk).
class FormDatinfo : public FormDatinfo_Base
{
    Q_OBJECT
public:
    // `record` records each description taken over with "&Übernehmen" as it is taken.
    explicit FormDatinfo(DataChange::Recorder record) : record_(std::move(record)) {}

    void SetData(WFileInfo* fileInfo, WDaten* data);
    // The settings file whose main font and background colour the description box takes.
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }

    // Set when "&Übernehmen" changed the description during this run.
    bool descriptionChanged = false;

protected:
    void OnCreate() override;
    void OnDescriptionChanged() override;
    void ApplyDescription() override;
    void OnOk() override;

private:
    void ShowFileFacts();
    void LoadDescription();
    void ApplyMainFont();

    WFileInfo* fileInfo_ = nullptr;
    WDaten* data_ = nullptr;
    QString settingsFile_;
    const DataChange::Recorder record_;
};
