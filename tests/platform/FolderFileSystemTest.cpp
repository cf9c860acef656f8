#include "platform/FolderFileSystem.h"

#include "support/FatImage.h"
#include "support/RowName.h"
#include "support/UnprivilegedFiles.h"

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
// A probe's time kept (FolderFileSystem::kProbeTime past an even second: 1.123456789 s) tells the step
// where it was measured, whatever the kind; one that is no such cut leaves the kind's usual step.
const RuleCase kRuleCases[] = {
    {"Ext4CountsBytes", {kExt4, 255, {}, {}, {}}, 255, 127, 0ns},
    {"AFolderThatCannotTellHasTheUsualLimit", {}, 255, 127, 0ns},
    {"TheKernelsVfatCountsUtf16UnitsNotItsBytes", {kVfat, 1530, {}, {}, {}}, 255, 255, 2s},
    {"TheKernelsExFatCountsUtf16Units", {kExFat, 1530, {}, {}, {}}, 255, 255, 10ms},
    {"FuseFatCountsUtf16Units", {kFuse, 255, "fuse.fusefat", {}, {}}, 255, 255, 2s},
    {"ExFatsFuseDriverCountsUtf16Units", {kFuse, 255, "fuseblk", exFatBootSector(), {}}, 255, 255, 1s},
    {"AnotherFuseBlockDriverCountsBytes", {kFuse, 255, "fuseblk", QByteArray(512, 'x'), {}}, 255, 127, 0ns},
    {"AnUnreadableFuseDeviceCountsBytes", {kFuse, 255, "fuseblk", {}, {}}, 255, 127, 0ns},
    {"AnotherFuseDriverCountsBytes", {kFuse, 1024, "fuse.sshfs", {}, {}}, 1024, 512, 0ns},
    {"Ext4KeepsTheProbesTimeAsGiven", {kExt4, 255, {}, {}, 1'123'456'789ns}, 255, 127, 0ns},
    {"FatCutsTheProbesTimeToTwoSeconds", {kVfat, 1530, {}, {}, 0ns}, 255, 255, 2s},
    {"FatRoundingTheProbesTimeUp", {kVfat, 1530, {}, {}, 2s}, 255, 255, 2s},
    {"TheKernelsExFatKeepsTenMilliseconds", {kExFat, 1530, {}, {}, 1'120ms}, 255, 255, 10ms},
    {"ExFatsFuseDriverWithItsDeviceUnreadable", {kFuse, 255, "fuseblk", {}, 1s}, 255, 127, 1s},
    {"AFuseDriverOfWholeSeconds", {kFuse, 1024, "fuse.sshfs", {}, 1s}, 1024, 512, 1s},
    {"AFuseDriverRoundingToTheMicrosecond", {kFuse, 1024, "fuse.other", {}, 1'123'457us}, 1024, 512, 1us},
    {"ATimeOfItsOwnInPlaceOfTheProbesIsNoMeasure", {kVfat, 1530, {}, {}, 86'400'000'000'017ns}, 255, 255, 2s},
    {"ATimeBeforeTheProbesSecondIsNoMeasure", {kExFat, 1530, {}, {}, -1s}, 255, 255, 10ms},
    {"ATimeKeptToNoStepIsNoMeasure", {kExFat, 1530, {}, {}, 1'500'000'001ns}, 255, 255, 10ms},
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

// The stick of the row's kind, mounted in a temporary folder.
class FolderFileSystemOnAStick : public ::testing::TestWithParam<StickCase>
{
protected:
    void SetUp() override
    {
        if (!stick.unavailable().isEmpty())
            GTEST_SKIP() << stick.unavailable().toStdString();
        ASSERT_TRUE(stick.failure().isEmpty()) << stick.failure().toStdString();
    }

    QTemporaryDir dir;
    FatImage stick{dir.path(), GetParam().kind};
};

// A folder on the stick is known as one, as is a folder in it; a temporary folder is not.
TEST_P(FolderFileSystemOnAStick, IsKnownByItsFolder)
{
    ASSERT_TRUE(QDir(stick.folder()).mkdir(QStringLiteral("Sicherung")));
    for (const QString& folder : {stick.folder(), stick.filePath(QStringLiteral("Sicherung"))}) {
        SCOPED_TRACE(folder.toStdString());
        const FolderFileSystem system = FolderFileSystem::Of(folder);
        EXPECT_EQ(system.timeStep(), GetParam().timeStep);
        EXPECT_TRUE(system.takesName(QString(255, u'\u00e4')));
        EXPECT_FALSE(system.takesName(QString(256, u'a')));
        EXPECT_EQ(FolderFileSystem::Measured(folder).timeStep(), GetParam().timeStep);
    }
    EXPECT_EQ(FolderFileSystem::Of(dir.path()).timeStep(), 0ns);
    EXPECT_EQ(FolderFileSystem::Measured(dir.path()).timeStep(), 0ns);
    EXPECT_EQ(QDir(stick.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Sicherung")});
}

// A user outside the disk group may not read the stick's device, which alone names exFAT's FUSE driver;
// the step is measured in the folder all the same.
TEST_P(FolderFileSystemOnAStick, KeepsItsTimeStepForAUserWhoMayNotReadItsDevice)
{
    ASSERT_TRUE(stick.lockDevice());
    const UnprivilegedFiles unprivileged;
    ASSERT_TRUE(unprivileged.holds());
    EXPECT_EQ(FolderFileSystem::Measured(stick.folder()).timeStep(), GetParam().timeStep);
}

INSTANTIATE_TEST_SUITE_P(FolderFileSystem, FolderFileSystemOnAStick, ::testing::ValuesIn(kStickCases),
                         fixtures::RowName());

}  // namespace
