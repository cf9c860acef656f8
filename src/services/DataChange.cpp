#include "services/DataChange.h"

#include "services/BackupWriter.h"
#include "settings/WSettings.h"

void DataChange::Record(const WDaten& data, WSettings& settings, BackupWriter* backups)
{
    settings.dataChanged = true;
    if (backups)
        backups->WriteCopyOf(data, settings);
}
