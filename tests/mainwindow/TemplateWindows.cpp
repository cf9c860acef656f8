/*
 * Opens each window of the program by name and hands it to a caller's check while it is up. A name
 * stands either for a real window built over a prepared scene or for a bare form loaded from its
 * template. Each real-window function makes its own Scene and gives the window its data with
 * SetData. It then opens the window modally through driveModal or modelessly with Create, runs the
 * check and ends the window, so the Scene outlives it. open searches the real windows first and
 * then the templates, matching names exactly.
 */
#include "TemplateWindows.h"
#include "WindowTemplateList.h"

#include "data/WDaten.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormBigView.h"
#include "editor/FormFremdwort.h"
#include "editor/FormLink.h"
#include "editor/FormNeueingabe.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormTreeview.h"
#include "lists/WSharedFunctions.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/FormNotizChange.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/WindowTemplate.h"
#include "preferences/FormHotKey.h"
#include "search/FormShow.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"
#include "services/WLesezeichen.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"
#include "support/CountedRecords.h"
#include "support/ModalDriver.h"
#include "support/PrivateMessageOwner.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>

namespace templatewindows {
namespace {

// What the windows work on: a small card index whose entries have titles, authors, keywords and
// references, the settings and word lists in a folder of their own, an owner window.
struct Scene {
    // Entries 1 to 3 come from the sample fixture, each with references to entries 1 and 2, so
    // windows that follow references have links to show. The word lists read from the temporary
    // folder. The owner is shown before any window opens over it.
    Scene()
    {
        settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
        settings.Datenpfad = dir.filePath(QStringLiteral("Notizen.nhn"));
        for (int n = 1; n <= 3; ++n) {
            SDaten entry = fixtures::sampleEntry(n);
            entry[SDaten::References] = WString(QStringLiteral("1,2"));
            data.AppendEntry(entry);
        }
        korrekt.SetFolder(dir.path());
        steno.SetFolder(dir.path());
        fremd.SetFolder(dir.path());
        hotkeys.SetDefaultHotkeys();
        owner.setGeometry(50, 50, 900, 700);
        owner.show();
    }

    // Declared first, so it is destroyed last, after every member that may still hold a path
    // inside it.
    QTemporaryDir dir;
    WDaten data;
    WSettings settings;
    WSharedFunctions shared;
    WFremd fremd;
    WKorrekt korrekt;
    WSteno steno;
    WHKData hotkeys;
    WLesezeichen bookmarks;
    PrivateMessageOwner owner;
};

// A modal window: checked once it is up, then ended by the driver.
template <typename Window>
void runModal(Window& window, QWidget* owner, const WindowCheck& check)
{
    (void)driveModal([&] { return int(window.Create(owner)); }, [&](QDialog* dialog) { check(dialog); });
}

// A modeless window: checked once it is open, then closed.
template <typename Window>
void runModeless(Window& window, QWidget* owner, const WindowCheck& check)
{
    // A window that fails to open is not checked at all.
    if (!window.Create(owner))
        return;
    check(&window);
    window.close();
}

void mainWindow(const WindowCheck& check)
{
    Scene scene;
    // The main window reads a data file of three entries written to disk, not the in-memory data,
    // through the same command line a start would give it.
    const QString file = scene.dir.filePath(QStringLiteral("Notizen.nhn"));
    if (!fixtures::writeDataFile(file, 3))
        return;
    const QString userFolder = scene.dir.filePath(QStringLiteral("user"));
    QDir().mkpath(userFolder);
    // Keeps the window's per-user files inside the temporary folder, apart from the scene's
    // settings file.
    Notizenhorst window(userFolder);
    if (!window.Create(CommandLine::FromArguments({file})))
        return;
    check(&window);
    window.close();
}

void editor(const WindowCheck& check)
{
    Scene scene;
    FormNeueingabe window;
    // Opens in new-entry mode with no owner. The check runs inside the dialog's loop, and
    // EndDialog(0) then ends it there.
    window.SetData(&scene.data, &scene.settings, &scene.fremd, &scene.korrekt, &scene.steno, &scene.hotkeys,
                   &scene.bookmarks, FormNeueingabe::kModeNew, false);
    (void)driveModal([&] { return window.Create(nullptr); },
                     [&](QDialog* dialog) {
                         check(dialog);
                         window.EndDialog(0);
                     });
}

void resultWindow(const WindowCheck& check)
{
    Scene scene;
    FormShow window;
    SearchParameters search;
    search.searchTerm1 = WString(QStringLiteral("Text"));
    // Gives the result window a search term for the three entries. The second data argument is
    // left null.
    window.SetData(&scene.data, nullptr, &scene.settings, search);
    runModeless(window, &scene.owner, check);
}

void keywordTree(const WindowCheck& check)
{
    Scene scene;
    FormTreeview window;
    window.SetData(&scene.data, &scene.settings);
    runModeless(window, &scene.owner, check);
}

// The keyword list in its frequency mode, with its two columns.
void keywordFrequencies(const WindowCheck& check)
{
    Scene scene;
    fixtures::CountedRecords records;
    FormStichliste window{records.recorder()};
    window.SetData(&scene.data, &scene.shared, &scene.settings, 2);
    runModal(window, &scene.owner, check);
}

void titleList(const WindowCheck& check)
{
    Scene scene;
    fixtures::CountedRecords records;
    FormShowTitles window{records.recorder()};
    window.SetData(&scene.data, &scene.shared, &scene.settings);
    runModeless(window, &scene.owner, check);
}

void referenceAnalysis(const WindowCheck& check)
{
    Scene scene;
    FormVerweisAnalyse window;
    window.SetData(&scene.data, &scene.settings);
    runModeless(window, &scene.owner, check);
}

void fileSwitch(const WindowCheck& check)
{
    Scene scene;
    // The window lists the data files of the folder, and opens only when there is one.
    if (!fixtures::writeDataFile(scene.dir.filePath(QStringLiteral("Notizen.nhn")), 3))
        return;
    FormNotizChange window;
    // The folder is passed with a trailing slash, and the window opens in its switch mode.
    window.SetData(FormNotizChange::kSwitch, &scene.settings, scene.dir.path() + QLatin1Char('/'));
    runModal(window, &scene.owner, check);
}

void autocorrectList(const WindowCheck& check)
{
    Scene scene;
    FormAutoKorrekt window;
    window.SetData(&scene.korrekt, &scene.settings, WString());
    runModal(window, &scene.owner, check);
}

void hotKeys(const WindowCheck& check)
{
    Scene scene;
    FormHotKey window;
    window.SetData(&scene.hotkeys);
    runModal(window, &scene.owner, check);
}

void fullView(const WindowCheck& check)
{
    Scene scene;
    FormBigView window;
    window.SetData(WString(QStringLiteral("Text")), QFont(), QColor(Qt::white), &scene.data);
    runModeless(window, &scene.owner, check);
}

void foreignWords(const WindowCheck& check)
{
    Scene scene;
    FormFremdwort window;
    window.SetData(&scene.fremd);
    runModeless(window, &scene.owner, check);
}

void attachments(const WindowCheck& check)
{
    Scene scene;
    FormLink window;
    window.SetData(&scene.data, 1, scene.dir.path());
    runModal(window, &scene.owner, check);
}

void bookmarkWindow(const WindowCheck& check)
{
    Scene scene;
    // Entry 2 is bookmarked so the window opens with one bookmark in it.
    scene.bookmarks.AddBookmark(2);
    FormLesezeichen window;
    window.SetData(&scene.bookmarks, &scene.data, &scene.settings);
    runModeless(window, &scene.owner, check);
}

void literatureList(const WindowCheck& check)
{
    Scene scene;
    FormLitListe window;
    window.SetData(&scene.data, 1, scene.settings.Datenpfad);
    runModal(window, &scene.owner, check);
}

// open matches these names exactly and realWindowNames lists them in this order. A name that is
// also in kWindowTemplates opens the real window, since this table is searched first.
const RealWindow kRealWindows[] = {
    {"Notizenhorst", mainWindow},
    {"FormNeueingabe", editor},
    {"FormShow", resultWindow},
    {"FormTreeview", keywordTree},
    {"FormStichliste", keywordFrequencies},
    {"FormShowTitles", titleList},
    {"FormVerweisAnalyse", referenceAnalysis},
    {"FormNotizChange", fileSwitch},
    {"FormAutoKorrekt", autocorrectList},
    {"FormHotKey", hotKeys},
    {"FormBigView", fullView},
    {"FormFremdwort", foreignWords},
    {"FormLink", attachments},
    {"FormLesezeichen", bookmarkWindow},
    {"FormLitListe", literatureList},
};

}  // namespace

QStringList templateNames()
{
    QStringList all;
    // Lists the names in table order, read as Latin-1.
    for (const WindowTemplateLoader& row : kWindowTemplates)
        all << QString::fromLatin1(row.name);
    return all;
}

QStringList realWindowNames()
{
    QStringList all;
    for (const RealWindow& window : kRealWindows)
        all << QString::fromLatin1(window.name);
    return all;
}

bool open(const QString& name, const WindowCheck& check)
{
    for (const RealWindow& window : kRealWindows)
        if (name == QLatin1String(window.name)) {
            window.open(check);
            return true;
        }
    for (const WindowTemplateLoader& row : kWindowTemplates)
        if (name == QLatin1String(row.name)) {
            // The bare form lives only for this call. It is loaded, set up with no owner, shown,
            // checked, and destroyed on return.
            QDialog form;
            row.load(&form);
            WindowTemplate::setUp(&form, nullptr);
            form.show();
            check(&form);
            return true;
        }
    // The name is in neither table.
    return false;
}

}  // namespace templatewindows
