#include "services/CardIndexFiles.h"

#include "support/FileBytes.h"
#include "support/RowName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using fixtures::RowName;
using Role = CardIndexFiles::Role;

struct RoleCase {
    std::string name;
    QString target;  // in the folder of the card index "kartei.nhn"
    Role role;
};

// The folder holds kartei.nhn and kartei.nhl (no backup copy yet), the link "verweis" to the data
// file, "kuenftig" to the backup copy that does not exist yet, the folder link "ordner" to the folder
// itself, and "anderswo/kartei.nhn", a hard link of the data file in another folder.
const RoleCase kRoleCases[] = {
    {"TheDataFile", "kartei.nhn", Role::DataFile},
    {"TheDataFileByAnotherWay", "anderswo/../kartei.nhn", Role::DataFile},
    {"TheDataFileThroughALink", "verweis", Role::DataFile},
    {"TheDataFileInALinkedFolder", "ordner/kartei.nhn", Role::DataFile},
    {"TheBackupCopyBeforeItExists", "kartei.nhb", Role::BackupCopy},
    {"TheBackupCopyThroughALinkBeforeItExists", "kuenftig", Role::BackupCopy},
    {"TheBookmarks", "kartei.nhl", Role::Bookmarks},
    {"ANameInAnotherCase", "Kartei.nhn", Role::None},
    {"AnotherExtension", "kartei.nhx", Role::None},
    {"AHardLinkElsewhereIsAnotherName", "anderswo/kartei.nhn", Role::None},
    {"TheSavedResults", "kartei.nhs", Role::None},
};

class CardIndexFilesRole : public ::testing::TestWithParam<RoleCase>
{
protected:
    void SetUp() override
    {
        writeFileBytes(file("kartei.nhn"), "die Kartei");
        writeFileBytes(file("kartei.nhl"), "1");
        ASSERT_TRUE(QDir().mkpath(file("anderswo")));
        ASSERT_TRUE(QFile::link(file("kartei.nhn"), file("verweis")));
        ASSERT_TRUE(QFile::link(file("kartei.nhb"), file("kuenftig")));
        ASSERT_TRUE(QFile::link(dir.path(), file("ordner")));
        ASSERT_EQ(::link(QFile::encodeName(file("kartei.nhn")).constData(),
                         QFile::encodeName(file("anderswo/kartei.nhn")).constData()),
                  0);
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_P(CardIndexFilesRole, OfATarget)
{
    const RoleCase& row = GetParam();
    EXPECT_EQ(CardIndexFiles(file("kartei.nhn")).RoleOf(file(row.target)), row.role);
    // The data file named through a link has its companions beside the link, as its save writes them.
    EXPECT_EQ(CardIndexFiles(file("verweis")).RoleOf(file(row.target)),
              row.role == Role::DataFile ? Role::DataFile : Role::None);
    EXPECT_EQ(CardIndexFiles(QString()).RoleOf(file(row.target)), Role::None) << "a card index without a file";
}

INSTANTIATE_TEST_SUITE_P(CardIndexFiles, CardIndexFilesRole, ::testing::ValuesIn(kRoleCases), RowName());

}  // namespace
