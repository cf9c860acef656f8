/*
 * Sets the modified flag first, then asks the backup writer for a copy when one is given.
 */
#include "services/DataChange.h"

#include "services/CardIndexWriter.h"
#include "settings/WSettings.h"

void DataChange::Record(const WDaten& data, WSettings& settings, CardIndexWriter* backups)
{
    settings.dataChanged = true;
    if (backups)
        backups->WriteCopyOf(data, settings);
}
