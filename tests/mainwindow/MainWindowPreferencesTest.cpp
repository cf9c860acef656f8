/*
 * Tests that the main window's information and shortcut dialogs open from both menu and toolbar,
 * and that changes made in the settings dialog take effect at once. Those changes are hot keys,
 * pane fonts and background colour, caption path, keyword highlighting and order, and time stamps
 * in the status panes. Each test registers a handler with whenModal before triggering the command,
 * because the modal dialog runs inside the trigger and returns only once it closes. Handlers for
 * nested dialogs, such as the font or colour chooser, are registered from inside the settings
 * handler just before the button that opens them.
 */
#include "mainwindow/MainWindowFixture.h"
#include "preferences/FormSettings.h"
#include "preferences/FormShortCut.h"
#include "support/DarkPalette.h"
#include "support/DesktopFolders.h"
#include "support/ModalDriver.h"

#include "controls/ExtendedRTB.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using namespace mainwindowtest;

class MainWindowPreferences : public MainWindowTest
{
protected:
    // The object name of the modal window the action opens ("" when none opened).
    QString openedBy(QAction* trigger)
    {
        QString opened;
        // Registered before the trigger, because the modal dialog runs inside trigger() and the
        // call returns only after the handler closes it.
        whenModal([&](QDialog* dialog) {
            opened = dialog->objectName();
            dialog->close();
        });
        trigger->trigger();
        return opened;
    }

    void startWithEntries()
    {
        ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
        start({file("a.nhn")});
        // Gives the settings dialog a DesktopIntegration made from this fixture's desktop member.
        // This must be repeated after every start, since start builds a new window.
        window->Children().SettingsDialog().SetDesktopIntegration(
            std::make_shared<DesktopIntegration>(desktop.integration()));
    }

    // Runs the settings command with `drive` acting on the open dialog.
    void runSettings(const std::function<void(QDialog*)>& drive)
    {
        whenModal([&](QDialog* dialog) {
            // An ASSERT in this lambda returns only from the lambda; the drive callback must close
            // or apply the dialog itself.
            ASSERT_EQ(dialog->objectName(), "ID_FormSettings");
            drive(dialog);
        });
        trigger(MainCommand::Preferences);
    }

    static void click(QDialog* dialog, const char* name)
    {
        // Clicks a point inside the button rather than its edge.
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton, {}, QPoint(4, 4));
    }

    QStringList keywords() const
    {
        QStringList shown;
        auto* list = window->findChild<QListWidget*>("lb_stichwort");
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        return shown;
    }

    DesktopFolders desktop;
};

TEST_F(MainWindowPreferences, TheInformationBoxOpensFromMenuAndToolbar)
{
    start();
    ASSERT_TRUE(enabled(MainCommand::ContactInfo));
    EXPECT_EQ(openedBy(action(MainCommand::ContactInfo)), "ID_Info");
    ASSERT_TRUE(button(ToolButton::ContactInfo)->isEnabled());
    EXPECT_EQ(openedBy(button(ToolButton::ContactInfo)), "ID_Info");
}

TEST_F(MainWindowPreferences, TheShortcutCreatorOpensFromMenuAndToolbar)
{
    start();
    ASSERT_TRUE(enabled(MainCommand::CreateShortcuts));
    EXPECT_EQ(openedBy(action(MainCommand::CreateShortcuts)), "ID_FormShortCut");
    ASSERT_TRUE(button(ToolButton::CreateShortcuts)->isEnabled());
    EXPECT_EQ(openedBy(button(ToolButton::CreateShortcuts)), "ID_FormShortCut");
}

TEST_F(MainWindowPreferences, ChangedHotKeysReachTheMenusAtOnce)
{
    startWithEntries();
    EXPECT_EQ(action(MainCommand::Open)->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_O));
    // Hot key 0 is changed directly; the final expectation shows Open carrying the new key once
    // the settings dialog's hot-key button has run.
    window->Hotkeys().SetState(0, 6);
    window->Hotkeys().SetCode(0, 'Q');
    runSettings([&](QDialog* dialog) {
        // cb_hk_change opens a second modal dialog, which is closed at once.
        whenModal([](QDialog* hotkeys) { hotkeys->close(); });
        click(dialog, "cb_hk_change");
        dialog->close();
    });
    EXPECT_EQ(action(MainCommand::Open)->shortcut(), QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_Q));
}

TEST_F(MainWindowPreferences, FontsAndColoursApplyToThePanes)
{
    startWithEntries();
    runSettings([&](QDialog* dialog) {
        // Font slot 1 is the one whose change the author pane is expected to show.
        dialog->findChild<QComboBox*>("combo_font")->setCurrentIndex(1);
        whenModal([](QDialog* chooser) {
            qobject_cast<QFontDialog*>(chooser)->setCurrentFont(QFont("DejaVu Serif", 15));
            chooser->accept();
        });
        click(dialog, "cb_font");
        whenModal([](QDialog* chooser) {
            qobject_cast<QColorDialog*>(chooser)->setCurrentColor(QColor(10, 20, 30));
            chooser->accept();
        });
        click(dialog, "cb_backcol");
        dialog->close();
    });
    auto* author = window->findChild<ExtendedRTB*>("rtb_autor");
    EXPECT_EQ(author->font().family(), "DejaVu Serif");
    EXPECT_EQ(author->font().pointSize(), 15);
    for (const char* pane : {"rtb_main", "rtb_autor", "lb_stichwort", "rtb_vermerk", "lv_verweise"}) {
        // The colour must reach the Base role of each of the five panes as well as
        // Settings().BackColor.
        EXPECT_EQ(window->findChild<QWidget*>(pane)->palette().color(QPalette::Base), QColor(10, 20, 30)) << pane;
        EXPECT_TRUE(readableText(window->findChild<QWidget*>(pane)));  // light text on the dark colour
    }
    EXPECT_EQ(window->Settings().BackColor, WColor(10, 20, 30));
}

TEST_F(MainWindowPreferences, OkRefreshesCaptionHighlightingAndKeywordOrder)
{
    startWithEntries();
    // Both flags start off so the clicks below turn them on; keywords are sorted at first.
    window->Settings().Showpath = false;
    window->Settings().EmphStich = false;
    EXPECT_EQ(keywords(), (QStringList{"gemeinsam", "k1"}));
    runSettings([&](QDialog* dialog) {
        click(dialog, "checkbox_4");   // data path in the caption
        click(dialog, "checkbox_11");  // highlight keywords
        click(dialog, "checkbox_18");  // keep the keywords unsorted
        click(dialog, "cb_apply");
    });
    // With Showpath on, the caption ends with the data file's absolute folder and a slash.
    EXPECT_TRUE(window->windowTitle().endsWith(" - " + QFileInfo(file("a.nhn")).absolutePath() + "/"))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(window->findChild<QCheckBox*>("checkbox_1")->isChecked());
    EXPECT_EQ(window->Settings().ListSort, 2);
    // ListSort becomes 2 and the keyword list changes order from gemeinsam, k1 to k1, gemeinsam.
    EXPECT_EQ(keywords(), (QStringList{"k1", "gemeinsam"}));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(MainWindowPreferences, TimeStampsSwitchTheStatusPanesAndAnEmptyIndexKeepsItsCaption)
{
    startWithEntries();
    window->Settings().Zeitstempel = false;
    const QStringList panesBefore{pane(0), pane(1), pane(2), pane(3)};
    EXPECT_TRUE(pane(1).startsWith(" Anzeige: Eintrag 1"));
    runSettings([&](QDialog* dialog) {
        // checkbox_14 turns time stamps on, and pane 1 then stops showing the plain display text.
        click(dialog, "checkbox_14");
        click(dialog, "cb_apply");
    });
    EXPECT_TRUE(window->Settings().Zeitstempel);
    EXPECT_FALSE(pane(1).startsWith(" Anzeige:")) << pane(1).toStdString();

    // A window with no data file: applying the settings must leave its caption exactly as it was.
    start();
    window->Children().SettingsDialog().SetDesktopIntegration(
        std::make_shared<DesktopIntegration>(desktop.integration()));
    const QString plain = window->windowTitle();
    runSettings([&](QDialog* dialog) { click(dialog, "cb_apply"); });
    EXPECT_EQ(window->windowTitle(), plain);
}

TEST_F(MainWindowPreferences, ANewTextFontRendersTheShownEntryAnew)
{
    startWithEntries();
    runSettings([&](QDialog* dialog) {
        whenModal([](QDialog* chooser) {
            qobject_cast<QFontDialog*>(chooser)->setCurrentFont(QFont("DejaVu Serif", 17));
            chooser->accept();
        });
        click(dialog, "cb_font");
        dialog->close();
    });
    // The entry's document takes the new default font, and the title is still that of entry 1, so
    // the same entry is drawn again.
    const QFont shown = window->findChild<ExtendedRTB*>("rtb_main")->document()->defaultFont();
    EXPECT_EQ(shown.family(), "DejaVu Serif");
    EXPECT_EQ(shown.pointSize(), 17);
    EXPECT_EQ(title(), "Titel 1");
}

}  // namespace
