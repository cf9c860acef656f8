#include "services/SideFileOwner.h"

#include "data/DataFileHeader.h"
#include "data/FileKind.h"
#include "platform/FileExtension.h"
#include "platform/FilePlace.h"
#include "services/CopyRecord.h"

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

// A file the program opens as a card index: no side file or CSV file by its name, and a card
// index by its header (a hand-made record naming a bookmarks file or a text owns nothing).
bool isCardIndex(const QString& path)
{
    const FileKind::Kind kind = FileKind::Of(path);
    return !FileKind::IsSideFile(kind) && kind != FileKind::Kind::Csv && QFileInfo(path).isFile()
           && DataFileHeader::FileHoldsCardIndex(path);
}

// The data file the record of the set names, when it counts for `sidePath`: that file is a card
// index and its name gives this one.
QString recordedOwner(const QString& sidePath)
{
    const std::optional<CopyRecord> record = CopyRecord::Of(copyOfSet(sidePath));
    if (!record || !FileKind::Gives(record->DataFile(), sidePath) || !isCardIndex(record->DataFile()))
        return {};
    return record->DataFile();
}

}  // namespace

QString SideFileOwner::Of(const QString& sidePath)
{
    if (sidePath.isEmpty() || !FileKind::IsSideFile(FileKind::Of(sidePath)))
        return {};
    if (QString recorded = recordedOwner(sidePath); !recorded.isEmpty())
        return recorded;
    return FileKind::DataFileNaming(sidePath);
}

QString SideFileOwner::OtherOwner(const QString& sidePath, const QString& dataPath)
{
    const QString owner = Of(sidePath);
    return owner.isEmpty() || FilePlace::SameFile(owner, dataPath) ? QString() : owner;
}

bool SideFileOwner::NeedsRecord(const QString& dataPath)
{
    return !dataPath.isEmpty() && !FileKind::OwnsSideFilesByName(dataPath);
}

QString SideFileOwner::DataFileOfCopy(const QString& copyPath)
{
    if (QString owner = Of(copyPath); !owner.isEmpty())
        return owner;
    return FileKind::BesideOnDisk(copyPath, FileKind::Kind::DataFile);
}
