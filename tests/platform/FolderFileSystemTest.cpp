#include "platform/FolderFileSystem.h"

#include "support/FatImage.h"
#include "support/RowName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Facts = FolderFileSystem::Facts;

constexpr unsigned long kExt4 = 0xEF53;
constexpr unsigned long kVfat = 0x4d44;
constexpr unsigned long kExFat = 0x2011BAB0;
constexpr unsigned long kFuse = 0x65735546;

QByteArray exFatBootSector()
{
    QByteArray sector(512, '\0');
    sector.replace(3, 8, "EXFAT   ");
    return sector;
}

struct RuleCase {
    std::string name;
    Facts facts;
    qsizetype longestAscii;   // the longest name of ASCII letters taken
    qsizetype longestUmlaut;  // the longest name of "ä" (two bytes in UTF-8, one UTF-16 unit) taken
    std::chrono::nanoseconds timeStep;
};

// The kernel's vfat tells 1530 bytes (255 UTF-16 units of up to 6 bytes); FUSE's drivers tell 255.
const RuleCase kRuleCases[] = {
    {"Ext4CountsBytes", {kExt4, 255, {}, {}}, 255, 127, 0ns},
    {"AFolderThatCannotTellHasTheUsualLimit", {}, 255, 127, 0ns},
    {"TheKernelsVfatCountsUtf16UnitsNotItsBytes", {kVfat, 1530, {}, {}}, 255, 255, 2s},
    {"TheKernelsExFatCountsUtf16Units", {kExFat, 1530, {}, {}}, 255, 255, 10ms},
    {"FuseFatCountsUtf16Units", {kFuse, 255, "fuse.fusefat", {}}, 255, 255, 2s},
    {"ExFatsFuseDriverCountsUtf16Units", {kFuse, 255, "fuseblk", exFatBootSector()}, 255, 255, 1s},
    {"AnotherFuseBlockDriverCountsBytes", {kFuse, 255, "fuseblk", QByteArray(512, 'x')}, 255, 127, 0ns},
    {"AnUnreadableFuseDeviceCountsBytes", {kFuse, 255, "fuseblk", {}}, 255, 127, 0ns},
    {"AnotherFuseDriverCountsBytes", {kFuse, 1024, "fuse.sshfs", {}}, 1024, 512, 0ns},
};

class FolderFileSystemRules : public ::testing::TestWithParam<RuleCase>
{};

TEST_P(FolderFileSystemRules, TakeNamesAndKeepTimesAsTheFileSystemDoes)
{
    const RuleCase& row = GetParam();
    const FolderFileSystem system = FolderFileSystem::From(row.facts);
    EXPECT_TRUE(system.takesName(QString(row.longestAscii, u'a')));
    EXPECT_FALSE(system.takesName(QString(row.longestAscii + 1, u'a')));
    EXPECT_TRUE(system.takesName(QString(row.longestUmlaut, u'\u00e4')));
    EXPECT_FALSE(system.takesName(QString(row.longestUmlaut + 1, u'\u00e4')));
    EXPECT_EQ(system.timeStep(), row.timeStep);
}

INSTANTIATE_TEST_SUITE_P(FolderFileSystem, FolderFileSystemRules, ::testing::ValuesIn(kRuleCases), fixtures::RowName());

struct StickCase {
    std::string name;
    FatImage::Kind kind;
    std::chrono::nanoseconds timeStep;
};

const StickCase kStickCases[] = {
    {"Fat", FatImage::Kind::Fat, 2s},
    {"ExFat", FatImage::Kind::ExFat, 1s},
};

class FolderFileSystemOnAStick : public ::testing::TestWithParam<StickCase>
{};

// A folder on the stick is known as one, as is a folder in it; a temporary folder is not.
TEST_P(FolderFileSystemOnAStick, IsKnownByItsFolder)
{
    QTemporaryDir dir;
    FatImage stick(dir.path(), GetParam().kind);
    if (!stick.unavailable().isEmpty())
        GTEST_SKIP() << stick.unavailable().toStdString();
    ASSERT_TRUE(stick.failure().isEmpty()) << stick.failure().toStdString();
    ASSERT_TRUE(QDir(stick.folder()).mkdir(QStringLiteral("Sicherung")));
    for (const QString& folder : {stick.folder(), stick.filePath(QStringLiteral("Sicherung"))}) {
        SCOPED_TRACE(folder.toStdString());
        const FolderFileSystem system = FolderFileSystem::Of(folder);
        EXPECT_EQ(system.timeStep(), GetParam().timeStep);
        EXPECT_TRUE(system.takesName(QString(255, u'\u00e4')));
        EXPECT_FALSE(system.takesName(QString(256, u'a')));
    }
    EXPECT_EQ(FolderFileSystem::Of(dir.path()).timeStep(), 0ns);
}

INSTANTIATE_TEST_SUITE_P(FolderFileSystem, FolderFileSystemOnAStick, ::testing::ValuesIn(kStickCases),
                         fixtures::RowName());

}  // namespace
