/*
 * Checks where AppPaths puts per-user and program files, each in a fresh temporary tree with a
 * program folder, a config home and a share folder. SetUp makes only bin and the share plugins
 * folder, so each test sees whether AppPaths makes the config folder itself. A notizenhorst.ini in
 * a writable program folder switches to a portable install.
 */
#include "platform/AppPaths.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AppPathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root_.path()).mkpath("bin"));
        ASSERT_TRUE(QDir(root_.path()).mkpath("share/notizenhorst/plugins"));
    }

    QString root(const QString& relative) const { return root_.filePath(relative); }

    static void touch(const QString& path) { writeFileBytes(path, QByteArray()); }

    // The three arguments are, in order, the program folder, the config home and the share folder,
    // all inside the temporary tree.
    AppPaths paths() const { return AppPaths(root("bin"), root("config"), root("share/notizenhorst")); }

    QTemporaryDir root_;
};

TEST_F(AppPathsTest, PerUserFilesGoToAPrivateConfigFolder)
{
    const AppPaths appPaths = paths();
    EXPECT_FALSE(appPaths.isPortable());
    const QString expected = root("config/notizenhorst");
    EXPECT_EQ(appPaths.userFolder(), expected);
    EXPECT_EQ(appPaths.userFile("hotkey.ini"), expected + "/hotkey.ini");
    const QFileInfo folder(expected);
    ASSERT_TRUE(folder.isDir());
    // Group and other may neither read, write nor enter the folder, so only the owner has rights.
    EXPECT_EQ(folder.permissions()
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(appPaths.userFolder(), expected);  // an existing folder is fine
}

TEST_F(AppPathsTest, APortableInstallKeepsItsFilesBesideTheProgram)
{
    touch(root("bin/notizenhorst.ini"));
    EXPECT_TRUE(paths().isPortable());
    EXPECT_EQ(paths().userFile("fremdworte.nhl"), root("bin") + "/fremdworte.nhl");
    // A portable install never makes the config folder.
    EXPECT_FALSE(QFileInfo::exists(root("config")));
}

TEST_F(AppPathsTest, AReadOnlyProgramFolderIsNoPortableInstall)
{
    touch(root("bin/notizenhorst.ini"));
    // The ini file is present, but a read-only program folder still means no portable install, so
    // files go to the config folder.
    QFile::setPermissions(root("bin"), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(root("bin")).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(paths().isPortable());
    EXPECT_EQ(paths().userFolder(), root("config/notizenhorst"));
    // Write rights are given back so that QTemporaryDir can remove the tree.
    QFile::setPermissions(root("bin"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(AppPathsTest, ReportsAConfigFolderThatCannotBeMade)
{
    // A plain file at the config home's path makes creating the folder inside it fail.
    touch(root("blocked"));
    const AppPaths appPaths(root("bin"), root("blocked"), QString());
    QString error;
    EXPECT_EQ(appPaths.userFolder(&error), QString());
    EXPECT_FALSE(error.isEmpty());
    // userFile gives an empty path as well when the folder cannot be made.
    EXPECT_EQ(appPaths.userFile("notizenhorst.ini"), QString());
}

TEST_F(AppPathsTest, ProgramFilesBesideTheProgramThenInTheShareFolder)
{
    touch(root("share/notizenhorst/plugins/pdftotext"));
    touch(root("share/notizenhorst/hilfe.pdf"));
    // hilfe.pdf lies in both folders and the program folder wins, while the plugin exists only
    // under share.
    touch(root("bin/hilfe.pdf"));
    EXPECT_EQ(paths().programFile("plugins/pdftotext"), root("share/notizenhorst") + "/plugins/pdftotext");
    EXPECT_EQ(paths().programFile("hilfe.pdf"), root("bin") + "/hilfe.pdf");
    EXPECT_EQ(paths().programFile("missing"), QString());
}

TEST(AppPathsEnvironment, FollowsXdgConfigHome)
{
    // The test main points XDG_CONFIG_HOME at a private folder.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(configHome.isEmpty());
    const AppPaths appPaths;
    // A notizenhorst.ini beside the test binary would make it portable, and then the config home
    // does not apply.
    if (appPaths.isPortable())
        GTEST_SKIP();
    EXPECT_EQ(appPaths.userFolder(), QDir(configHome).filePath("notizenhorst"));
}

}  // namespace
