#include "services/WaitingCopy.h"

#include "data/WFileInfo.h"
#include "services/CardIndexFiles.h"
#include "services/CopyRecord.h"

#include <QFileInfo>

WaitingCopy WaitingCopy::Of(const QString& copyPath, const QString& dataPath)
{
    WaitingCopy copy;
    // Only a file can be a copy: the load refuses a folder of its name, and the window would be left
    // without a card index.
    if (copyPath.isEmpty() || !QFileInfo(copyPath).isFile())
        return copy;
    if (const std::optional<CopyRecord> record = CopyRecord::Of(copyPath)) {
        if (const std::optional<BytesStamp> base = record->BaseOfCopy()) {
            copy.waits_ = base->Names(dataPath);
            if (copy.waits_)
                copy.base_ = base;
            return copy;
        }
    }
    // The whole modification times decide: a copy written seconds after its data file holds the work
    // of those seconds. A copy written for another data file is that one's work, not this one's.
    copy.waits_ =
        WFileInfo::IsWrittenLater(copyPath, dataPath)
        && CardIndexFiles(dataPath).RefusalOf(CardIndexFiles::Role::BackupCopy, CardIndexFiles::Use::Read).isEmpty();
    return copy;
}
