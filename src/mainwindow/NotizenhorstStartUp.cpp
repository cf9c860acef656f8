// Start-up of the main window and the files it writes at its end: per-user files, placement, the
// first data file.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "controls/WColumnHeadingEx.h"
#include "controls/WListViewEx.h"
#include "mainwindow/FileQuestions.h"
#include "platform/VirtualKeys.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ReadableColours.h"
#include "settings/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include <utility>

namespace {

// One line of a box about per-user files: the file, what could not be done with it ("gelesen",
// "gespeichert") and the reason when there is one.
QString fileProblem(const QString& path, const QString& participle, const QString& reason)
{
    const QString text = QStringLiteral("Die Datei \"%1\" konnte nicht %2 werden").arg(path, participle);
    return text + (reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason);
}

// The files, one a line, then what follows for the user.
QString fileProblemsText(const QStringList& problems, const QString& outcome)
{
    return problems.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + outcome;
}

// The box listing the files, then what follows for the user.
void reportFileProblems(QWidget* parent, const QString& title, const QStringList& problems, const QString& outcome)
{
    if (!problems.isEmpty())
        MessageBox::error(parent, title, fileProblemsText(problems, outcome));
}

}  // namespace

bool Notizenhorst::StartUp(const CommandLine& commandLine)
{
    // With "OneInstance" on, a running program takes this start's command line, and this start ends.
    // The settings object keeps it (the settings file's loading skips it), so closing writes it back.
    settings_.OneInstance = ReadOneInstanceOption();
    if (settings_.OneInstance && CheckOneInstance(commandLine.arguments()))
        return true;
    SaveDesignerLayout();
    // At least half the template's size, and room for every box at its smallest.
    setMinimumSize(SmallestWindowSize());
    LoadWindowSettings();
    ApplyFontsAndColours();
    lv_verweise->SetFullRowSelect(true);
    lv_verweise->SetColumnSortEnabled(true);
    // The titles' column takes what the list's width leaves, also maximised; its own width, which
    // it keeps when the list narrows, is only what its heading needs.
    lv_verweise->GetHeading()->setStretchLastSection(true);
    lv_verweise->SetColumnWidth(1, lv_verweise->NeededColumnWidth(1));

    // A path named on the command line replaces the file used last time; a missing one does not.
    if (commandLine.NamesExistingPath())
        settings_.Datenpfad = commandLine.path();
    QString path = settings_.Datenpfad;
    settings_.Datenpfad.clear();
    // A folder is loaded as a file that cannot be read: the load refuses it and says why.
    if (!path.isEmpty() && QFileInfo::exists(path) && LoadStartFile(path)) {
        if (const auto entry = commandLine.EntryWithin(daten_.GetEntryCount()))
            daten_.SetCurrentEntry(*entry, false);
    }
    if (settings_.Steno)
        LoadStenoFile();
    // Opened by the setting, not by the user: it stands beside the main window, which takes the keyboard
    // as the program comes up (a key meant for it, Entf, would remove a bookmark there).
    if (settings_.LZAutoPop && bookmarks_.GetBookmarkCount() > 0)
        ShowBookmarkWindow(WModelessDialog::Activation::KeepFocus);
    LayoutStatusPanes();
    ApplySavedLayout();
    ShowCurrentEntry();
    UpdateCommandStates();
    EnableCopy(false);
    label_titel->setFocus();
    return false;
}

bool Notizenhorst::LoadStartFile(const QString& path)
{
    // A CSV file is never read as a data file: its rows come through the CSV wizard, as when it is
    // opened, and have no data file yet. The modified flag stays clear, as after an opening.
    if (IsCsvPath(path))
        return CsvImportCommand(path, WString(), false);
    return OpenDataPath(path, FileQuestions::kLoadedBackupStartText);
}

void Notizenhorst::LoadStenoFile()
{
    if (steno_.LoadFile() != WSteno::LoadResult::Missing)
        return;
    MessageBox::information(this, WSteno::MissingFileCaption(), WSteno::MissingFileText(steno_.GetFilePath()));
    // Off until the user switches it on again, so the next start does not ask once more.
    settings_.Steno = false;
}

void Notizenhorst::LoadWindowSettings()
{
    QStringList unread;
    if (QString error; !hotkeys_.ReadHotkeys(&error))
        unread << fileProblem(hotkeys_.FilePath(), QStringLiteral("gelesen"), error);
    BuildAcceleratorTable();
    lv_verweise->InsertColumn(0, QStringLiteral("Eintrag"));
    lv_verweise->InsertColumn(1, QStringLiteral("Überschrift"));
    const int width = lv_verweise->viewport()->width() - 1;
    lv_verweise->SetColumnWidth(0, width / 4);
    lv_verweise->SetColumnWidth(1, 3 * width / 4 - 20);
    lv_verweise->FitColumn(0, WListViewEx::WidestEntryNumber(), 1);
    if (QFileInfo::exists(settings_.FilePath())) {
        if (QString error; !settings_.LoadSettings(&error))
            unread << fileProblem(settings_.FilePath(), QStringLiteral("gelesen"), error);
        const WSettings::Numbers4& place = settings_.Koordinaten;
        // Also the rectangle the window returns to when it is no longer maximised; one without a
        // size leaves the template's.
        WindowPlacement::apply(*this, QRect(place[0], place[1], place[2], place[3]), WindowPlacement::Corner::Client);
        if (settings_.Maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        checkbox_1->setChecked(settings_.EmphStich);
        if (settings_.MainColWidth[0] != 0 && settings_.MainColWidth[1] != 0) {
            lv_verweise->SetColumnWidth(0, settings_.MainColWidth[0]);
            lv_verweise->SetColumnWidth(1, settings_.MainColWidth[1]);
        }
    } else {
        // A file that cannot be written now fails again when the window closes and is reported there.
        (void)hotkeys_.WriteHotkeys();
        StorePaneLayout();
        (void)settings_.SaveSettings();
    }
    // A word list that could not be read whole keeps the words read so far, and its file is not
    // overwritten until the list changes: nothing is lost.
    (void)fremd_.LoadPairs();
    (void)korrekt_.LoadPairs();
    // Such a file is neither used nor overwritten.
    reportFileProblems(this, QStringLiteral("Fehler beim Laden!"), unread,
                       QStringLiteral("Bis zum Programmende gelten die Voreinstellungen; nichts wird überschrieben."));
}

void Notizenhorst::ApplyFontsAndColours()
{
    rtb_main->setFont(settings_.MainSchrift.toQFont());
    rtb_autor->setFont(settings_.AutorSchrift.toQFont());
    lb_stichwort->setFont(settings_.StichSchrift.toQFont());
    rtb_vermerk->setFont(settings_.KommSchrift.toQFont());
    if (settings_.BackColor.isEmpty())
        return;
    for (QWidget* control : QList<QWidget*>{rtb_main, rtb_autor, lb_stichwort, rtb_vermerk, lv_verweise})
        ReadableColours::SetBackground(control, settings_.BackColor.toQColor());
}

void Notizenhorst::BuildAcceleratorTable()
{
    for (const MainCommands::HotKeyRow& row : MainCommands::HotKeys()) {
        QAction* action = CommandAction(MainCommands::Id(row.command));
        if (!action)
            continue;
        const QKeyCombination key = row.slot < 0
                                        ? VirtualKeys::toQt(VirtualKeys::kAlt, row.fixedVirtualKey)
                                        : VirtualKeys::toQt(hotkeys_.GetState(row.slot), hotkeys_.GetCode(row.slot));
        // The table is built anew after the hot keys change: the old key goes.
        action->setShortcuts({});
        if (key.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(key));
    }
}

QList<QAction*> Notizenhorst::HotKeyActions() const
{
    QList<QAction*> actions;
    for (const MainCommands::HotKeyRow& row : MainCommands::HotKeys())
        if (QAction* action = CommandAction(MainCommands::Id(row.command)))
            actions.append(action);
    return actions;
}

void Notizenhorst::SaveWindowSettings()
{
    QStringList unsaved;
    if (QString error; !hotkeys_.WriteHotkeys(&error))
        unsaved << fileProblem(hotkeys_.FilePath(), QStringLiteral("gespeichert"), error);
    StorePaneLayout();
    settings_.Maximized = isMaximized();
    const QRect normal = NormalGeometry();
    settings_.Koordinaten = {normal.left(), normal.top(), normal.width(), normal.height()};
    settings_.MainColWidth = {lv_verweise->GetColumnWidth(0), lv_verweise->GetColumnWidth(1)};
    if (QString error; !settings_.SaveSettings(&error))
        unsaved << fileProblem(settings_.FilePath(), QStringLiteral("gespeichert"), error);
    if (QString error; !fremd_.SavePairs(&error))
        unsaved << fileProblem(fremd_.GetFilePath(), QStringLiteral("gespeichert"), error);
    if (!unsaved.isEmpty())
        MessageBox::error(this, QStringLiteral("Fehler beim Speichern!"),
                          fileProblemsText(unsaved, QStringLiteral("Die Änderungen sind nicht gesichert.")));
}
