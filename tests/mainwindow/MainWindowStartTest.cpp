/*
 * Tests how the main window starts: the data file and entry number from the command line, the file
 * remembered from last time, unreadable settings and hot-key files, and damaged, foreign, empty or
 * over-long data files. They also cover locked files, missing shorthand data, the progress bar and
 * the menu texts. Each test writes its files, calls start() with the command-line arguments and
 * checks the window together with the message boxes recorded in `boxes`. File dialogs take their
 * names in order from `answers`, with an empty name cancelling, and are recorded in `dialogs`. Box
 * answers must be queued before the command that asks.
 */
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/RowName.h"
#include "support/UnprivilegedFiles.h"
#include "support/WhatIsAtAName.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>

#include <cerrno>

namespace {

using namespace mainwindowtest;

using MainWindowStart = MainWindowTest;

TEST_F(MainWindowStart, ShowsTheEntryTheCommandLineNames)
{
    // writeDataFile fills five entries whose titles and texts carry their number, so entry 3 shows
    // "Titel 3" and "Text 3".
    ASSERT_TRUE(writeDataFile(file("Ideen.nhn"), 5));
    start({file("Ideen.nhn"), "3"});
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(title(), "Titel 3");
    EXPECT_EQ(window->findChild<ExtendedRTB*>("rtb_main")->GetText(), "Text 3");
    // Entry 3 has two keywords, and the label above the list repeats that count in brackets.
    EXPECT_EQ(window->findChild<QListWidget*>("lb_stichwort")->count(), 2);
    EXPECT_EQ(window->findChild<QLabel*>("label_2")->text(), "Stichworte/Suchbegriffe (2)");
    EXPECT_EQ(window->windowTitle(), "Notizenhorst - [Ideen]");
    // The first pane counts the active entry against the whole card index; the second names the
    // entry on display.
    EXPECT_EQ(pane(0), " aktiv: Eintrag 3 von 5");
    EXPECT_EQ(pane(1), " Anzeige: Eintrag 3");
    // A clean start asks nothing, so any box here means something went wrong.
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(MainWindowStart, AnEntryNumberOutsideTheCardIndexLeavesEntryOne)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 5));
    // "9" lies past the five entries, "0" and "-2" lie before the first, and "x" is no number;
    // each one falls back to entry 1.
    for (const QString number : {"9", "0", "-2", "x"}) {
        start({file("a.nhn"), number});
        // The streamed argument names the failing case in the output.
        EXPECT_EQ(current(), 1u) << number.toStdString();
    }
}

// A data file named from the folder of the start is remembered by its whole path: a later start
// from another folder (the desktop menu's) opens it.
TEST_F(MainWindowStart, ARelativeNameOnTheCommandLineIsRememberedWhole)
{
    ASSERT_TRUE(writeDataFile(file("k.nhn"), 2));
    // The destructor restores the working folder even when an ASSERT leaves the test early, so
    // later tests are not started from the temporary folder.
    struct WorkingFolder {
        QString previous = QDir::currentPath();
        ~WorkingFolder() { (void)QDir::setCurrent(previous); }  // back as it was
    } workingFolder;
    // Started from the data folder, the bare name "k.nhn" resolves to the file written above.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    start({"k.nhn"});
    // The folder is switched back before checking, so the comparison with the absolute
    // file("k.nhn") shows the remembered name was made whole.
    ASSERT_TRUE(QDir::setCurrent(workingFolder.previous));
    EXPECT_EQ(window->Settings().Datenpfad, file("k.nhn"));
    // Closing writes the settings file, and the stored Datenpfad is read straight from it.
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(IniFile::read(window->Settings().FilePath(), WSettings::kSection, u"Datenpfad", QString()),
              file("k.nhn"));

    // With no argument and started from the original folder, only a whole stored path can find the
    // two entries.
    start();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
}

TEST_F(MainWindowStart, AMissingPathStartsWithTheFileUsedLastTime)
{
    ASSERT_TRUE(writeDataFile(file("last.nhn"), 2));
    start({file("last.nhn")});
    ASSERT_TRUE(closeWindow());  // remembers the file in the settings

    // "fehlt.nhn" was never written, so the start falls back to the remembered "last.nhn".
    start({file("fehlt.nhn"), "2"});
    EXPECT_EQ(window->Settings().Datenpfad, file("last.nhn"));
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(current(), 2u);  // the number still applies, as for a missing path
}

TEST_F(MainWindowStart, WithoutAFileTheCardIndexIsEmptyAndOnlyNewAndLoadWork)
{
    // With no argument and nothing remembered, no data file is loaded.
    start();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    EXPECT_EQ(title(), "Anmerkung/Text");
    EXPECT_EQ(window->windowTitle(), "Notizenhorst");
    EXPECT_TRUE(enabled(MainCommand::Open));
    EXPECT_TRUE(enabled(MainCommand::NewCardIndex));
    // Every command that needs entries or a file name is disabled; the streamed id names any that
    // is not.
    for (MainCommand command :
         {MainCommand::Save, MainCommand::SaveAs, MainCommand::GoTo, MainCommand::NextEntry, MainCommand::PreviousEntry,
          MainCommand::FirstEntry, MainCommand::LastEntry, MainCommand::HistoryBack, MainCommand::HistoryForward})
        EXPECT_FALSE(enabled(command)) << MainCommands::Id(command);
    trigger(MainCommand::NextEntry);  // commands on an empty card index do nothing
    EXPECT_EQ(current(), 0u);
    // The first start writes the settings file with its defaults.
    EXPECT_TRUE(QFile::exists(QDir(userFolder()).filePath("notizenhorst.ini")));
}

TEST_F(MainWindowStart, SettingsFilesThatCannotBeReadAreReportedAndLeftAlone)
{
    // A folder in the place of a file can be neither read nor replaced, also by root.
    const QString settingsFile = QDir(userFolder()).filePath("notizenhorst.ini");
    const QString hotKeyFile = QDir(userFolder()).filePath("hotkey.ini");
    // mkpath makes folders at both file names, which blocks both reading and writing them.
    ASSERT_TRUE(QDir().mkpath(settingsFile));
    ASSERT_TRUE(QDir().mkpath(hotKeyFile));
    start();
    // Both failures come in a single box, not one box per file.
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
    EXPECT_TRUE(boxes.lastText().contains(settingsFile));
    EXPECT_TRUE(boxes.lastText().contains(hotKeyFile));
    EXPECT_TRUE(boxes.lastText().contains(QString::fromUtf16(u"gelten die Voreinstellungen")));

    // Closing cannot write them either, and says so instead of passing over it.
    boxes.clear();
    // The window still closes even though neither file can be written.
    EXPECT_TRUE(closeWindow());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Speichern!");
    EXPECT_TRUE(boxes.lastText().contains(hotKeyFile));
    EXPECT_TRUE(boxes.lastText().contains(settingsFile));
    // The folder at the settings name is not removed to make room for a file.
    EXPECT_TRUE(QFileInfo(settingsFile).isDir());
}

// A pipe, socket or device at the hot keys' file's name is told at the start as the settings file
// would be, and the keys are the defaults until the end; the name is left as it is.
class MainWindowHotKeyFile : public MainWindowTest, public ::testing::WithParamInterface<fixtures::WhatIsAtAName>
{};

TEST_P(MainWindowHotKeyFile, ThatIsNoFileIsToldAtTheStart)
{
    const fixtures::WhatIsAtAName& row = GetParam();
    const QString hotKeyFile = QDir(userFolder()).filePath("hotkey.ini");
    ASSERT_TRUE(QDir().mkpath(userFolder()));
    // row.make puts the row's kind of non-file at the hot keys' name.
    row.make(hotKeyFile, userFolder());
    start();
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
    // The text starts with the file name and the refusal that the row expects for that kind of
    // object.
    EXPECT_TRUE(boxes.lastText().startsWith(
        QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2").arg(hotKeyFile, row.refusalOf(hotKeyFile))))
        << boxes.lastText().toStdString();
    // The first hot key keeps its default 'O' because nothing could be read.
    EXPECT_EQ(window->Hotkeys().GetCode(0), 'O');
    boxes.clear();
    EXPECT_TRUE(closeWindow());
    // Closing does not replace the object with a regular hot-key file.
    EXPECT_FALSE(QFileInfo(hotKeyFile).isFile());
}

// Only rows whose `regular` is false are kept, so every instance puts something other than a plain
// file at the name.
const std::vector<fixtures::WhatIsAtAName> kNoFiles = [] {
    std::vector<fixtures::WhatIsAtAName> rows;
    std::copy_if(fixtures::whatIsAtAName().begin(), fixtures::whatIsAtAName().end(), std::back_inserter(rows),
                 [](const fixtures::WhatIsAtAName& row) { return !row.regular; });
    return rows;
}();

// RowName gives each instantiated test the name of its row.
INSTANTIATE_TEST_SUITE_P(Rows, MainWindowHotKeyFile, ::testing::ValuesIn(kNoFiles), fixtures::RowName());

TEST_F(MainWindowStart, ADamagedFileIsReportedAndWhatWasReadStaysUnderNoName)
{
    ASSERT_TRUE(writeDataFile(file("kaputt.nhn"), 3));
    // Cutting the end off the file leaves the last of the three entries incomplete; two of them
    // still load, as the count below shows.
    ASSERT_TRUE(truncateFile(file("kaputt.nhn"), 3));
    start({file("kaputt.nhn")});
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
    EXPECT_TRUE(boxes.lastText().contains("3 Einträge sollten"));
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    // Without a name the damaged file cannot be overwritten silently, and dataChanged marks the
    // partial card index as unsaved.
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
    EXPECT_TRUE(window->Settings().dataChanged);

    // Save asks for a new name instead of overwriting the damaged file.
    answers << file("gerettet.nhn");
    trigger(MainCommand::Save);
    // The menu's save writes on another thread, so the file checks must wait for it.
    ASSERT_TRUE(window->WaitForSave());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_TRUE(QFile::exists(file("gerettet.nhn")));
    // Nothing is written under the damaged file's name with the .nhb ending either.
    EXPECT_FALSE(QFile::exists(file("kaputt.nhb")));
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowStart, SavingOverAFileThatLoadedOnlyInPartAsksInItsOwnWords)
{
    ASSERT_TRUE(writeDataFile(file("kaputt.nhn"), 3));
    ASSERT_TRUE(truncateFile(file("kaputt.nhn"), 3));
    // The damaged bytes are kept so the test can prove that the No branch leaves them untouched.
    const QByteArray damaged = readFileBytes(file("kaputt.nhn"));
    start({file("kaputt.nhn")});
    // An added entry with dataChanged set gives Save something to write.
    window->CardIndex().AppendEntry(sampleEntry(7));
    window->Settings().dataChanged = true;
    const QString question = QString::fromUtf16(u"Die Datei \"%1\" konnte beim Laden nicht vollständig gelesen "
                                                u"werden. Wird sie jetzt überschrieben, gehen alle Einträge "
                                                u"verloren, die nicht geladen werden konnten.\r\n\r\nSoll die "
                                                u"vorhandene Datei dennoch überschrieben werden?")
                                 .arg(file("kaputt.nhn"));

    // No: the name dialog comes back, and its Cancel saves nothing.
    boxes.clear();
    // The first answer picks the damaged file; the second, empty answer cancels the dialog that
    // comes back after No.
    answers << file("kaputt.nhn") << QString();
    boxes.queue(MessageBox::Answer::No);
    trigger(MainCommand::Save);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Datei speichern");
    EXPECT_EQ(boxes.lastText(), question);
    // After No and Cancel the file on disk is byte for byte the damaged one.
    EXPECT_EQ(readFileBytes(file("kaputt.nhn")), damaged);
    EXPECT_TRUE(window->Settings().dataChanged);

    // Yes writes it; from then on it is the card index's own file, asked about like any other.
    boxes.clear();
    answers << file("kaputt.nhn");
    boxes.queue(MessageBox::Answer::Yes);
    trigger(MainCommand::Save);
    ASSERT_TRUE(window->WaitForSave());  // the menu's save writes on the writer's thread
    EXPECT_EQ(boxes.lastText(), question);
    // Yes overwrites the file, so its bytes differ from the damaged ones.
    EXPECT_NE(readFileBytes(file("kaputt.nhn")), damaged);
    // From now on the file is the card index's own, and it is not treated as loaded in part.
    EXPECT_EQ(window->Settings().Datenpfad, file("kaputt.nhn"));
    EXPECT_FALSE(window->Settings().dataChanged);
    boxes.clear();
    // Save As to the same name now brings only the ordinary question whether to overwrite an
    // existing file; No, then the empty answer, cancels it, so the command returns false.
    answers << file("kaputt.nhn");
    boxes.queue(MessageBox::Answer::No);
    answers << QString();
    EXPECT_FALSE(window->SaveAsCommand());
    EXPECT_EQ(boxes.lastText(), QString::fromUtf16(u"Die Datei existiert bereits!\n\n\rSoll die vorhandene Datei "
                                                   u"überschrieben werden?"));
}

TEST_F(MainWindowStart, AFileThatIsNoCardIndexIsToldAndNothingIsLoaded)
{
    // The bytes come from a fixed formula and are the same on every run: i = 0 gives 13, and i = 1
    // gives 7932 % 251 = 151.
    QByteArray random(2048, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    // Three files that are no card index: a picture file's header followed by filler bytes, plain
    // text, and the pseudo-random bytes.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"bild.nhn", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(64, '\x01')},
        {"notizen.nhn", "Das ist nur ein Text.\r\nZweite Zeile\r\n"},
        {"zufall.nhn", random},
    };
    for (const auto& f : files) {
        // Each failure is tagged with the name of the file that caused it.
        SCOPED_TRACE(f.name);
        writeFileBytes(file(f.name), f.bytes);
        // Boxes are cleared for each file, so the size check counts only this start.
        boxes.clear();
        start({file(f.name)});
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
        EXPECT_EQ(boxes.lastText(),
                  QString::fromUtf16(u"Die Datei \"%1\" ist keine Notizenhorst-Datei.").arg(file(f.name)));
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
        // Nothing is loaded or named, and the window title shows no file.
        EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
        EXPECT_EQ(window->windowTitle(), "Notizenhorst");
        EXPECT_FALSE(window->Settings().dataChanged);

        // A new entry saved asks for a name: the file given stays as it was.
        window->CardIndex().AppendEntry(sampleEntry(1));
        window->Settings().dataChanged = true;
        const qsizetype dialogsBefore = dialogs.size();
        // The empty answer cancels the name dialog, so SaveCommand returns false and the foreign
        // file keeps its bytes.
        answers << QString();
        EXPECT_FALSE(window->SaveCommand());
        EXPECT_EQ(dialogs.size(), dialogsBefore + 1);
        EXPECT_EQ(readFileBytes(file(f.name)), f.bytes);
    }
}

TEST_F(MainWindowStart, AnEmptyFileIsAnEmptyCardIndexUnderItsOwnName)
{
    // A file of zero bytes is accepted as a card index without entries.
    writeFileBytes(file("leer.nhn"), QByteArray());
    start({file("leer.nhn")});
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    // The empty file becomes the card index's name, unlike a damaged one.
    EXPECT_EQ(window->Settings().Datenpfad, file("leer.nhn"));
    EXPECT_EQ(window->windowTitle(), "Notizenhorst - [leer]");

    // Loaded over a card index with entries and a description, it keeps nothing of them; it is
    // the file used last time, and a new entry is saved into it.
    ASSERT_TRUE(writeDataFile(file("voll.nhn"), 2));
    start({file("voll.nhn")});
    // A description is set so the test can check that loading the empty file clears it.
    window->CardIndex().SetDescription(WString("Beschreibung"));
    // This name answers the file dialog that Open shows.
    answers << file("leer.nhn");
    trigger(MainCommand::Open);
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    EXPECT_TRUE(window->CardIndex().GetDescription().isEmpty());
    EXPECT_EQ(window->windowTitle(), "Notizenhorst - [leer]");
    // Open stores the path in the settings file at once, without waiting for the window to close.
    EXPECT_EQ(IniFile::read(window->Settings().FilePath(), WSettings::kSection, u"Datenpfad", QString()),
              file("leer.nhn"));
    window->CardIndex().AppendEntry(sampleEntry(1));
    window->Settings().dataChanged = true;
    // Saving needs no dialog because the card index has a name; the one dialog counted came from
    // Open.
    ASSERT_TRUE(window->SaveCommand());
    EXPECT_EQ(dialogs.size(), 1);  // the one of "Laden"
    WDaten saved;
    saved.SetFilePath(file("leer.nhn"));
    // A separate WDaten reads the file back, so the check sees what is on disk and not what the
    // window holds.
    ASSERT_FALSE(saved.LoadDataFile());
    EXPECT_EQ(saved.GetEntries(), QList<SDaten>({sampleEntry(1)}));
}

TEST_F(MainWindowStart, BytesBehindTheLastEntryLoadEveryEntryAsAFileLoadedInPart)
{
    ASSERT_TRUE(writeDataFile(file("mehr.nhn"), 3));
    // Extra text behind the three entries leaves every entry readable.
    const QByteArray appended = readFileBytes(file("mehr.nhn")) + "fremd\n";
    writeFileBytes(file("mehr.nhn"), appended);
    start({file("mehr.nhn")});
    ASSERT_EQ(boxes.asked().size(), 1);
    // Every entry loaded: a warning whose caption says what was found.
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Warning);
    EXPECT_EQ(boxes.lastTitle(), "Weitere Daten hinter dem letzten Eintrag");
    EXPECT_TRUE(boxes.lastText().contains(QString::fromUtf16(u"enthält hinter ihrem letzten Eintrag weitere Daten")));
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(title(), "Titel 1");
    // All entries loaded, yet the file is left without a name and marked changed, like any file
    // loaded in part.
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
    EXPECT_TRUE(window->Settings().dataChanged);

    // Saving over it asks first, as over any file loaded in part; No leaves it as it was.
    boxes.clear();
    // The first answer picks the same file; the empty second one cancels the dialog that returns
    // after No.
    answers << file("mehr.nhn") << QString();
    boxes.queue(MessageBox::Answer::No);
    trigger(MainCommand::Save);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_TRUE(boxes.lastText().contains(QString::fromUtf16(u"konnte beim Laden nicht vollständig gelesen werden")));
    EXPECT_EQ(readFileBytes(file("mehr.nhn")), appended);

    // A card index cut off in its header is damaged, not some other file.
    writeFileBytes(file("kurz.nhn"), appended.left(12));
    boxes.clear();
    start({file("kurz.nhn")});
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastText(), QString::fromUtf16(u"Die Datendatei \"%1\" ist beschädigt: Sie endet vor ihrem ersten "
                                                   u"vollständigen Eintrag. Es konnte kein Eintrag gelesen werden.")
                                    .arg(file("kurz.nhn")));
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
}

TEST_F(MainWindowStart, AFileThatCannotBeReadIsToldWithTheSystemsReason)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("gesperrt.nhn"), 3));
    // Empty permissions leave nobody with read access to the file.
    ASSERT_TRUE(QFile::setPermissions(file("gesperrt.nhn"), QFileDevice::Permissions()));
    // The expected text ends with the system's own message for "access denied".
    const QString told = QString::fromUtf16(u"Die Datendatei \"%1\" konnte nicht geöffnet werden.\r\n\r\n%2")
                             .arg(file("gesperrt.nhn"), qt_error_string(EACCES));
    // holds() must be true, or the test stops before it relies on the refused read.
    const UnprivilegedFiles unprivileged;
    ASSERT_TRUE(unprivileged.holds());
    start({file("gesperrt.nhn")});
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
    EXPECT_EQ(boxes.lastText(), told);
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());

    // "Laden" says the same, and the open card index stays.
    start({file("a.nhn")});
    boxes.clear();
    answers << file("gesperrt.nhn");
    trigger(MainCommand::Open);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastText(), told);
    // The failed Open keeps the entries and the name of the card index that was already open.
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
}

TEST_F(MainWindowStart, AMissingShorthandFileIsReportedOnceAndSwitchesShorthandOff)
{
    // Settings with shorthand switched on are stored, while no shorthand file exists.
    QDir().mkpath(userFolder());
    WSettings stored;
    stored.SetFilePath(QDir(userFolder()).filePath(WSettings::kFileName));
    stored.Steno = true;
    ASSERT_TRUE(stored.SaveSettings());

    start();
    const QString stenoPath = QDir(userFolder()).filePath("notizenhorst.stn");
    ASSERT_EQ(boxes.asked().size(), 1);
    // The missing file is reported as information, not as an error.
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Information);
    EXPECT_EQ(boxes.lastTitle(), "Keine Stenodaten");
    EXPECT_EQ(boxes.lastText(), "Achtung! Die Datei \"" + stenoPath
                                    + "\" existiert nicht. In dieser Datei müssen sich die Stenodaten befinden! "
                                      "Bitte diese Datei erneut anlegen und im Ordner \""
                                    + userFolder() + "\" speichern, wenn man die Steno-Option nutzen will.");
    // Shorthand is switched off for this run, and closing stores it off.
    EXPECT_FALSE(window->Settings().Steno);
    ASSERT_TRUE(closeWindow());

    boxes.clear();
    start();  // the option was stored off
    EXPECT_TRUE(boxes.asked().isEmpty());
    // Shorthand is switched on again and stored by closing, so the next start checks for the file
    // once more.
    window->Settings().Steno = true;
    ASSERT_TRUE(closeWindow());

    // Once the shorthand file exists, the stored option stays on and the start asks nothing.
    writeFileBytes(stenoPath, "mfg,Mit freundlichen Gruessen\r\n");
    start();
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_TRUE(window->Settings().Steno);
}

TEST_F(MainWindowStart, TheProgressBarLiesHiddenOverTheFirstStatusPane)
{
    start();
    auto* bar = window->findChild<QProgressBar*>("progb_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), window->statusBar());
    EXPECT_FALSE(bar->isVisible());
    // The bar sits at (0, 2) in the status bar, over the first pane.
    EXPECT_EQ(bar->pos(), QPoint(0, 2));
    // The width is 35 % of the status bar, cut down to a whole number: a status bar 800 pixels
    // wide gives 280.
    EXPECT_EQ(bar->width(), int(window->statusBar()->width() * 0.35));

    // After the window is widened by 200 pixels, the bar's width follows the new status bar width.
    window->resize(window->width() + 200, window->height());
    EXPECT_EQ(bar->width(), int(window->statusBar()->width() * 0.35));
}

TEST_F(MainWindowStart, MenusShowTheirTextsAndHotKeys)
{
    start();
    // The "&" marks the letter that opens the item from the keyboard.
    EXPECT_EQ(action(MainCommand::Open)->text(), "&Laden");
    EXPECT_EQ(action(MainCommand::NextEntry)->text(), "&Vorwärts  blättern");
    EXPECT_EQ(action(MainCommand::HistoryBack)->shortcut(), QKeySequence(Qt::AltModifier | Qt::Key_Left));
    EXPECT_EQ(action(MainCommand::HistoryForward)->shortcut(), QKeySequence(Qt::AltModifier | Qt::Key_Right));
    EXPECT_EQ(button(ToolButton::GoTo)->toolTip(), "Eintrag direkt anwählen");
    EXPECT_EQ(popupItem(Popup::Remark, MainCommands::RemarkMenu::Translation)->text(), "&Übersetzung");
}

}  // namespace
