/*
 * Drives the folder picker's modal dialog from inside the test. whenDialogOpens queues an answer
 * that looks at the QFileDialog and then accepts or rejects it, and Browse returns whether a
 * folder was chosen. The fixture makes a Daten/Archiv tree in a temporary folder. folder() gives
 * clean paths to compare with what the dialog and the picker report. The tests check the start
 * folder, the caption, the result's trailing slash, the root folder, Cancel and the static preset.
 */
#include "controls/BBrowseFolder.h"

#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <functional>

namespace {

// Answers the folder dialog once it is shown: `answer` gets the dialog and decides.
void whenDialogOpens(const std::function<void(QFileDialog*)>& answer)
{
    // The answer is captured by copy because it runs later, once the dialog opens, when the
    // reference parameter may no longer exist.
    whenModal([answer](QDialog* dialog) {
        auto* folderDialog = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(folderDialog, nullptr);
        answer(folderDialog);
    });
}

class BBrowseFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        ASSERT_TRUE(QDir(folders.path()).mkpath("Daten/Archiv"));
    }

    // cleanPath keeps doubled or trailing slashes out, so these paths compare equal to the
    // dialog's absolutePath.
    QString folder(const QString& name) const { return QDir::cleanPath(folders.filePath(name)); }

    QTemporaryDir folders;
};

}  // namespace

TEST_F(BBrowseFolderTest, TheChosenFolderComesBackWithATrailingSlash)
{
    BBrowseFolder picker;
    picker.title = "Bitte ein Verzeichnis wählen:";
    BBrowseFolder::preset = folder("Daten") + "/";  // selected without its trailing slash
    QString openedAt;
    QString caption;
    whenDialogOpens([&](QFileDialog* dialog) {
        openedAt = dialog->directory().absolutePath();
        caption = dialog->windowTitle();
        dialog->selectFile(folder("Daten/Archiv"));
        static_cast<QDialog*>(dialog)->accept();  // public in QDialog
    });

    ASSERT_TRUE(picker.Browse(nullptr));
    EXPECT_EQ(openedAt, folder("Daten"));
    EXPECT_EQ(caption, "Bitte ein Verzeichnis wählen:");
    EXPECT_EQ(picker.result, folder("Daten/Archiv") + "/");
}

TEST_F(BBrowseFolderTest, TheRootFolderKeepsOneSlash)
{
    BBrowseFolder picker;
    BBrowseFolder::preset = "/";
    whenDialogOpens([](QFileDialog* dialog) {
        dialog->selectFile("/");
        static_cast<QDialog*>(dialog)->accept();  // public in QDialog
    });
    ASSERT_TRUE(picker.Browse(nullptr));
    EXPECT_EQ(picker.result, "/");
}

TEST_F(BBrowseFolderTest, CancelGivesFalseAndAnEmptyResult)
{
    BBrowseFolder picker;
    // Set beforehand, so the test shows that Cancel empties an earlier result.
    picker.result = "/vorher/";
    whenDialogOpens([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(picker.Browse(nullptr));
    EXPECT_TRUE(picker.result.isEmpty());
}

TEST_F(BBrowseFolderTest, WithoutAnExistingPresetTheDialogStartsAtTheRoot)
{
    BBrowseFolder::preset = "/gibt/es/nicht";
    BBrowseFolder picker;
    // Constructing a picker is expected to empty the static preset, so it is set again below. A
    // preset that does not exist makes the dialog start at root, or at / once wholeTree is set.
    EXPECT_TRUE(BBrowseFolder::preset.isEmpty());  // every picker starts without a preset
    BBrowseFolder::preset = "/gibt/es/nicht";
    picker.root = folder("Daten");
    QString openedAt;
    whenDialogOpens([&](QFileDialog* dialog) {
        openedAt = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_FALSE(picker.Browse(nullptr));
    EXPECT_EQ(openedAt, folder("Daten"));

    picker.wholeTree = true;
    whenDialogOpens([&](QFileDialog* dialog) {
        openedAt = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_FALSE(picker.Browse(nullptr));
    EXPECT_EQ(openedAt, "/");
}
