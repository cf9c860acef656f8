/*
 * Tests the per-user desktop integration: the quoting of Exec lines, registering and removing the
 * file type, and the desktop launcher and menu entries, all written into a throwaway set of XDG
 * folders. Most tests take their DesktopIntegration from the DesktopFolders fixture. Its calls,
 * missing and root members record the tools run, make tools count as absent and hold the tree the
 * files land in. Registering writes a mime package, a handler entry and a default in
 * mimeapps.list, then runs update-mime-database, update-desktop-database and xdg-mime in that
 * order. When everything is already in place it writes nothing and runs no tool. The last tests
 * run the real desktop tools and compare the results with the manual page and the files installed
 * to the system.
 */
#include "preferences/DesktopIntegration.h"

#include "support/DesktopFolders.h"
#include "support/FileBytes.h"
#include "support/FinishesInChild.h"
#include "support/WhatIsAtAName.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh DesktopFolders, plus helpers that name files under its config home and
// data home.
class DesktopIntegrationTest : public ::testing::Test
{
protected:
    QString configFile(const QString& name) const { return QDir(folders.folders().configHome).filePath(name); }
    QString dataFile(const QString& name) const { return QDir(folders.folders().dataHome).filePath(name); }

    DesktopFolders folders;
};

TEST(DesktopEntryQuoting, ExecArgumentsRoundTrip)
{
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"plain", "/usr/bin/notizenhorst"},
        {"a blank and a double quote", "/home/anna/Meine Programme/\"neu\"/notizenhorst"},
        {"dollar, backtick, backslash and percent", "/opt/a$b/`c`/d\\e/100%/notizenhorst"},
        {"umlauts", "/home/jörg/Übersicht/notizenhorst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Quoting an argument and escaping it as a key's value are two layers; reading the value
        // back with EntryValue and SplitExecValue must undo both and give the path and %f.
        const QString line = DesktopIntegration::EscapeValue(DesktopIntegration::QuoteExecArgument(c.path)) + " %f";
        const QByteArray file = "[Desktop Entry]\nExec=" + line.toUtf8() + "\n";
        const QStringList arguments =
            DesktopIntegration::SplitExecValue(DesktopIntegration::EntryValue(file, QStringLiteral("Exec")));
        EXPECT_EQ(arguments, (QStringList{c.path, "%f"}));
        // The escaped line must stay on one line, or the entry would end inside the Exec value.
        EXPECT_FALSE(line.contains('\n'));
    }
    // A blank forces double quotes, each inner quote gets a backslash, and % is doubled, so 50% is
    // written as 50%%.
    EXPECT_EQ(DesktopIntegration::QuoteExecArgument("/a b/\"x\"/50%"), "\"/a b/\\\"x\\\"/50%%\"");
    // Quoting doubles the backslash to two, and escaping the value doubles each of those again, so
    // one backslash is written as four.
    EXPECT_EQ(DesktopIntegration::EscapeValue(DesktopIntegration::QuoteExecArgument("/a\\b")), "\"/a\\\\\\\\b\"");
}

TEST(DesktopEntryQuoting, MenuFolderNamesThatCannotBeFoldersAreRefused)
{
    // An ampersand, blanks and umlauts are accepted; path separators, the names . and .., and
    // control characters such as tab and newline are refused.
    for (const char* good : {"Wipfelhaus", "Meine Programme", "Büro & Notizen"})
        EXPECT_TRUE(DesktopIntegration::IsValidMenuFolderName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"a/b", "a\\b", ".", "..", "tab\there", "new\nline"})
        EXPECT_FALSE(DesktopIntegration::IsValidMenuFolderName(QString::fromUtf8(bad))) << bad;
}

TEST_F(DesktopIntegrationTest, RegisteringWritesTheTypeTheHandlerAndTheDefault)
{
    // The program path contains a blank, which the handler's Exec must keep inside one argument.
    DesktopIntegration desktop = folders.integration("/opt/Mein Horst/notizenhorst");
    EXPECT_FALSE(desktop.IsFileTypeRegistered());
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    EXPECT_TRUE(desktop.IsFileTypeRegistered());

    const QByteArray package = readFileBytes(dataFile("mime/packages/notizenhorst.xml"));
    // All three extensions go into the one package.
    for (const char* glob : {"*.nhn", "*.nhb", "*.nhx"})
        EXPECT_TRUE(package.contains(QByteArray("<glob pattern=\"") + glob + "\"/>")) << glob;
    EXPECT_TRUE(package.contains("<comment>Notizenhorst-Datei</comment>"));
    const QByteArray handler = readFileBytes(dataFile("applications/notizenhorst-dateien.desktop"));
    EXPECT_EQ(DesktopIntegration::SplitExecValue(DesktopIntegration::EntryValue(handler, "Exec")),
              (QStringList{"/opt/Mein Horst/notizenhorst", "%f"}));
    EXPECT_EQ(DesktopIntegration::EntryValue(handler, "MimeType"), "application/x-notizenhorst;");
    EXPECT_EQ(DesktopIntegration::EntryValue(handler, "NoDisplay"), "true");
    // A program without icon files beside it names the icon, put into the user's theme.
    EXPECT_EQ(DesktopIntegration::EntryValue(handler, "Icon"), "notizenhorst");
    EXPECT_TRUE(QFile::exists(dataFile("icons/hicolor/32x32/apps/notizenhorst.png")));
    EXPECT_TRUE(readFileBytes(configFile("mimeapps.list"))
                    .contains("[Default Applications]\napplication/x-notizenhorst=notizenhorst-dateien.desktop;\n"));
    // Each tool runs once in this order: the mime database over the data home's mime folder first,
    // then the desktop database, then xdg-mime setting the default.
    EXPECT_EQ(folders.programsRun(), (QStringList{"update-mime-database", "update-desktop-database", "xdg-mime"}));
    EXPECT_EQ(folders.calls[0].arguments, QStringList{dataFile("mime")});
    EXPECT_EQ(folders.calls[2].arguments,
              (QStringList{"default", "notizenhorst-dateien.desktop", "application/x-notizenhorst"}));
}

TEST_F(DesktopIntegrationTest, RegisteringTwiceWritesTheSameBytesAndRunsNoTool)
{
    DesktopIntegration desktop = folders.integration();
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    // These three files are compared byte for byte after the second registration.
    const QStringList files{dataFile("mime/packages/notizenhorst.xml"),
                            dataFile("applications/notizenhorst-dateien.desktop"), configFile("mimeapps.list")};
    QList<QByteArray> first;
    for (const QString& file : files)
        first << readFileBytes(file);
    // Clearing the record means any tool run by the second registration would show up in it.
    folders.calls.clear();
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(readFileBytes(files[i]), first[i]) << files[i].toStdString();
    EXPECT_TRUE(folders.calls.isEmpty());

    // xdg-mime writes the default without the closing ";": it is ours all the same.
    const QByteArray byTheTool = "[Default Applications]\napplication/x-notizenhorst=notizenhorst-dateien.desktop\n";
    // The tool's own form of the default must neither count as unregistered nor cause a rewrite.
    writeFileBytes(configFile("mimeapps.list"), byTheTool);
    ASSERT_TRUE(desktop.IsFileTypeRegistered());
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    EXPECT_EQ(readFileBytes(configFile("mimeapps.list")), byTheTool);
    EXPECT_TRUE(folders.calls.isEmpty());
}

TEST_F(DesktopIntegrationTest, RemovalLeavesOtherTypesAndHandlersAlone)
{
    DesktopIntegration desktop = folders.integration();
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    // A foreign package claiming the same *.nhn glob must survive removal untouched.
    const QByteArray foreignPackage = "<mime-info><mime-type type=\"text/x-fremd\"><glob pattern=\"*.nhn\"/>"
                                      "</mime-type></mime-info>\n";
    writeFileBytes(dataFile("mime/packages/fremd.xml"), foreignPackage);
    // Passing false removes the registration instead of writing it.
    ASSERT_TRUE(desktop.RegisterFileTypes(false).ok());
    EXPECT_FALSE(desktop.IsFileTypeRegistered());
    EXPECT_FALSE(QFile::exists(dataFile("mime/packages/notizenhorst.xml")));
    EXPECT_FALSE(QFile::exists(dataFile("applications/notizenhorst-dateien.desktop")));
    EXPECT_EQ(readFileBytes(dataFile("mime/packages/fremd.xml")), foreignPackage);
    // Removal also takes our default out of mimeapps.list.
    EXPECT_FALSE(readFileBytes(configFile("mimeapps.list")).contains("notizenhorst"));

    // A default that names another program stays.
    const QByteArray foreignDefault = "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                                      "application/x-notizenhorst=anderes.desktop;\ntext/plain=editor.desktop;\n";
    writeFileBytes(configFile("mimeapps.list"), foreignDefault);
    folders.calls.clear();
    ASSERT_TRUE(desktop.RegisterFileTypes(false).ok());
    EXPECT_EQ(readFileBytes(configFile("mimeapps.list")), foreignDefault);
    EXPECT_TRUE(folders.calls.isEmpty()) << "nothing changed, no tool runs";

    // Registering then replaces only that line.
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    // The other section, the blank line and the foreign text/plain line keep their places; only
    // the notizenhorst default now names our handler.
    EXPECT_EQ(readFileBytes(configFile("mimeapps.list")),
              "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
              "application/x-notizenhorst=notizenhorst-dateien.desktop;\ntext/plain=editor.desktop;\n");
}

TEST_F(DesktopIntegrationTest, WhatFailsIsReportedByFileAndTool)
{
    // All three tools count as absent, yet only one problem comes back, naming
    // update-mime-database, the first tool in the order.
    folders.missing = {"update-mime-database", "update-desktop-database", "xdg-mime"};
    DesktopIntegration desktop = folders.integration();
    DesktopIntegration::Result result = desktop.RegisterFileTypes(true);
    ASSERT_EQ(result.problems.size(), 1) << result.problems.join('\n').toStdString();
    EXPECT_EQ(result.problems[0], "Das Programm \"update-mime-database\" wurde nicht gefunden.");

    // Something in the way of our package file (a folder of the same name) cannot be removed.
    ASSERT_TRUE(QFile::remove(desktop.MimePackagePath()));
    ASSERT_TRUE(QDir().mkpath(desktop.MimePackagePath() + "/fremd"));
    folders.missing.clear();
    result = desktop.RegisterFileTypes(false);
    ASSERT_FALSE(result.ok());
    // Each problem starts with the path it concerns, a colon and a blank.
    EXPECT_TRUE(result.problems[0].startsWith(desktop.MimePackagePath() + ": "))
        << result.problems.join('\n').toStdString();
}

// A pipe at the name of a file that registering reads first (to keep what is there, or to write
// only what changed) is never opened in a way that waits: registering reports it by name and goes
// on, and the pipe stays. The registering runs in a child that an alarm ends.
TEST_F(DesktopIntegrationTest, APipeAtTheNameOfAFileItReadsIsReportedAndNeverWaitedFor)
{
    // Each row reaches its file through a pointer to the member function that gives that file's
    // path.
    const struct {
        const char* what;
        QString (DesktopIntegration::*path)() const;
        bool registered;  // the check reads the defaults and the file type only
    } rows[] = {
        {"the defaults", &DesktopIntegration::MimeAppsPath, false},
        {"the file type", &DesktopIntegration::MimePackagePath, false},
        {"the handler", &DesktopIntegration::HandlerPath, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DesktopIntegration desktop = folders.integration();
        // Calls the row's path getter on this integration.
        const QString pipe = (desktop.*row.path)();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pipe).absolutePath()));
        QFile::remove(pipe);  // written by the row before
        // A named pipe at that name; opening it for reading would block until some writer opened
        // it too.
        fixtures::makePipe(pipe);
        fixtures::expectFinishesInChild([&] {
            const DesktopIntegration::Result result = desktop.RegisterFileTypes(true);
            // The problem names the pipe twice: once as the path prefix and once inside the
            // message saying it is not a regular file.
            EXPECT_TRUE(result.problems.contains(pipe + ": " + fixtures::kNoRegularFileWords.arg(pipe)))
                << result.problems.join('\n').toStdString();
            EXPECT_EQ(desktop.IsFileTypeRegistered(), row.registered);
        });
        struct stat named {};
        // lstat looks at the name itself rather than following it, so this confirms the pipe is
        // still there and was not replaced by a file.
        ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &named), 0);
        EXPECT_TRUE(S_ISFIFO(named.st_mode));
        // Removing the pipe keeps it out of the next row's registration.
        ASSERT_TRUE(QFile::remove(pipe));
    }
}

TEST_F(DesktopIntegrationTest, TheDesktopLauncherIsExecutableAndReplaced)
{
    // A program path with double quotes in one of its folder names.
    DesktopIntegration desktop = folders.integration("/home/anna/Meine \"Programme\"/notizenhorst");
    const QString path = desktop.DesktopShortcutPath();
    // Something already at the launcher's path must be replaced.
    writeFileBytes(path, "alt\n");
    ASSERT_TRUE(desktop.CreateDesktopShortcut().ok());
    const QByteArray entry = readFileBytes(path);
    EXPECT_EQ(DesktopIntegration::SplitExecValue(DesktopIntegration::EntryValue(entry, "Exec")),
              QStringList{"/home/anna/Meine \"Programme\"/notizenhorst"});
    // Path is the program's folder, written as it is, quotes included.
    EXPECT_EQ(DesktopIntegration::EntryValue(entry, "Path"), "/home/anna/Meine \"Programme\"");
    EXPECT_TRUE(QFile(path).permissions().testFlag(QFile::ExeOwner));
    // Creating the launcher runs exactly one tool, gio, which marks the file as trusted.
    ASSERT_EQ(folders.calls.size(), 1);
    EXPECT_EQ(folders.calls[0].program, "gio");
    EXPECT_EQ(folders.calls[0].arguments, (QStringList{"set", path, "metadata::trusted", "true"}));
}

TEST_F(DesktopIntegrationTest, AMenuFolderBecomesASubmenu)
{
    DesktopIntegration desktop = folders.integration();
    // The folder name contains an ampersand, which the menu file must escape as XML but file names
    // and the directory entry keep as it is.
    ASSERT_TRUE(desktop.CreateMenuShortcut("Wipfel & Haus").ok());
    EXPECT_TRUE(QFile::exists(dataFile("applications/Wipfel & Haus/notizenhorst.desktop")));
    const QByteArray menu = readFileBytes(configFile("menus/applications-merged/notizenhorst-Wipfel & Haus.menu"));
    EXPECT_TRUE(menu.contains("<Name>Wipfel &amp; Haus</Name>"));
    // The entry sits in a subfolder of applications, so the menu names it by its desktop file ID:
    // the subfolder and the file name joined by a dash.
    EXPECT_TRUE(menu.contains("<Filename>Wipfel &amp; Haus-notizenhorst.desktop</Filename>"));
    EXPECT_TRUE(menu.contains("<Directory>notizenhorst-Wipfel &amp; Haus.directory</Directory>"));
    const QByteArray directory = readFileBytes(dataFile("desktop-directories/notizenhorst-Wipfel & Haus.directory"));
    // In the .directory entry the name is plain text again.
    EXPECT_EQ(DesktopIntegration::EntryValue(directory, "Name"), "Wipfel & Haus");

    // An empty folder name puts the entry straight into applications, under a name of its own.
    ASSERT_TRUE(desktop.CreateMenuShortcut(QString()).ok());
    EXPECT_TRUE(QFile::exists(dataFile("applications/notizenhorst-menu.desktop")));
}

// The entries start the program that wrote them and show its own icon file: the installed
// program and the icon of its installation, or the build's program and the icon beside it.
TEST_F(DesktopIntegrationTest, TheEntriesPointAtTheRunningProgramAndItsIcon)
{
    // Both paths are relative and are placed under the fixture's root.
    const struct {
        const char* name;
        QString program;
        QString icon;
    } cases[] = {
        {"installed", "prefix/bin/notizenhorst", "prefix/share/icons/hicolor/scalable/apps/notizenhorst.svg"},
        {"run from the build", "build/src/notizenhorst", "build/src/icons/hicolor/scalable/apps/notizenhorst.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = folders.root.filePath(c.program);
        const QString icon = folders.root.filePath(c.icon);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(icon).absolutePath()));
        // Creates the icon file at the place that layout uses.
        writeFileBytes(icon, "<svg/>");
        DesktopIntegration desktop = folders.integration(program);
        // For a program in prefix/bin the icon is under prefix/share/icons; for one in build/src
        // it is in the icons folder beside the program.
        EXPECT_EQ(desktop.ProgramIcon(), icon);
        ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
        ASSERT_TRUE(desktop.CreateDesktopShortcut().ok());
        ASSERT_TRUE(desktop.CreateMenuShortcut("Wipfelhaus").ok());
        for (const QString& path :
             {desktop.HandlerPath(), desktop.DesktopShortcutPath(), desktop.MenuShortcutPath("Wipfelhaus")}) {
            const QByteArray entry = readFileBytes(path);
            EXPECT_EQ(DesktopIntegration::SplitExecValue(DesktopIntegration::EntryValue(entry, "Exec")).value(0),
                      program)
                << path.toStdString();
            EXPECT_EQ(DesktopIntegration::EntryValue(entry, "Icon"), icon) << path.toStdString();
        }
        EXPECT_EQ(DesktopIntegration::EntryValue(readFileBytes(desktop.DirectoryEntryPath("Wipfelhaus")), "Icon"),
                  icon);
        // With an icon file found, registering copies nothing into the theme, unlike the program
        // without one in the first registration test.
        EXPECT_FALSE(QFile::exists(dataFile("icons/hicolor/32x32/apps/notizenhorst.png")))
            << "no copy of the icon in the user's theme";
    }
}

// The user's handler has a name of its own: under the installed entry's name it would hide the
// installed program's menu entry.
TEST_F(DesktopIntegrationTest, RegisteringLeavesTheInstalledMenuEntryVisible)
{
    DesktopIntegration desktop = folders.integration();
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    EXPECT_TRUE(QFile::exists(desktop.HandlerPath()));
    EXPECT_FALSE(QFile::exists(dataFile("applications/notizenhorst.desktop")));
}

// With the desktop's own tools installed, the files are what they expect.
TEST_F(DesktopIntegrationTest, TheDesktopToolsAcceptTheFiles)
{
    // Any missing tool skips the whole test rather than failing it.
    for (const char* tool : {"update-mime-database", "xdg-mime", "desktop-file-validate", "gio"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    // This integration comes straight from the folders rather than from folders.integration, with
    // the program path set on its own; the quotes in that path must pass desktop-file-validate.
    DesktopIntegration desktop(folders.folders());
    desktop.SetProgramPath("/opt/Mein \"Horst\"/notizenhorst");
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    ASSERT_TRUE(desktop.CreateDesktopShortcut().ok());
    ASSERT_TRUE(desktop.CreateMenuShortcut("Wipfelhaus").ok());

    const auto run = [&](const QString& program, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tools look in the test's folders: both homes point there, and the data dirs list the
        // data home first and /usr/share after it, for system types such as the text/plain checked
        // below.
        environment.insert("XDG_DATA_HOME", folders.folders().dataHome);
        environment.insert("XDG_CONFIG_HOME", folders.folders().configHome);
        environment.insert("XDG_DATA_DIRS", folders.folders().dataHome + ":/usr/share");
        // Without a desktop named, xdg-mime asks file(1), which knows no shared-mime-info
        // package; a desktop that reads them answers through gio.
        environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // Each tool gets 20 seconds; when its exit code is not 0, its output from both channels is
        // shown.
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAll().toStdString();
        // The trimmed output is the answer the xdg-mime queries below compare with.
        return QString::fromUtf8(process.readAll()).trimmed();
    };
    for (const QString& entry :
         {desktop.HandlerPath(), desktop.DesktopShortcutPath(), desktop.MenuShortcutPath("Wipfelhaus")})
        run("desktop-file-validate", {entry});
    const QString file = folders.root.filePath("a.nhb");
    // The .nhb extension is enough for this file to be matched.
    writeFileBytes(file, "Notizenhorst\n");
    EXPECT_EQ(run("xdg-mime", {"query", "filetype", file}), "application/x-notizenhorst");
    // Without an extension a data file is known by its first bytes; other text is not.
    const QString withoutExtension = folders.root.filePath("Notizen");
    // The length 26 makes the array keep its embedded zero bytes; taken from the literal alone, it
    // would stop at the first zero.
    writeFileBytes(withoutExtension, QByteArray("Version2.6\0Beschreibung\0001\0", 26));
    EXPECT_EQ(run("xdg-mime", {"query", "filetype", withoutExtension}), "application/x-notizenhorst");
    const QString textFile = folders.root.filePath("Liesmich");
    writeFileBytes(textFile, "Version 1.0 der Anleitung\n");
    // Text that merely starts with similar words stays plain text.
    EXPECT_EQ(run("xdg-mime", {"query", "filetype", textFile}), "text/plain");
    // The default must name the handler that registering wrote.
    EXPECT_EQ(run("xdg-mime", {"query", "default", "application/x-notizenhorst"}), "notizenhorst-dateien.desktop");
}

}  // namespace

namespace {

// Joins a path relative to the source tree named by the NH_SOURCE_DIR macro.
QString sourceFile(const QString& relative)
{
    return QDir(QStringLiteral(NH_SOURCE_DIR)).filePath(relative);
}

// The manual page's paragraph on registering names the files the registration writes, in the
// user's folders the XDG rules give.
TEST_F(DesktopIntegrationTest, TheManualPageNamesTheFilesRegisteringWrites)
{
    DesktopIntegration desktop = folders.integration("/usr/bin/notizenhorst");
    ASSERT_TRUE(desktop.RegisterFileTypes(true).ok());
    const QString page = QString::fromUtf8(readFileBytes(sourceFile("src/resources/man/notizenhorst.1")));
    // The paragraph starts at this sentence of the manual page and runs to the next section
    // heading.
    const qsizetype start = page.indexOf("Wird der Dateityp im Programm registriert");
    ASSERT_GE(start, 0);
    // With no later .SH, indexOf gives -1, the length turns negative and mid takes the rest of the
    // page.
    const QString paragraph = page.mid(start, page.indexOf("\n.SH", start) - start);
    // Captures ~/.local/share or ~/.config, and the path after it up to a blank, comma or newline.
    const QRegularExpression named(QStringLiteral(R"(~/(\.local/share|\.config)/([^ ,\n]+))"));
    int count = 0;
    for (const QRegularExpressionMatch& match : named.globalMatch(paragraph)) {
        // Each named path is looked up in the fixture's config home or data home, whichever the
        // page names.
        const QString file =
            match.captured(1) == ".config" ? configFile(match.captured(2)) : dataFile(match.captured(2));
        EXPECT_TRUE(QFileInfo(file).isFile()) << match.captured(0).toStdString();
        ++count;
    }
    // Exactly three paths must be found, so a paragraph naming fewer or more fails.
    EXPECT_EQ(count, 3);
}

// The files `cmake --install` puts into the system's folders describe the same type as the
// per-user registration, so either way the desktop sees one type.
TEST(InstalledDesktopFiles, DescribeTheSameType)
{
    // Three folders that do not exist and a tool runner that runs nothing: only the bytes the
    // integration generates are used here.
    DesktopIntegration desktop(DesktopIntegration::Folders{"/nicht/da", "/nicht/da", "/nicht/da"},
                               [](const QString&, const QStringList&) { return DesktopIntegration::ToolResult{}; });
    // The installed package must match the generated one byte for byte.
    EXPECT_EQ(readFileBytes(sourceFile("src/resources/desktop/notizenhorst.xml")), desktop.MimePackage());
    const QByteArray entry = readFileBytes(sourceFile("src/resources/desktop/notizenhorst.desktop"));
    EXPECT_EQ(DesktopIntegration::EntryValue(entry, "MimeType"), "application/x-notizenhorst;");
    EXPECT_EQ(DesktopIntegration::EntryValue(entry, "Icon"), DesktopIntegration::kIconName);
    // Without desktop-file-validate the test ends here and passes.
    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
        return;
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {sourceFile("src/resources/desktop/notizenhorst.desktop")});
    ASSERT_TRUE(validate.waitForFinished(20000));
    // The oldest supported system's validator finds nothing, not even a hint.
    EXPECT_EQ(validate.readAll(), QByteArray());
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(DesktopIntegration::EntryValue(entry, "X-GNOME-SingleWindow"), "true");
}

}  // namespace
