#include "services/SideFileOwner.h"

#include "data/FileKind.h"
#include "platform/ContentStamp.h"
#include "platform/FileExtension.h"
#include "platform/FilePlace.h"
#include "services/WLesezeichen.h"

#include <QFileInfo>

#include <optional>

namespace {

// The backup copy of the set of side files `sidePath` is one of: every side file of a data file has
// the same name with another ending ("Kartei.nhl", "Kartei.nhb"), in capitals where its own is.
QString copyOfSet(const QString& sidePath)
{
    const QString ending = FileExtension::of(sidePath);
    const QString copyEnding = FileKind::EndingOf(FileKind::Kind::BackupCopy).toString();
    return FileExtension::replaced(sidePath, ending == ending.toUpper() ? copyEnding.toUpper() : copyEnding);
}

// The data file the copy's record names, when that file is there and the record is the copy's.
QString recordedOwner(const QString& copyPath, const QString& asking)
{
    const std::optional<WLesezeichen::CopyRecord> record = WLesezeichen::RecordOf(copyPath);
    if (!record || !QFileInfo(record->dataFile).isFile())
        return {};
    if (!asking.isEmpty() && FilePlace::SameFile(record->dataFile, asking))
        return record->dataFile;
    const std::optional<ContentStamp> written = ContentStamp::FromLine(record->stamp);
    return written && written->Names(copyPath) ? record->dataFile : QString();
}

}  // namespace

QString SideFileOwner::Of(const QString& sidePath, const QString& asking)
{
    if (sidePath.isEmpty() || !FileKind::IsSideFile(FileKind::Of(sidePath)))
        return {};
    if (QString recorded = recordedOwner(copyOfSet(sidePath), asking); !recorded.isEmpty())
        return recorded;
    return FileKind::DataFileNaming(sidePath);
}

QString SideFileOwner::OtherOwner(const QString& sidePath, const QString& dataPath)
{
    const QString owner = Of(sidePath, dataPath);
    return owner.isEmpty() || FilePlace::SameFile(owner, dataPath) ? QString() : owner;
}

QString SideFileOwner::DataFileOfCopy(const QString& copyPath)
{
    if (QString owner = Of(copyPath); !owner.isEmpty())
        return owner;
    return FileKind::Beside(copyPath, FileKind::Kind::DataFile);
}
