/*
 * Installs and removes the program's desktop integration under the user's XDG folders: the file
 * type (a MIME package, a hidden handler entry and the default line in mimeapps.list), the desktop
 * launcher, and the menu entry or submenu. Each public action collects the problems of its steps
 * in one Result rather than stopping at the first one, except when the desktop folder is missing
 * or the desktop launcher cannot be written. writeIfChanged and removeIfPresent report whether a
 * file actually changed, and only such a change runs the matching tool through runner_. The path
 * helpers derive every location from folders_, so a test can point the whole class at temporary
 * folders and a fake runner.
 */
#include "preferences/DesktopIntegration.h"

#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/widgets/WindowTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// The group mimeapps.list keeps each type's default handler in; both defaultHandler and
// setDefaultHandler compare trimmed lines against it exactly.
const QString kDefaultsSection = QStringLiteral("[Default Applications]");
// The desktop launcher's file name, fixed so that creating it again finds and compares the same
// file.
const QString kDesktopShortcutName = QStringLiteral("Notizenhorst.desktop");
// The menu entry's name when no submenu is asked for; a submenu instead holds
// "notizenhorst.desktop" in a folder of its own.
const QString kMenuEntryName = QStringLiteral("notizenhorst-menu.desktop");

// Returns the variable's value when it is an absolute path, else `fallback` under the home folder;
// for example, XDG_DATA_HOME unset or "share" gives "$HOME/.local/share".
QString envFolder(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The XDG base-directory rules ignore a relative path.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QDir::home().filePath(fallback);
}

// One line of Result::problems: the path with the platform's separators, then the reason.
QString fileError(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

// The desktop entries and menu files are UTF-8 with LF.
QByteArray utf8Lines(const QStringList& lines)
{
    // Joins the lines and adds a final newline, so the last line is terminated too;
    // setDefaultHandler relies on this when it drops the empty element left after the file's final
    // newline.
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// The menu file's folder name, directory file and entry ID go through this, so "&", "<", ">" and
// quotes in a user-chosen folder name cannot break the XML.
QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

}  // namespace

DesktopIntegration::Folders DesktopIntegration::UserFolders()
{
    // Data and config come from the XDG variables with their standard fallbacks; the desktop
    // folder comes from Qt and may be empty, which CreateDesktopShortcut reports.
    return {envFolder("XDG_DATA_HOME", QStringLiteral(".local/share")),
            envFolder("XDG_CONFIG_HOME", QStringLiteral(".config")),
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)};
}

DesktopIntegration::ToolRunner DesktopIntegration::ProcessRunner(const Folders& folders, int timeoutMs)
{
    // The lambda holds a copy of `folders`, so the runner stays valid after the caller's Folders
    // is gone.
    return [folders, timeoutMs](const QString& program, const QStringList& arguments) {
        ToolResult result;
        const QString path = QStandardPaths::findExecutable(program);
        // found stays false, so runTool can tell a missing program apart from a failing one.
        if (path.isEmpty())
            return result;
        result.found = true;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tools get the same XDG folders as this class, so a test with temporary folders makes
        // them update those folders and not the user's own.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The output, merged with errors, is thrown away; only the exit status counts.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(path, arguments);
        // On timeout the process is killed and given a second to end; found is true and ok false,
        // which runTool reports as the tool's failure.
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(1000);
            return result;
        }
        result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return result;
    };
}

// folders_ is declared before runner_, so it is already initialised here; the default runner must
// take folders_, because `folders` has been moved from.
DesktopIntegration::DesktopIntegration(Folders folders, ToolRunner runner)
    : folders_(std::move(folders)),
      runner_(runner ? std::move(runner) : ProcessRunner(folders_))
{}

QString DesktopIntegration::ProgramPath() const
{
    // An empty programPath_ means SetProgramPath was never called, or was called with an empty
    // path.
    return programPath_.isEmpty() ? QCoreApplication::applicationFilePath() : programPath_;
}

QString DesktopIntegration::ProgramIcon() const
{
    // The icon is looked up relative to the program's folder and to the "share" folder beside it.
    const QString programFolder = QFileInfo(ProgramPath()).absolutePath();
    const QString icon =
        AppPaths(programFolder, QString(), QDir::cleanPath(programFolder + QStringLiteral("/../share")))
            .programFile(QStringLiteral("icons/hicolor/scalable/apps/") + kIconName + QStringLiteral(".svg"));
    // An empty result gives the bare theme name, which installIcon takes as its cue to copy the
    // program's PNG into the user's icon theme.
    return icon.isEmpty() ? kIconName : icon;
}

QString DesktopIntegration::MimePackagePath() const
{
    return QDir(folders_.dataHome).filePath(QStringLiteral("mime/packages/notizenhorst.xml"));
}

QString DesktopIntegration::HandlerPath() const
{
    return QDir(folders_.dataHome).filePath(QStringLiteral("applications/") + kHandlerName);
}

QString DesktopIntegration::IconPath() const
{
    return QDir(folders_.dataHome)
        .filePath(QStringLiteral("icons/hicolor/32x32/apps/") + kIconName + QStringLiteral(".png"));
}

QString DesktopIntegration::MimeAppsPath() const
{
    return QDir(folders_.configHome).filePath(QStringLiteral("mimeapps.list"));
}

QString DesktopIntegration::DesktopShortcutPath() const
{
    return QDir(folders_.desktop).filePath(kDesktopShortcutName);
}

QString DesktopIntegration::MenuShortcutPath(const QString& folderName) const
{
    const QDir applications(QDir(folders_.dataHome).filePath(QStringLiteral("applications")));
    // An empty name gives applications/notizenhorst-menu.desktop; "Tools" gives
    // applications/Tools/notizenhorst.desktop, whose desktop-file ID is
    // "Tools-notizenhorst.desktop", the name the merged menu file includes.
    return folderName.isEmpty() ? applications.filePath(kMenuEntryName)
                                : applications.filePath(folderName + QStringLiteral("/notizenhorst.desktop"));
}

QString DesktopIntegration::MergedMenuPath(const QString& folderName) const
{
    return QDir(folders_.configHome)
        .filePath(QStringLiteral("menus/applications-merged/notizenhorst-") + folderName + QStringLiteral(".menu"));
}

QString DesktopIntegration::DirectoryEntryPath(const QString& folderName) const
{
    return QDir(folders_.dataHome)
        .filePath(QStringLiteral("desktop-directories/notizenhorst-") + folderName + QStringLiteral(".directory"));
}

bool DesktopIntegration::IsValidMenuFolderName(const QString& name)
{
    // An empty name passes; CreateMenuShortcut reads it as "no submenu".
    if (name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Inside double quotes the Desktop Entry format reserves ", `, $ and \; "%" starts a field code.
QString DesktopIntegration::QuoteExecArgument(const QString& argument)
{
    // Example: a$b%c becomes "a\$b%%c"; EscapeValue then doubles the backslash when the Exec line
    // is written.
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

QString DesktopIntegration::EscapeValue(const QString& value)
{
    QString escaped;
    for (QChar c : value) {
        // Only the backslash and the three control characters are escaped; a space is written as
        // it stands.
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Reads back what EscapeValue and the entry builders write.
QString DesktopIntegration::EntryValue(const QByteArray& bytes, const QString& key)
{
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
        // Every group header switches the scan, so a key in a later group such as a desktop action
        // is ignored; lines before any header belong to no group.
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // The first matching line wins; a key with a locale suffix such as "Name[de]" does not
        // match "Name".
        if (!inEntry || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        const QString raw = line.mid(equals + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A backslash at the very end stays as it is; any other escape gives its character:
            // "a\\b\sc" reads as "a\b c", and an unknown escape such as "\;" gives ";".
            if (raw[i] != u'\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar next = raw[++i];
            value += next == u's'   ? QChar(u' ')
                     : next == u'n' ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                                    : next;
        }
        return value;
    }
    return {};
}

// Splits an unescaped Exec value, the inverse of QuoteExecArgument: "\"/opt/my app/x\" %f" gives
// "/opt/my app/x" and "%f".
QStringList DesktopIntegration::SplitExecValue(const QString& value)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character literally and "%%" gives one "%";
            // outside quotes a "%" is kept as it stands, so field codes survive.
            if (c == u'\\' && i + 1 < value.size())
                current += value[++i];
            else if (c == u'"')
                quoted = false;
            else if (c == u'%' && i + 1 < value.size() && value[i + 1] == u'%')
                current += value[++i];
            else
                current += c;
        } else if (c == u' ') {
            // Arguments are separated only by spaces; a run of spaces adds nothing, since
            // inArgument is false again after the first.
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            // A quote marks the argument as begun, so an empty pair of quotes still yields an
            // empty argument.
            inArgument = true;
            if (c == u'"')
                quoted = true;
            else
                current += c;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

QByteArray DesktopIntegration::MimePackage()
{
    (void)WindowTemplate::programIcon();  // makes sure the program's resources are registered
    // The package is the program's own resource file; if it cannot be opened, the result is empty.
    QFile package(QStringLiteral(":/desktop/notizenhorst.xml"));
    return package.open(QIODevice::ReadOnly) ? package.readAll() : QByteArray();
}

QByteArray DesktopIntegration::HandlerEntry() const
{
    // "%f" passes one opened file to the program; NoDisplay keeps this handler out of the menus,
    // since it exists only to open files.
    return utf8Lines({QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
                      QStringLiteral("Name=Notizenhorst"), QStringLiteral("Comment=Notizenhorst-Datei öffnen"),
                      QStringLiteral("Exec=") + EscapeValue(QuoteExecArgument(ProgramPath())) + QStringLiteral(" %f"),
                      QStringLiteral("Icon=") + EscapeValue(ProgramIcon()), QStringLiteral("Terminal=false"),
                      QStringLiteral("MimeType=%1;").arg(kMimeType), QStringLiteral("NoDisplay=true")});
}

// Path makes the program start in its own folder; only the menu entry needs Categories, which
// sorts it among office programs.
QByteArray DesktopIntegration::LauncherEntry(bool inMenu) const
{
    QStringList lines{QStringLiteral("[Desktop Entry]"),
                      QStringLiteral("Type=Application"),
                      QStringLiteral("Name=Notizenhorst"),
                      QStringLiteral("Comment=Karteikasten für Notizen"),
                      QStringLiteral("Exec=") + EscapeValue(QuoteExecArgument(ProgramPath())),
                      QStringLiteral("Path=") + EscapeValue(QFileInfo(ProgramPath()).absolutePath()),
                      QStringLiteral("Icon=") + EscapeValue(ProgramIcon()),
                      QStringLiteral("Terminal=false")};
    if (inMenu)
        lines << QStringLiteral("Categories=Office;");
    return utf8Lines(lines);
}

bool DesktopIntegration::writeIfChanged(const QString& path, const QByteArray& bytes, Result& result) const
{
    QByteArray current;
    // A file that is missing or unreadable counts as different, so it is written.
    if (AtomicFile::read(path, current) && current == bytes)
        return false;
    QString error;
    // The folder is made first because a fresh XDG folder may lack mime/packages, applications or
    // menus/applications-merged.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        result.problems << fileError(path, QStringLiteral("Der Ordner konnte nicht angelegt werden."));
        return false;
    }
    if (!AtomicFile::write(path, bytes, &error)) {
        result.problems << fileError(path, error);
        return false;
    }
    // Returns true only when the bytes on disk changed; callers use it to decide whether a tool
    // must run.
    return true;
}

bool DesktopIntegration::removeIfPresent(const QString& path, Result& result) const
{
    // A file that is already gone is neither a change nor a problem, so removing twice is quiet.
    if (!QFile::exists(path))
        return false;
    if (QString error; !AtomicFile::remove(path, &error)) {
        result.problems << fileError(path, error);
        return false;
    }
    return true;
}

bool DesktopIntegration::installIcon(Result& result) const
{
    // When the entries name a full path to the scalable icon, no copy is needed.
    if (ProgramIcon() != kIconName)
        return false;                     // the entries name the program's own icon file
    (void)WindowTemplate::programIcon();  // makes sure the program's resources are registered
    QFile icon(QStringLiteral(":/icons/program.png"));
    if (!icon.open(QIODevice::ReadOnly)) {
        result.problems << fileError(IconPath(), QStringLiteral("Das Programmsymbol fehlt."));
        return false;
    }
    // The PNG goes under 32x32 in the user's hicolor theme, where the bare icon name is looked up.
    return writeIfChanged(IconPath(), icon.readAll(), result);
}

QString DesktopIntegration::defaultHandler() const
{
    QByteArray bytes;
    // Without a mimeapps.list there is no default, so the result is empty.
    if (!AtomicFile::read(MimeAppsPath(), bytes))
        return {};
    bool inDefaults = false;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            // Every header is checked, so a second "[Default Applications]" group further down
            // counts too.
            inDefaults = trimmed == kDefaultsSection;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        // Only the first handler counts:
        // "application/x-notizenhorst=notizenhorst-dateien.desktop;other.desktop;" gives
        // "notizenhorst-dateien.desktop".
        if (inDefaults && equals > 0 && trimmed.left(equals).trimmed() == kMimeType)
            return trimmed.mid(equals + 1).trimmed().split(u';', Qt::SkipEmptyParts).value(0);
    }
    return {};
}

bool DesktopIntegration::setDefaultHandler(bool ours, Result& result) const
{
    QByteArray bytes;
    QStringList lines;
    if (AtomicFile::read(MimeAppsPath(), bytes))
        lines = QString::fromUtf8(bytes).split(u'\n');
    // The final newline leaves an empty last element; dropping it keeps utf8Lines from adding a
    // blank line on every rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString wanted = kMimeType + u'=' + kHandlerName + u';';
    qsizetype section = -1;
    qsizetype found = -1;
    // Finds the first defaults group and this type's line in it; the search stops at the next
    // other group, so a line of the same type under "[Added Associations]" is never taken.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.startsWith(u'[')) {
            if (section >= 0 && found < 0 && trimmed != kDefaultsSection)
                break;
            if (trimmed == kDefaultsSection && section < 0)
                section = i;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        if (section >= 0 && equals > 0 && trimmed.left(equals).trimmed() == kMimeType) {
            found = i;
            break;
        }
    }
    if (ours) {
        // A line that already names our handler first stays as it is (xdg-mime writes it without ";").
        if (found >= 0 && defaultHandler() == kHandlerName)
            return false;
        // An existing line is replaced, which makes our handler the only one named; otherwise the
        // line goes right after the header, or a new group is appended at the end.
        if (found >= 0)
            lines[found] = wanted;
        else if (section >= 0)
            lines.insert(section + 1, wanted);
        else
            lines << kDefaultsSection << wanted;
    } else {
        // Another program's default stays.
        if (found < 0 || defaultHandler() != kHandlerName)
            return false;
        // Removes only the line; the group header stays, even if it is left empty.
        lines.removeAt(found);
    }
    return writeIfChanged(MimeAppsPath(), utf8Lines(lines), result);
}

void DesktopIntegration::runTool(const QString& program, const QStringList& arguments, bool needed,
                                 Result& result) const
{
    // runner_ is the ProcessRunner unless the constructor was given another runner.
    const ToolResult ran = runner_(program, arguments);
    if (!ran.found) {
        if (needed)
            result.problems << QStringLiteral("Das Programm \"%1\" wurde nicht gefunden.").arg(program);
        return;
    }
    // A tool that exists but fails or times out is reported even when it is optional.
    if (!ran.ok)
        result.problems << QStringLiteral("Das Programm \"%1\" meldete einen Fehler.").arg(program);
}

bool DesktopIntegration::IsFileTypeRegistered() const
{
    QByteArray bytes;
    if (!AtomicFile::read(MimePackagePath(), bytes))
        return false;
    QStringList globs;
    // Collects the patterns of the glob elements in our type's mime-type element; inOurType holds
    // until the next mime-type element starts.
    QXmlStreamReader xml(bytes);
    bool inOurType = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"mime-type")
            inOurType = xml.attributes().value(QStringLiteral("type")) == kMimeType;
        else if (xml.isStartElement() && inOurType && xml.name() == u"glob")
            globs << xml.attributes().value(QStringLiteral("pattern")).toString();
    }
    // A damaged package counts as not registered.
    if (xml.hasError())
        return false;
    // Extra globs do no harm; a missing one, or a default handler other than ours, means not
    // registered.
    for (const QString& glob : kGlobs)
        if (!globs.contains(glob))
            return false;
    return defaultHandler() == kHandlerName;
}

DesktopIntegration::Result DesktopIntegration::RegisterFileTypes(bool registering)
{
    Result result;
    const QString mimeFolder = QDir(folders_.dataHome).filePath(QStringLiteral("mime"));
    const QString applications = QFileInfo(HandlerPath()).absolutePath();
    // Files are written first and tools run afterwards, each only after its own file changed;
    // update-mime-database is the only tool whose absence is reported, because the package does
    // nothing until the MIME cache is rebuilt.
    if (registering) {
        (void)installIcon(result);  // the entries name the icon; a failure is in the result
        const bool package = writeIfChanged(MimePackagePath(), MimePackage(), result);
        const bool handler = writeIfChanged(HandlerPath(), HandlerEntry(), result);
        const bool defaults = setDefaultHandler(true, result);
        if (package)
            runTool(QStringLiteral("update-mime-database"), {mimeFolder}, true, result);
        if (handler)
            runTool(QStringLiteral("update-desktop-database"), {applications}, false, result);
        if (defaults)
            runTool(QStringLiteral("xdg-mime"), {QStringLiteral("default"), kHandlerName, kMimeType}, false, result);
    } else {
        // The default line goes first, while the package still exists; it changes only a text
        // line, so no tool follows it.
        const bool defaults = setDefaultHandler(false, result);
        const bool package = removeIfPresent(MimePackagePath(), result);
        const bool handler = removeIfPresent(HandlerPath(), result);
        Q_UNUSED(defaults);
        if (package)
            runTool(QStringLiteral("update-mime-database"), {mimeFolder}, true, result);
        if (handler)
            runTool(QStringLiteral("update-desktop-database"), {applications}, false, result);
    }
    return result;
}

DesktopIntegration::Result DesktopIntegration::CreateDesktopShortcut()
{
    Result result;
    (void)installIcon(result);  // a failure is in the result
    const QString path = DesktopShortcutPath();
    // A missing desktop folder ends the action here, so no launcher is written into an unexpected
    // place.
    if (folders_.desktop.isEmpty() || !QFileInfo(folders_.desktop).isDir()) {
        result.problems << fileError(path, QStringLiteral("Der Desktop-Ordner existiert nicht."));
        return result;
    }
    Result launcher;
    // The write's problems are collected in a separate Result, so a failed write ends the action
    // before the permission change and gio.
    const bool wrote = writeIfChanged(path, LauncherEntry(false), launcher);
    if (!launcher.ok()) {
        result.problems << launcher.problems;
        return result;
    }
    // The desktop starts only launchers that are executable (and, some, marked trusted).
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The mode is 0755; it is set only when it differs, so running again with a correct file
    // changes nothing.
    if (QFile(path).permissions() != executable && !QFile::setPermissions(path, executable))
        result.problems << fileError(path, QStringLiteral("Die Datei konnte nicht ausführbar gemacht werden."));
    // Only some desktops keep a trusted mark (others have no metadata store and say so); the
    // launcher works without it, so its outcome is no failure.
    if (wrote)
        (void)runner_(QStringLiteral("gio"),
                      {QStringLiteral("set"), path, QStringLiteral("metadata::trusted"), QStringLiteral("true")});
    return result;
}

DesktopIntegration::Result DesktopIntegration::CreateMenuShortcut(const QString& folderName)
{
    Result result;
    (void)installIcon(result);  // a failure is in the result
    const QString entry = MenuShortcutPath(folderName);
    // The entry is written with or without a submenu; its ID must match the Filename element of
    // the menu file.
    bool changed = writeIfChanged(entry, LauncherEntry(true), result);
    if (!folderName.isEmpty()) {
        const QString id = folderName + QStringLiteral("-notizenhorst.desktop");
        const QString directory = QStringLiteral("notizenhorst-") + folderName + QStringLiteral(".directory");
        // The merged menu adds a submenu under the main Applications menu that holds our entry,
        // and names the directory file that gives its title and icon.
        const QByteArray menu = utf8Lines(
            {QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\""),
             QStringLiteral(" \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">"),
             QStringLiteral("<Menu>"), QStringLiteral("  <Name>Applications</Name>"), QStringLiteral("  <Menu>"),
             QStringLiteral("    <Name>%1</Name>").arg(xmlEscaped(folderName)),
             QStringLiteral("    <Directory>%1</Directory>").arg(xmlEscaped(directory)),
             QStringLiteral("    <Include>"), QStringLiteral("      <Filename>%1</Filename>").arg(xmlEscaped(id)),
             QStringLiteral("    </Include>"), QStringLiteral("  </Menu>"), QStringLiteral("</Menu>")});
        const QByteArray directoryEntry = utf8Lines(
            {QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Directory"),
             QStringLiteral("Name=") + EscapeValue(folderName), QStringLiteral("Icon=") + EscapeValue(ProgramIcon())});
        // Each write comes before "|| changed", so it runs even when an earlier file already
        // changed.
        changed = writeIfChanged(MergedMenuPath(folderName), menu, result) || changed;
        changed = writeIfChanged(DirectoryEntryPath(folderName), directoryEntry, result) || changed;
    }
    // One database update covers all three files, and it runs only after something changed.
    if (changed)
        runTool(QStringLiteral("update-desktop-database"),
                {QDir(folders_.dataHome).filePath(QStringLiteral("applications"))}, false, result);
    return result;
}
