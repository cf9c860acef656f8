/*
 * Drives the settings dialog against a WSettings, a WHKData and a DesktopIntegration that works
 * inside DesktopFolders. The options are taken over at the "cb_apply" button, while fonts,
 * colours, the chosen data folder and the hotkey reset act at once. Each run() hands the current
 * data to the form before Create, so changes made before a run and results of an earlier run are
 * both seen. Choosers that the dialog opens are answered through whenModal, and message boxes are
 * answered from the MessageBoxHook queue.
 */
#include "preferences/FormSettings.h"

#include "platform/widgets/MessageBoxHook.h"
#include "preferences/DesktopIntegration.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"
#include "support/DesktopFolders.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Answer = MessageBox::Answer;

class FormSettingsTest : public ::testing::Test
{
protected:
    // The data path is set to the temporary root with a trailing slash, and the backup path is
    // emptied, so paths checked by the dialog exist or are empty.
    FormSettingsTest()
    {
        settings.SetDefaultSettings();
        settings.Nhnpfad = folders.root.path() + "/";
        settings.Backuppfad.clear();
        hotkeys.SetDefaultHotkeys();
        // The shared pointer lets a second FormSettings in one test use the same integration.
        desktop = std::make_shared<DesktopIntegration>(folders.integration());
        form.SetDesktopIntegration(desktop);
    }

    // Opens the dialog; `drive` acts on it; a dialog left open is closed by its close box.
    int run(const std::function<void()>& drive)
    {
        form.SetData(&settings, &hotkeys);
        return driveAndClose([this] { return form.Create(nullptr); }, drive);
    }

    template <typename T = QCheckBox>
    T* control(const char* name)
    {
        // A missing widget fails the test through EXPECT_NE but still returns null to the caller.
        T* found = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name)
    {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton, {}, QPoint(4, 4));
    }
    // The dialog's OK is the "cb_apply" button.
    void ok() { click("cb_apply"); }

    // Answers the next modal dialog of type T (a chooser the dialog opens) with `answer`.
    template <typename T>
    void answerChooser(const std::function<void(T*)>& answer)
    {
        // The answer has to be registered before the click that opens the chooser, since that
        // click returns only after the chooser's modal loop ends.
        whenModal([answer](QDialog* dialog) {
            auto* chooser = qobject_cast<T*>(dialog);
            // ASSERT_NE inside the lambda returns only from the lambda, so `answer` is skipped
            // when the dialog is of another type.
            ASSERT_NE(chooser, nullptr) << dialog->metaObject()->className();
            answer(chooser);
        });
    }

    DesktopFolders folders;
    std::shared_ptr<DesktopIntegration> desktop;
    WSettings settings;
    WHKData hotkeys;
    FormSettings form;
    MessageBoxHook boxes;
};

TEST_F(FormSettingsTest, ShowsTheOptionsAndTakesThemOverAtOk)
{
    settings.Oripaste = true;
    settings.Steno = false;
    settings.MajorBackup = false;
    settings.DateFormat = 8;
    settings.TimeFormat = 5;
    const int result = run([&] {
        EXPECT_EQ(form.windowTitle(), "Einstellungen");
        EXPECT_TRUE(control("checkbox_1")->isChecked());
        EXPECT_FALSE(control("checkbox_17")->isChecked());
        // Stored format 8 is shown as "2005-10-19"; picking combo index 1 later stores DateFormat
        // 1.
        EXPECT_EQ(control<QComboBox>("combo_date")->currentText(), "2005-10-19");
        EXPECT_EQ(control<QComboBox>("combo_zeit")->currentText(), "6:10:17 pm");
        EXPECT_FALSE(control<QLineEdit>("textb_backup")->isEnabled());
        click("checkbox_1");
        click("checkbox_17");
        click("checkbox_8");
        EXPECT_TRUE(control<QLineEdit>("textb_backup")->isEnabled());
        control<QComboBox>("combo_date")->setCurrentIndex(1);
        ok();
    });
    // OK ends the dialog with result 1, and only the clicked options change while TimeFormat keeps
    // 5.
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(settings.Oripaste);
    EXPECT_TRUE(settings.Steno);
    EXPECT_TRUE(settings.MajorBackup);
    EXPECT_EQ(settings.DateFormat, 1);
    EXPECT_EQ(settings.TimeFormat, 5);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// A stored value outside the lists leaves the combo at index -1, and OK then leaves the value
// untouched.
TEST_F(FormSettingsTest, AFormatTheListsDoNotOfferStaysAsItWas)
{
    settings.DateFormat = 12;
    settings.TimeFormat = -3;
    run([&] {
        EXPECT_EQ(control<QComboBox>("combo_date")->currentIndex(), -1);
        ok();
    });
    EXPECT_EQ(settings.DateFormat, 12);
    EXPECT_EQ(settings.TimeFormat, -3);
}

// ListSort 0 shows the box unticked and is saved as 2. listSortChanged stays false because the box
// was never clicked.
TEST_F(FormSettingsTest, AListSortOtherThanOneShowsUntickedAndIsSavedAsTwo)
{
    settings.ListSort = 0;
    run([&] {
        EXPECT_FALSE(control("checkbox_18")->isChecked());
        ok();
    });
    EXPECT_EQ(settings.ListSort, 2);
    EXPECT_FALSE(form.listSortChanged);
}

TEST_F(FormSettingsTest, TheTooltipSecondsStayWithinOneToTen)
{
    settings.ShowStichTip = true;
    settings.TooltipSek = 7;
    run([&] {
        auto* box = control<QLineEdit>("textb_tipsek");
        EXPECT_EQ(box->text(), "7");
        EXPECT_TRUE(box->isEnabled());
        box->setFocus();
        // Moves the caret to the end so that Backspace deletes the "7" and leaves the box empty.
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Information);
        EXPECT_EQ(boxes.lastTitle(), "Fehler!");
        // The empty box is out of range: one information box appears and the text is reset to "1".
        EXPECT_EQ(boxes.lastText(), "Der Wert darf nur im Bereich von 1 bis 10 liegen!");
        EXPECT_EQ(box->text(), "1");
        // Typing 0 after the 1 gives "10", the upper bound, so no further message appears.
        QTest::keyClick(box, Qt::Key_0);
        EXPECT_EQ(boxes.asked().size(), 1) << "10 is allowed";
        // Up from 10 wraps round to 1.
        QTest::keyClick(box, Qt::Key_Up);
        EXPECT_EQ(box->text(), "1") << "the arrows wrap around";
        click("checkbox_5");
        EXPECT_FALSE(box->isEnabled());
        ok();
    });
    // Unticking checkbox_5 disables the seconds box, and at OK both the value 1 and the unticked
    // option are stored.
    EXPECT_EQ(settings.TooltipSek, 1);
    EXPECT_FALSE(settings.ShowStichTip);
}

TEST_F(FormSettingsTest, AStoredTooltipTimeOutOfRangeIsRefusedAtOpening)
{
    // A stored 0 is refused while the dialog opens, which shows "1" and the same error title.
    settings.TooltipSek = 0;
    run([&] { EXPECT_EQ(control<QLineEdit>("textb_tipsek")->text(), "1"); });
    EXPECT_EQ(boxes.lastTitle(), "Fehler!");
}

// A typed folder that does not exist turns the field's base colour to kMissingPathColor and raises
// a yes/no question at OK.
TEST_F(FormSettingsTest, AMissingTypedPathIsQuestionedAtOk)
{
    const QString former = settings.Nhnpfad;
    const QString missing = folders.root.filePath("gibt-es-nicht");
    for (Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        boxes.clear();
        boxes.queue(answer);
        bool openAfterOk = false;
        const int result = run([&] {
            auto* box = control<QLineEdit>("textb_nhnp");
            box->setText(missing);
            EXPECT_EQ(box->palette().color(QPalette::Base), FormSettings::kMissingPathColor);
            ok();
            // Visibility is read right after OK. On Yes the dialog stays open, and the later close
            // gives result 0.
            openAfterOk = form.isVisible();
        });
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::YesNo);
        EXPECT_EQ(boxes.lastTitle(), "Falsche Pfadangabe.");
        EXPECT_TRUE(boxes.lastText().startsWith("Die Pfadangabe zu den Notizenhorstdateien existiert nicht!"));
        EXPECT_EQ(openAfterOk, answer == Answer::Yes);
        // On No the dialog ends with result 1, yet either answer leaves Nhnpfad as it was.
        EXPECT_EQ(result, answer == Answer::Yes ? 0 : 1);
        EXPECT_EQ(settings.Nhnpfad, former);
    }
}

TEST_F(FormSettingsTest, AnEmptyOrExistingPathIsTakenAtOk)
{
    const QString file = folders.root.filePath("datei.nhn");
    // Opening the file for writing creates it empty; the temporary QFile closes it at the end of
    // the statement.
    QFile(file).open(QIODevice::WriteOnly);
    run([&] {
        control<QLineEdit>("textb_nhnp")->setText(file);
        EXPECT_NE(control<QLineEdit>("textb_nhnp")->palette().color(QPalette::Base), FormSettings::kMissingPathColor);
        click("checkbox_8");
        // An empty backup path is accepted without a question.
        control<QLineEdit>("textb_backup")->setText("");
        ok();
    });
    EXPECT_EQ(settings.Nhnpfad, file);
    EXPECT_EQ(settings.Backuppfad, "");
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// A font chosen from the chooser is stored at once, so it stays after a close without OK, while
// the ticked box is dropped.
TEST_F(FormSettingsTest, ClosingWithoutOkKeepsAChosenFontButDropsTickedBoxes)
{
    settings.Oripaste = false;
    run([&] {
        click("checkbox_1");
        // Combo index 2 makes "cb_font" open the chooser for the keyword font, whose title the
        // test checks.
        control<QComboBox>("combo_font")->setCurrentIndex(2);
        QString title;
        answerChooser<QFontDialog>([&](QFontDialog* chooser) {
            title = chooser->windowTitle();
            chooser->setCurrentFont(QFont("DejaVu Serif", 14));
            chooser->accept();
        });
        click("cb_font");
        EXPECT_EQ(title, "Schriftart Stichworte ändern.");
    });
    EXPECT_EQ(form.GetResult(), 0);
    EXPECT_TRUE(form.fontsChanged);
    EXPECT_EQ(settings.StichSchrift.face(), "DejaVu Serif");
    EXPECT_EQ(settings.StichSchrift.pointSize(), 14);
    EXPECT_FALSE(settings.Oripaste);
}

// A rejected chooser leaves the font and the fontsChanged flag as they were.
TEST_F(FormSettingsTest, ACancelledFontChangesNothing)
{
    const WFont before = settings.MainSchrift;
    run([&] {
        answerChooser<QFontDialog>([](QFontDialog* chooser) { chooser->reject(); });
        click("cb_font");
    });
    EXPECT_FALSE(form.fontsChanged);
    EXPECT_EQ(settings.MainSchrift, before);
}

TEST_F(FormSettingsTest, OnlyADifferentColourSetsTheFlag)
{
    run([&] {
        answerChooser<QColorDialog>([&](QColorDialog* chooser) {
            EXPECT_EQ(chooser->windowTitle(), "Hintergrundfarbe wählen.");
            // Choosing 250, 250, 250 leaves colorsChanged false, so it equals the background
            // colour already set.
            chooser->setCurrentColor(QColor(250, 250, 250));
            chooser->accept();
        });
        click("cb_backcol");
        EXPECT_FALSE(form.colorsChanged);
        answerChooser<QColorDialog>([&](QColorDialog* chooser) {
            EXPECT_EQ(chooser->windowTitle(), "Farbe wählen.");
            chooser->setCurrentColor(QColor(0, 128, 0));
            chooser->accept();
        });
        click("cb_emphcol");
        // The sample label shows the new emphasis colour while the dialog is still open.
        EXPECT_EQ(control<QLabel>("label_emphcol")->palette().color(QPalette::Window), QColor(0, 128, 0));
    });
    EXPECT_TRUE(form.colorsChanged);
    EXPECT_EQ(settings.ShowFindColor, WColor(0, 128, 0));
    EXPECT_EQ(settings.BackColor, WColor(250, 250, 250));
}

// The picker's choice is questioned with yes/no/cancel. The loop answers No first and Yes second,
// so the final path comes from the Yes run.
TEST_F(FormSettingsTest, AFolderChosenInThePickerIsTakenAtOnceOnYes)
{
    ASSERT_TRUE(QDir(folders.root.path()).mkpath("Daten"));
    const QString chosen = QDir::cleanPath(folders.root.filePath("Daten"));
    for (Answer answer : {Answer::No, Answer::Yes}) {
        boxes.clear();
        boxes.queue(answer);
        run([&] {
            answerChooser<QFileDialog>([&](QFileDialog* picker) {
                picker->selectFile(chosen);
                static_cast<QDialog*>(picker)->accept();
            });
            click("cb_nhnp");
        });
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::YesNoCancel);
        EXPECT_EQ(boxes.lastTitle(), "Datenpfad.");
        EXPECT_EQ(boxes.lastText(), "Soll folgende Pfadangabe als Stammverzeichnis für die Notizenhorstdateien "
                                    "verwendet werden:\r\n"
                                        + chosen + "/");
    }
    EXPECT_EQ(settings.Nhnpfad, chosen + "/");
}

// With No the reset does nothing; with Yes slot 0 returns to its default code 'O' and
// hotkeysChanged is set.
TEST_F(FormSettingsTest, HotKeysAreResetOnYesAndTheDialogCountsAsAChange)
{
    hotkeys.SetCode(0, 'Q');
    boxes.queue(Answer::No);
    run([&] { click("cb_hk_reset"); });
    EXPECT_FALSE(form.hotkeysChanged);
    EXPECT_EQ(hotkeys.GetCode(0), 'Q');
    boxes.queue(Answer::Yes);
    run([&] { click("cb_hk_reset"); });
    EXPECT_TRUE(form.hotkeysChanged);
    EXPECT_EQ(hotkeys.GetCode(0), 'O');
    EXPECT_EQ(boxes.lastTitle(), "Standardhotkeys.");

    // A second form on the same data checks that opening the hotkey dialog alone counts as a
    // hotkey change.
    FormSettings other;
    other.SetDesktopIntegration(desktop);
    other.SetData(&settings, &hotkeys);
    driveModal([&] { return other.Create(nullptr); },
               [&](QDialog*) {
                   QString opened;
                   // The nested hotkey dialog is closed from inside its own modal loop, so the
                   // button click can return.
                   whenModal([&](QDialog* dialog) {
                       opened = dialog->objectName();
                       dialog->close();
                   });
                   QTest::mouseClick(other.findChild<QPushButton*>("cb_hk_change"), Qt::LeftButton);
                   EXPECT_EQ(opened, "ID_FormHotKey");
                   // driveModal does not close the dialog by itself here, so the drive closes it.
                   other.close();
               });
    EXPECT_TRUE(other.hotkeysChanged);
    EXPECT_FALSE(other.fontsChanged);
}

TEST_F(FormSettingsTest, HighlightAndTimestampClicksSetTheirFlags)
{
    run([&] {
        // Clicking checkbox_12 alone leaves highlightChanged false; only checkbox_11 sets it, and
        // checkbox_12 is enabled only while checkbox_11 is ticked.
        click("checkbox_12");
        EXPECT_FALSE(form.highlightChanged);
        click("checkbox_11");
        EXPECT_TRUE(form.highlightChanged);
        EXPECT_EQ(control("checkbox_12")->isEnabled(), control("checkbox_11")->isChecked());
        click("checkbox_14");
        click("checkbox_18");
    });
    EXPECT_TRUE(form.timestampChanged);
    EXPECT_TRUE(form.listSortChanged);
    EXPECT_FALSE(form.fontsChanged);
}

// At opening, checkbox_7 shows whether the file type is registered, and every OK applies the box
// to the helper.
TEST_F(FormSettingsTest, TheRegistrationBoxDrivesTheHelperAtEveryOk)
{
    run([&] {
        EXPECT_FALSE(control("checkbox_7")->isChecked());
        click("checkbox_7");
        ok();
    });
    EXPECT_TRUE(desktop->IsFileTypeRegistered());
    // Every OK registers again: a removed package file comes back.
    ASSERT_TRUE(QFile::remove(desktop->MimePackagePath()));
    run([&] {
        EXPECT_FALSE(control("checkbox_7")->isChecked());
        click("checkbox_7");
        ok();
    });
    EXPECT_TRUE(QFile::exists(desktop->MimePackagePath()));
    run([&] {
        EXPECT_TRUE(control("checkbox_7")->isChecked());
        click("checkbox_7");
        ok();
    });
    // Unticking and OK removes the registration along with the handler file.
    EXPECT_FALSE(desktop->IsFileTypeRegistered());
    EXPECT_FALSE(QFile::exists(desktop->HandlerPath()));
    // Closing without OK touches nothing.
    run([&] { click("checkbox_7"); });
    EXPECT_FALSE(desktop->IsFileTypeRegistered());
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(FormSettingsTest, AFailedRegistrationIsToldAndTheDialogStaysOpen)
{
    // Listing a tool as missing makes registration fail. A warning naming the tool appears, the
    // dialog stays open, and the other options are still taken over.
    folders.missing = {"update-mime-database"};
    bool openAfterOk = false;
    settings.Steno = false;
    run([&] {
        click("checkbox_7");
        click("checkbox_17");
        ok();
        openAfterOk = form.isVisible();
    });
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Warning);
    EXPECT_TRUE(boxes.lastText().contains("update-mime-database")) << boxes.lastText().toStdString();
    EXPECT_TRUE(settings.Steno) << "the options are taken over all the same";
}

}  // namespace
