/*
 * Checks that text boxes stay readable on screen when the Fusion style runs under a dark palette,
 * for the main window and for the entry editor. Each test opens real windows, then samples the
 * pixels the X server shows over each text box's viewport and compares their contrast with the
 * minimum that readable colours require. The fixture sets the style and palette before any window
 * exists, and gives each test a temporary folder for its data and settings. Screenshots are kept
 * only when a folder is named.
 */
#include "realdisplay/RealInput.h"

#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "editor/FormNeueingabe.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/Notizenhorst.h"
#include "services/WLesezeichen.h"
#include "platform/widgets/MessageBoxHook.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"
#include "support/DarkPalette.h"
#include "support/ModalDriver.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace realinput;

// What the X server shows where `area` lies.
QImage onScreen(const QWidget* area)
{
    // The grab is taken in global coordinates, so the widget's origin is mapped to the screen
    // first.
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    // Window id 0 grabs from the whole desktop, so the image shows whatever is really painted at
    // that spot, including other windows.
    return area->screen()->grabWindow(0, origin.x(), origin.y(), area->width(), area->height()).toImage();
}

bool readsOnScreen(const QWidget* area)
{
    // The box reads on screen only if the grab's contrast reaches the readable minimum.
    return shownContrast(onScreen(area)) >= ReadableColours::kMinimumContrast;
}

// The whole screen, kept for a person to look at when NH_SCREENSHOTS names a folder.
void keepScreenshot(const QWidget* window, const QString& name)
{
    // An unset or empty variable saves nothing, so normal runs write no files.
    const QString folder = qEnvironmentVariable("NH_SCREENSHOTS");
    if (!folder.isEmpty())
        window->screen()->grabWindow(0).save(QDir(folder).filePath(name));
}

// A desktop with a dark scheme on the Fusion style (each test runs in its own process, so the style
// stays). The stored near-white background of the text boxes must carry dark text there.
class DarkScheme : public ::testing::Test
{
protected:
    DarkScheme()
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        // Kept in a member so the dark palette lasts until the fixture is destroyed.
        dark_ = std::make_unique<DarkPalette>();
    }

    QTemporaryDir dir;
    MessageBoxHook boxes;

private:
    std::unique_ptr<DarkPalette> dark_;
};

TEST_F(DarkScheme, TheMainWindowsTextReadsOnScreen)
{
    const QString data = dir.filePath(QStringLiteral("a.nhn"));
    ASSERT_TRUE(fixtures::writeDataFile(data, 3));
    // The main window takes this user folder, so it must exist before the window is built.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("user"))));
    Notizenhorst window(dir.filePath(QStringLiteral("user")));
    ASSERT_TRUE(window.Create(CommandLine::FromArguments({data})));
    ASSERT_TRUE(showActive(&window));
    // The text, the author and the keyword list of the first entry.
    for (const char* name : {"rtb_main", "rtb_autor", "lb_stichwort"}) {
        const auto* box = window.findChild<QAbstractScrollArea*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        // Polled rather than checked once, since the viewport may not be painted yet when the
        // window first shows.
        EXPECT_TRUE(waitFor([box] { return readsOnScreen(box->viewport()); })) << name;
    }
    keepScreenshot(&window, QStringLiteral("dark-mainwindow.png"));
}

TEST_F(DarkScheme, TheEditorsTextReadsOnScreen)
{
    WDaten data;
    WSettings settings;
    settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
    WFremd fremd;
    WKorrekt korrekt;
    WSteno steno;
    fremd.SetFolder(dir.path());
    korrekt.SetFolder(dir.path());
    steno.SetFolder(dir.path());
    WHKData hotkeys;
    hotkeys.SetDefaultHotkeys();
    WLesezeichen bookmarks;
    FormNeueingabe editor;
    // The editor opens in new-entry mode, with every helper pointing at the temporary folder.
    editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, FormNeueingabe::kModeNew, false);
    // The first callable opens the modal editor and the second works it while it is up.
    driveModal([&] { return editor.Create(nullptr); },
               [&](QDialog* dialog) {
                   ASSERT_TRUE(showActive(dialog));
                   const char* texts[][2] = {{"rtb_titel", "Eine Überschrift"},
                                             {"rtb_main", "Ein Text, den man lesen kann."},
                                             {"rtb_autor", "Autor"},
                                             {"rtb_stichwort", "Stichwort"},
                                             {"rtb_vermerk", "Vermerk"}};
                   for (const auto& [name, text] : texts) {
                       auto* box = dialog->findChild<ExtendedRTB*>(QString::fromLatin1(name));
                       ASSERT_NE(box, nullptr) << name;
                       // The texts include non-ASCII letters, so they are decoded as UTF-8.
                       box->SetText(QString::fromUtf8(text));
                       EXPECT_TRUE(waitFor([box] { return readsOnScreen(box->viewport()); })) << name;
                   }
                   keepScreenshot(dialog, QStringLiteral("dark-editor.png"));
                   // Ends the modal editor so that the opening call can return.
                   editor.EndDialog(0);
               });
}

}  // namespace
