/*
 * Drives the shortcut dialog, whose launchers are written by a DesktopIntegration inside temporary
 * DesktopFolders. checkbox_1 requests the desktop launcher, and checkbox_4 requests a menu
 * launcher in the folder named in "textb_1", "Wipfelhaus" by default. OK ends the dialog with
 * result 1 only when everything requested is written. A refused name, a declined question or a
 * write failure keeps the dialog open, and its message is read from MessageBoxHook.
 */
#include "preferences/FormShortCut.h"

#include "platform/widgets/MessageBoxHook.h"
#include "preferences/DesktopIntegration.h"
#include "support/DesktopFolders.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Answer = MessageBox::Answer;

class FormShortCutTest : public ::testing::Test
{
protected:
    FormShortCutTest()
    {
        desktop = std::make_shared<DesktopIntegration>(folders.integration());
        form.SetDesktopIntegration(desktop);
    }

    int run(const std::function<void()>& drive)
    {
        return driveAndClose([this] { return form.Create(nullptr); }, drive);
    }

    template <typename T = QCheckBox>
    T* control(const char* name)
    {
        return form.findChild<T*>(QLatin1String(name));
    }
    void click(const char* name)
    {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton, {}, QPoint(4, 4));
    }

    DesktopFolders folders;
    std::shared_ptr<DesktopIntegration> desktop;
    FormShortCut form;
    MessageBoxHook boxes;
};

// The folder field is enabled only while checkbox_4 is ticked. A name typed in one opening is not
// kept, so the next opening shows the default again.
TEST_F(FormShortCutTest, OpensWithNothingTickedAndNoQuickLaunch)
{
    run([&] {
        EXPECT_EQ(form.windowTitle(), "Verknüpfung(en)");
        EXPECT_FALSE(control("checkbox_1")->isChecked());
        EXPECT_FALSE(control("checkbox_3")->isEnabled());
        EXPECT_FALSE(control("checkbox_4")->isChecked());
        auto* name = control<QLineEdit>("textb_1");
        EXPECT_EQ(name->text(), "Wipfelhaus");
        EXPECT_FALSE(name->isEnabled());
        click("checkbox_4");
        EXPECT_TRUE(name->isEnabled());
        click("checkbox_4");
        EXPECT_FALSE(name->isEnabled());
        name->setText("anders");
    });
    run([&] { EXPECT_EQ(control<QLineEdit>("textb_1")->text(), "Wipfelhaus"); });
}

// With nothing ticked, OK returns 1 without any helper calls or files.
TEST_F(FormShortCutTest, OkWithNothingTickedOnlyCloses)
{
    EXPECT_EQ(run([&] { click("cb_ok"); }), 1);
    EXPECT_TRUE(folders.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(desktop->DesktopShortcutPath()));
}

TEST_F(FormShortCutTest, DesktopAndMenuLaunchersAreWritten)
{
    const int result = run([&] {
        click("checkbox_1");
        click("checkbox_4");
        click("cb_ok");
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(QFile::exists(desktop->DesktopShortcutPath()));
    EXPECT_TRUE(QFile::exists(desktop->MenuShortcutPath("Wipfelhaus")));
    EXPECT_TRUE(QFile::exists(desktop->MergedMenuPath("Wipfelhaus")));
    EXPECT_TRUE(boxes.asked().isEmpty());
    // An existing folder is used again without a word.
    EXPECT_EQ(run([&] {
                  click("checkbox_4");
                  click("cb_ok");
              }),
              1);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// An empty folder name asks whether to put the launcher directly into "Programme". The desktop
// launcher is already written before the question, and No leaves the dialog open without a menu
// launcher.
TEST_F(FormShortCutTest, AnEmptyNameAnsweredNoKeepsTheDialogOpenWithTheDesktopFileWritten)
{
    boxes.queue(Answer::No);
    bool open = false;
    run([&] {
        click("checkbox_1");
        click("checkbox_4");
        control<QLineEdit>("textb_1")->clear();
        click("cb_ok");
        open = form.isVisible();
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::YesNoCancel);
    EXPECT_EQ(boxes.lastTitle(), "...");
    EXPECT_EQ(boxes.lastText(), "Es wurde kein Verzeichnis eingegeben. Soll die Verknüpfung direkt im "
                                "Startmenü-Verzeichnisses \"Programme\" erscheinen?");
    EXPECT_TRUE(QFile::exists(desktop->DesktopShortcutPath()));
    EXPECT_FALSE(QFile::exists(desktop->MenuShortcutPath(QString())));

    // Answering Yes writes the launcher at the path for an empty folder name and ends with result
    // 1.
    boxes.queue(Answer::Yes);
    EXPECT_EQ(run([&] {
                  click("checkbox_4");
                  control<QLineEdit>("textb_1")->clear();
                  click("cb_ok");
              }),
              1);
    EXPECT_TRUE(QFile::exists(desktop->MenuShortcutPath(QString())));
}

// A name that climbs out with ".." is refused by a message before anything is written or called.
TEST_F(FormShortCutTest, AFolderNameThatCannotBeAFolderIsRefused)
{
    bool open = false;
    run([&] {
        click("checkbox_4");
        control<QLineEdit>("textb_1")->setText("../weg");
        click("cb_ok");
        open = form.isVisible();
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Verknüpfung(en)");
    EXPECT_TRUE(folders.calls.isEmpty());
}

// Each case makes the desktop launcher unwritable in its own way, and the warning must name the
// launcher's path.
TEST_F(FormShortCutTest, ADesktopFileThatCannotBeWrittenIsReported)
{
    const QString desktopFolder = folders.folders().desktop;
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> restore;
    } cases[] = {
        {"a read-only desktop folder",
         [&] { QFile::setPermissions(desktopFolder, QFile::ReadOwner | QFile::ExeOwner); },
         [&] { QFile::setPermissions(desktopFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }},
        {"a folder in the launcher's place", [&] { QDir().mkpath(desktop->DesktopShortcutPath() + "/x"); },
         [&] { QDir(desktop->DesktopShortcutPath()).removeRecursively(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Skipped for the super-user, whose writes ignore the missing permission bits.
        if (geteuid() == 0 && std::string(c.name) == "a read-only desktop folder")
            continue;  // the super-user writes into read-only folders
        boxes.clear();
        c.arrange();
        bool open = false;
        run([&] {
            click("checkbox_1");
            click("cb_ok");
            open = form.isVisible();
        });
        // The restore runs before the assertions, so a failing ASSERT cannot leave the folder
        // read-only or blocked for the next case.
        c.restore();
        EXPECT_TRUE(open);
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Warning);
        EXPECT_TRUE(boxes.lastText().contains(desktop->DesktopShortcutPath())) << boxes.lastText().toStdString();
    }
}

}  // namespace
