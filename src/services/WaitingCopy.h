#pragma once

#include "platform/BytesStamp.h"

#include <QString>

#include <optional>

// Whether the backup copy beside a data file holds work on that file that a crash left nowhere else,
// so its opening offers it ("Backup-Daten"). The copy's record stamps the data file's bytes the
// copy's work began from (CopyRecord::BaseOfCopy): such a copy waits for a data file that still holds
// those bytes, whatever the times and the names say (a FAT stick's times to 2 s, a folder copied with
// the data file stamped last, another card index whose name gives the same side files), and for no
// other. A copy without that stamp (an older version's, or one whose record was to follow it) waits
// as it always did: written later than the data file, and that file's own (SideFileOwner). Which data
// file may write a side file is not decided here. Deciding reads the data file at most once, and only
// when its size is the stamped one.
class WaitingCopy
{
public:
    // The copy `copyPath` beside the data file `dataPath`, as the disk has them now.
    [[nodiscard]] static WaitingCopy Of(const QString& copyPath, const QString& dataPath);

    [[nodiscard]] bool Waits() const { return waits_; }
    // The data file's bytes the copy's work began from, where the data file was found to hold them:
    // the work loaded from the copy begins from them too.
    [[nodiscard]] const std::optional<BytesStamp>& Base() const { return base_; }

private:
    bool waits_ = false;
    std::optional<BytesStamp> base_;
};
