#include "services/SideFileOwner.h"

#include "services/CardIndexWriter.h"
#include "services/WLesezeichen.h"
#include "support/FileBytes.h"
#include "support/StampedCopy.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bytes of a backup copy: a card index of one entry.
const QByteArray kCopyBytes("Version2.6\0\0"
                            "1\0",
                            13);

// The side files of one name go together: the copy's record names their owner for the copy, the
// copy's bookmarks, the bookmarks and the saved results alike; without a record the card index whose
// ending the replacing rule gives owns them when it is there, and nobody does when it is not.
TEST(SideFileOwner, TheCopysRecordNamesTheOwnerOfEveryFileOfItsName)
{
    const struct {
        const char* what;
        const char* writtenFor;  // the copy's record; none when empty
        const char* owner;       // empty for none
    } rows[] = {
        {"a record of the name without an ending", "Kartei", "Kartei"},
        {"a record of the card index", "Kartei.nhn", "Kartei.nhn"},
        {"no record", "", "Kartei.nhn"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString copy = dir.filePath("Kartei.nhb");
        const std::optional<ContentStamp> stamp = writeStamped(copy, kCopyBytes);
        ASSERT_TRUE(stamp);
        if (*row.writtenFor) {
            writeFileBytes(dir.filePath(row.writtenFor), kCopyBytes);
            ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(dir.filePath(row.writtenFor), copy, *stamp, {1}));
        }
        // The other name comes later: a record is written only where no other card index owns the name.
        for (const char* name : {"Kartei", "Kartei.nhn"})
            if (!QFileInfo::exists(dir.filePath(name)))
                writeFileBytes(dir.filePath(name), kCopyBytes);
        for (const char* side : {"Kartei.nhb", "Kartei.nhbl", "Kartei.nhl", "Kartei.nhs"}) {
            EXPECT_EQ(SideFileOwner::Of(dir.filePath(side)), dir.filePath(row.owner)) << side;
            EXPECT_EQ(SideFileOwner::BelongsTo(dir.filePath(side), dir.filePath("Kartei")),
                      QString::fromUtf8(row.owner) == "Kartei")
                << side;
        }
    }
}

TEST(SideFileOwner, ASideFileOfNoExistingCardIndexHasNoOwner)
{
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("Rezepte.bak"), kCopyBytes);
    EXPECT_TRUE(SideFileOwner::Of(dir.filePath("Rezepte.bak.nhb")).isEmpty());
    EXPECT_TRUE(SideFileOwner::BelongsTo(dir.filePath("Rezepte.bak.nhb"), dir.filePath("Rezepte.bak")));
    EXPECT_TRUE(SideFileOwner::Of(dir.filePath("Rezepte.bak")).isEmpty()) << "a data file is no side file";
}

}  // namespace
