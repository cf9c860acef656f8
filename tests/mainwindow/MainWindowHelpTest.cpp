#include "mainwindow/MainWindowFixture.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/OpenedUrls.h"

#include <QAction>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>

namespace {

using namespace mainwindowtest;

const QString kManual = QStringLiteral("hilfe/index.html");

// The help command with its own program folder and share folder, either of which may hold the
// manual: beside the program as in the build, in the share folder as when installed.
class MainWindowHelp : public MainWindowTest
{
protected:
    enum class Manual {
        BesideTheProgram,
        InTheShareFolder,
        Missing
    };

    QString programFolder() const { return dir.filePath(QStringLiteral("programm/bin")); }
    QString shareFolder() const { return dir.filePath(QStringLiteral("programm/share/notizenhorst")); }
    QString manualIn(const QString& folder) const { return QDir(folder).filePath(kManual); }

    void startWithManual(Manual place)
    {
        for (const QString& folder : {programFolder(), shareFolder()}) {
            QFile::remove(manualIn(folder));
            QDir().mkpath(QFileInfo(manualIn(folder)).absolutePath());
        }
        if (place == Manual::BesideTheProgram)
            writeFileBytes(manualIn(programFolder()), "<html></html>");
        if (place == Manual::InTheShareFolder)
            writeFileBytes(manualIn(shareFolder()), "<html></html>");
        start();
        window->SetProgramPaths(AppPaths(programFolder(), dir.filePath(QStringLiteral("config")), shareFolder()));
    }
};

TEST_F(MainWindowHelp, F1OpensTheManualWithTheDesktopsBrowser)
{
    const struct {
        const char* name;
        Manual place;
        bool besideTheProgram;
    } cases[] = {
        {"run from the build", Manual::BesideTheProgram, true},
        {"installed", Manual::InTheShareFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithManual(c.place);
        EXPECT_EQ(action(MainCommand::HelpFile)->shortcut(), QKeySequence(Qt::Key_F1));
        OpenedUrls opened;
        trigger(MainCommand::HelpFile);
        EXPECT_EQ(opened.urls,
                  QList<QUrl>{QUrl::fromLocalFile(manualIn(c.besideTheProgram ? programFolder() : shareFolder()))});
        EXPECT_TRUE(boxes.asked().isEmpty());
    }
}

TEST_F(MainWindowHelp, TheUserHearsWhenTheHelpCannotBeShown)
{
    const struct {
        const char* name;
        Manual place;
        QStringList says;
    } cases[] = {
        {"no browser takes the file",
         Manual::BesideTheProgram,
         {"Die Hilfedatei konnte nicht geöffnet werden:\n", "Webbrowser"}},
        {"the manual is missing: every place looked is named",
         Manual::Missing,
         {"Die Hilfedatei wurde nicht gefunden. Gesucht wurde:\n", "/programm/bin/hilfe/index.html\n",
          "/programm/share/notizenhorst/hilfe/index.html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithManual(c.place);
        boxes.clear();
        OpenedUrls refused(false);
        trigger(MainCommand::HelpFile);
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Warning);
        EXPECT_EQ(boxes.lastTitle(), "Hilfe");
        for (const QString& part : c.says)
            EXPECT_TRUE(boxes.lastText().contains(part)) << boxes.lastText().toStdString();
        EXPECT_EQ(refused.urls.size(), c.place == Manual::Missing ? 0 : 1);
    }
}

// The program as built finds its manual beside itself, where the build puts it.
TEST(ProgramManual, TheBuildsProgramFindsItsManual)
{
    const QString programFolder = QFileInfo(QStringLiteral(NH_PROGRAM_PATH)).absolutePath();
    const QString found = AppPaths(programFolder, QString(), QString()).programFile(kManual);
    ASSERT_FALSE(found.isEmpty()) << programFolder.toStdString();
    EXPECT_TRUE(readFileBytes(found).contains("<html lang=\"de\">"));
}

QString manualText()
{
    return QString::fromUtf8(readFileBytes(QStringLiteral(NH_SOURCE_DIR "/src/resources/help/index.html")));
}

// The rows of the manual's table of the editor's keys: command and key, the key as Qt writes it.
QMap<QString, QKeySequence> editorKeysInTheManual()
{
    const QString manual = manualText();
    const qsizetype start = manual.indexOf(QStringLiteral("id=\"editortasten\""));
    const QString table = manual.mid(start, manual.indexOf(QStringLiteral("</table>"), start) - start);
    const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    QMap<QString, QKeySequence> keys;
    for (const QRegularExpressionMatch& match : row.globalMatch(table)) {
        QString key = match.captured(1).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        key.replace(QStringLiteral("Strg"), QStringLiteral("Ctrl"))
            .replace(QStringLiteral("Umschalt"), QStringLiteral("Shift"));
        keys.insert(match.captured(2), QKeySequence::fromString(key, QKeySequence::PortableText));
    }
    return keys;
}

// The manual lists the editor's keys as the editor has them: every command with a key, the text
// boxes' own undo and redo, and the keys that write a tab or walk through the window (the real-display
// tests try those).
TEST_F(MainWindowHelp, TheManualListsTheEditorsKeys)
{
    const QMap<QString, QKeySequence> listed = editorKeysInTheManual();
    ASSERT_GT(listed.size(), 15);
    start();
    QMap<QString, QKeySequence> editorKeys;
    whenModal([&](QDialog* editor) {
        for (const QAction* command : editor->findChildren<QAction*>()) {
            if (!command->shortcut().isEmpty())
                editorKeys.insert(command->text().remove(u'&'), command->shortcut());
        }
        editor->reject();
    });
    trigger(MainCommand::NewEntry);
    ASSERT_GT(editorKeys.size(), 15);
    for (auto it = editorKeys.cbegin(); it != editorKeys.cend(); ++it)
        EXPECT_EQ(listed.value(it.key()), it.value()) << "the manual lists " << it.key().toStdString() << " wrongly";
    const QMap<QString, QKeySequence::StandardKey> textBoxKeys{
        {QStringLiteral("Rückgängig"), QKeySequence::Undo}, {QStringLiteral("Wiederherstellen"), QKeySequence::Redo}};
    const QMap<QString, QKeySequence> tabKeys{
        {QStringLiteral("Zum nächsten Feld; in „Anmerkung/Text“ einen Tabulator schreiben"), QKeySequence(Qt::Key_Tab)},
        {QStringLiteral("Zum nächsten Feld oder Knopf"), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
        {QStringLiteral("Zum vorigen Feld oder Knopf"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)}};
    for (auto it = tabKeys.cbegin(); it != tabKeys.cend(); ++it)
        EXPECT_EQ(listed.value(it.key()), it.value()) << "the manual lists " << it.key().toStdString() << " wrongly";
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        if (tabKeys.contains(it.key()))
            continue;
        if (textBoxKeys.contains(it.key()))
            EXPECT_TRUE(QKeySequence::keyBindings(textBoxKeys[it.key()]).contains(it.value()))
                << it.key().toStdString();
        else
            EXPECT_TRUE(editorKeys.contains(it.key())) << it.key().toStdString() << " is no command of the editor";
    }
}

// Every "menu → command" the window's menu bar offers, submenus as commands of their menu.
void collectMenuPaths(const QWidget* window, QSet<QString>& paths)
{
    const auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (const QAction* top : bar->actions()) {
        if (!top->menu())
            continue;
        const QString title = top->text().remove(u'&').simplified();
        QList<const QMenu*> menus{top->menu()};
        while (!menus.isEmpty()) {
            for (const QAction* item : menus.takeFirst()->actions()) {
                paths.insert(title + QStringLiteral(" → ") + item->text().remove(u'&').simplified());
                if (item->menu())
                    menus.append(item->menu());
            }
        }
    }
}

// The menu paths the manual names ("Datei → Neuer Eintrag") are there, in the main window or the
// entry editor; a third part names a page of the window the command opens.
TEST_F(MainWindowHelp, TheManualsMenuPathsExist)
{
    start();
    QSet<QString> paths;
    collectMenuPaths(window.get(), paths);
    whenModal([&](QDialog* editor) {
        collectMenuPaths(editor, paths);
        editor->reject();
    });
    trigger(MainCommand::NewEntry);
    ASSERT_GT(paths.size(), 60);
    const QRegularExpression named(QStringLiteral("<span class=\"menu\">([^<]*→[^<]*)</span>"));
    int checked = 0;
    for (const QRegularExpressionMatch& match : named.globalMatch(manualText())) {
        const QStringList parts = match.captured(1).simplified().split(QStringLiteral(" → "));
        for (const QString& command : parts.at(1).split(QStringLiteral(" / "))) {
            EXPECT_TRUE(paths.contains(parts.at(0) + QStringLiteral(" → ") + command))
                << match.captured(1).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}

// Each window of the program appears in the manual under the caption the user sees.
TEST(ProgramManual, DescribesEveryWindow)
{
    const QDir sources(QStringLiteral(NH_SOURCE_DIR "/src/resources"));
    // The page's own line breaks are blanks to the reader.
    const QString manual = manualText().simplified();
    ASSERT_FALSE(manual.isEmpty());
    // Windows without a caption of their own, and the information box that shows the version.
    const QStringList untitled{QStringLiteral("FormEditLink.ui"), QStringLiteral("FormPopup.ui"),
                               QStringLiteral("Info.ui"), QStringLiteral("FormStarthinweis.ui")};
    // Windows that take their caption as they open: the user sees those, never the template's.
    const QMap<QString, QStringList> shownCaptions{
        {QStringLiteral("FormNeueingabe.ui"),
         {QStringLiteral("Neuer Eintrag"), QStringLiteral("Neuer Eintrag (einfügen)"),
          QStringLiteral("Eintrag ändern")}},
        {QStringLiteral("FormCSVImport.ui"),
         {QStringLiteral("CSV-Daten einlesen"), QStringLiteral("CSV-Daten importieren")}},
    };
    const QRegularExpression caption(QStringLiteral("<property name=\"windowTitle\">\\s*<string>([^<]*)</string>"));
    int windows = 0;
    for (QDirIterator it(sources.path(), {QStringLiteral("*.ui")}); it.hasNext();) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (untitled.contains(name))
            continue;
        const QString title = caption.match(QString::fromUtf8(readFileBytes(path))).captured(1);
        ++windows;
        if (!shownCaptions.contains(name)) {
            EXPECT_TRUE(manual.contains(title)) << name.toStdString() << ": " << title.toStdString();
            continue;
        }
        const QStringList& shown = shownCaptions[name];
        for (const QString& seen : shown)
            EXPECT_TRUE(manual.contains(u'„' + seen + u'“')) << name.toStdString() << ": " << seen.toStdString();
        if (!shown.contains(title)) {
            EXPECT_FALSE(manual.contains(u'„' + title + u'“'))
                << name.toStdString() << " never shows " << title.toStdString();
        }
    }
    EXPECT_GT(windows, 30);
}

}  // namespace
