/*
 * Checks the Protected mode of AtomicFile::write, which decides whether a write may go through a
 * symbolic link at the given name when the link could have been planted by someone else. Each row
 * of kLinks plants a link with a chosen owner in a folder with a chosen mode and owner. It then
 * writes through the link with protection on and again without it, and checks whether the linked
 * file changed. By the rows, only one kind of link is refused: a link in a sticky folder that all
 * may write, owned by neither the user nor the folder's owner. A link the user owns that leads to
 * such a link is refused too.
 */
#include "platform/ProtectedLinks.h"
#include "platform/AtomicFile.h"

#include "support/FileBytes.h"
#include "support/PlantedLink.h"
#include "support/RowName.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::kOtherUser;
using fixtures::RowName;

struct LinkCase {
    std::string name;
    mode_t folderMode;
    uid_t folderOwner;  // 0: the test's own user
    uid_t linkOwner;
    bool secondLink;  // the test's own link at the name, leading to the planted one
    // followed: whether the protected write reaches eigene.txt through the link.
    bool followed;
};

const LinkCase kLinks[] = {
    {"TheUsersOwnLinkInASharedFolder", 01777, 0, 0, false, true},
    {"AnotherUsersLinkInASharedFolder", 01777, 0, kOtherUser, false, false},
    {"TheFolderOwnersLinkInASharedFolder", 01777, kOtherUser, kOtherUser, false, true},
    {"AnotherUsersLinkInAFolderOnlyItsOwnerWrites", 0755, 0, kOtherUser, false, true},
    {"AnotherUsersLinkInAFolderAllWriteWithoutKeepingTheirFiles", 0777, 0, kOtherUser, false, true},
    {"AnotherUsersLinkInAStickyFolderOnlyItsGroupWrites", 01775, 0, kOtherUser, false, true},
    {"AnotherUsersLinkReachedThroughTheUsersOwn", 01777, 0, kOtherUser, true, false},
};

class ProtectedLinksFollow : public ::testing::TestWithParam<LinkCase>
{};

TEST_P(ProtectedLinksFollow, AWriteOfAFileNotChosen)
{
    if (!fixtures::canPlantLinks())
        GTEST_SKIP() << "only root hands a link to another user";
    const LinkCase& row = GetParam();
    QTemporaryDir dir;
    const QString shared = dir.filePath("geteilt");
    ASSERT_TRUE(QDir().mkdir(shared));
    writeFileBytes(dir.filePath("eigene.txt"), "eigen");
    // The link is planted while the folder still has its default mode and owner; only afterwards
    // are the row's mode and owner set on the folder.
    ASSERT_TRUE(fixtures::plantLink(dir.filePath("eigene.txt"), shared + "/a.nhl", row.linkOwner));
    QString name = shared + "/a.nhl";
    if (row.secondLink) {
        ASSERT_TRUE(fixtures::plantLink(name, dir.filePath("b.nhl"), 0));
        name = dir.filePath("b.nhl");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), row.folderMode), 0);
    // A group of gid_t(-1) leaves the folder's group as it is, so only its owner changes.
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), row.folderOwner, gid_t(-1)), 0);

    AtomicFile::Failure failure;
    const bool written = AtomicFile::write(name, QByteArray("neu"), failure, AtomicFile::Links::Protected);
    EXPECT_EQ(written, row.followed) << failure.reason.toStdString();
    EXPECT_EQ(readFileBytes(dir.filePath("eigene.txt")), row.followed ? "neu" : "eigen");
    // Whether refused or not, the write leaves the link in place rather than replacing it with a
    // file.
    EXPECT_TRUE(QFileInfo(shared + "/a.nhl").isSymLink());
    if (!row.followed) {
        EXPECT_TRUE(failure.reason.startsWith(
            QStringLiteral("\"%1/a.nhl\" ist ein symbolischer Link in dem Ordner \"%1\"").arg(shared)))
            << failure.reason.toStdString();
    }
    // Every link is followed where the user chose the file.
    EXPECT_TRUE(AtomicFile::write(name, QByteArray("gewählt"), failure)) << failure.reason.toStdString();
    EXPECT_EQ(readFileBytes(dir.filePath("eigene.txt")), "gewählt");
}

INSTANTIATE_TEST_SUITE_P(ProtectedLinks, ProtectedLinksFollow, ::testing::ValuesIn(kLinks), RowName());

TEST(ProtectedLinks, AFileOrANameWithoutOneIsNoLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(fixtures::makeSharedFolder(dir.path()));
    writeFileBytes(dir.filePath("a.nhl"), "1");
    AtomicFile::Failure failure;
    EXPECT_TRUE(AtomicFile::write(dir.filePath("a.nhl"), QByteArray("2"), failure, AtomicFile::Links::Protected));
    EXPECT_TRUE(AtomicFile::write(dir.filePath("fehlt.nhl"), QByteArray("3"), failure, AtomicFile::Links::Protected));
    EXPECT_EQ(readFileBytes(dir.filePath("a.nhl")), "2");
    // A plain file at the name is no link, so MayFollow has nothing to refuse.
    EXPECT_TRUE(ProtectedLinks::MayFollow(QFileInfo(dir.filePath("a.nhl"))));
}

}  // namespace
