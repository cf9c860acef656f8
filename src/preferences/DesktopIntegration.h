#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The program's place on the desktop, following the freedesktop standards: the file type
// of its data files (a shared-mime-info package, a handler entry and the default in
// mimeapps.list), launchers on the desktop and in the applications menu, and the program icon
// they show. Files are written through AtomicFile and only when their bytes change; the optional
// tools (update-mime-database, update-desktop-database, xdg-mime, gio) run through a tool runner
// with argument lists, never a shell, and only after a change.
class DesktopIntegration
{
public:
    // The folders it works in: $XDG_DATA_HOME, $XDG_CONFIG_HOME and the user's desktop folder.
    struct Folders {
        QString dataHome;
        QString configHome;
        QString desktop;
    };
    // The user's own folders, from the environment as the XDG base-directory rules define them.
    [[nodiscard]] static Folders UserFolders();

    struct ToolResult {
        bool found = false;  // the program exists
        bool ok = false;     // it ran and ended with exit code 0 in time
    };
    using ToolRunner = std::function<ToolResult(const QString& program, const QStringList& arguments)>;
    // Runs the tools found on PATH with `folders` as their XDG folders, each with a time limit.
    [[nodiscard]] static ToolRunner ProcessRunner(const Folders& folders, int timeoutMs = 15000);

    // What went wrong, one line each (a file and its reason, a missing or failed tool); empty
    // after success.
    struct Result {
        QStringList problems;
        bool ok() const { return problems.isEmpty(); }
    };

    static inline const QString kMimeType = QStringLiteral("application/x-notizenhorst");
    // Not the installed entry's name ("notizenhorst.desktop"): the user's hidden handler would
    // shadow the installed program's menu entry.
    static inline const QString kHandlerName = QStringLiteral("notizenhorst-dateien.desktop");
    static inline const QString kIconName = QStringLiteral("notizenhorst");
    static inline const QStringList kGlobs{QStringLiteral("*.nhn"), QStringLiteral("*.nhb"), QStringLiteral("*.nhx")};

    // An empty runner: ProcessRunner(folders).
    explicit DesktopIntegration(Folders folders = UserFolders(), ToolRunner runner = {});

    const Folders& GetFolders() const { return folders_; }
    // The program the entries start; by default the running program file.
    void SetProgramPath(const QString& path) { programPath_ = path; }
    QString ProgramPath() const;
    // The program icon the entries name: the scalable icon beside the program (in the build)
    // or in the share folder of its installation, as a full path; else the icon name, then
    // with the program's own picture put into the user's icon theme.
    QString ProgramIcon() const;

    // File types: registered when our package file holds the three globs and the type's default
    // application is our handler.
    [[nodiscard]] bool IsFileTypeRegistered() const;
    // Registers (true) or removes (false) the file type. Removal deletes only our own files and
    // our default line.
    [[nodiscard]] Result RegisterFileTypes(bool registering);

    QString MimePackagePath() const;
    QString HandlerPath() const;
    QString IconPath() const;
    QString MimeAppsPath() const;

    // Launchers: "Notizenhorst.desktop" on the desktop (executable, marked trusted through gio);
    // in the applications menu a submenu `folderName` (menu file and directory entry) or, for an
    // empty name, an entry directly among the applications.
    QString DesktopShortcutPath() const;
    QString MenuShortcutPath(const QString& folderName) const;
    QString MergedMenuPath(const QString& folderName) const;
    QString DirectoryEntryPath(const QString& folderName) const;
    [[nodiscard]] Result CreateDesktopShortcut();
    [[nodiscard]] Result CreateMenuShortcut(const QString& folderName);
    // A menu folder name may not hold "/", "\" or a control character, nor be "." or "..".
    [[nodiscard]] static bool IsValidMenuFolderName(const QString& name);

    // One argument of an Exec line: quoted, with the characters the Desktop Entry format
    // reserves inside quotes escaped and "%" doubled (before the value's own escaping).
    [[nodiscard]] static QString QuoteExecArgument(const QString& argument);
    // A string value as a desktop entry file holds it (backslash, line breaks and tabs escaped).
    [[nodiscard]] static QString EscapeValue(const QString& value);
    // The arguments of an Exec value as written in the file, field codes kept ("%f").
    [[nodiscard]] static QStringList SplitExecValue(const QString& value);
    // The value of `key` in the "[Desktop Entry]" group of `bytes`, unescaped.
    [[nodiscard]] static QString EntryValue(const QByteArray& bytes, const QString& key);

    // The files' contents. The type's package is the one `cmake --install` puts in place.
    [[nodiscard]] static QByteArray MimePackage();
    QByteArray HandlerEntry() const;
    QByteArray LauncherEntry(bool inMenu) const;

private:
    // Writes `bytes` unless the file holds them already; true when it wrote.
    bool writeIfChanged(const QString& path, const QByteArray& bytes, Result& result) const;
    bool removeIfPresent(const QString& path, Result& result) const;
    // Puts the program's picture into the user's icon theme when the entries name the icon.
    bool installIcon(Result& result) const;
    // Sets (or, with an empty handler, removes when ours) the type's line in mimeapps.list.
    bool setDefaultHandler(bool ours, Result& result) const;
    QString defaultHandler() const;
    // Runs an optional tool; a missing one is a problem only when `needed`.
    void runTool(const QString& program, const QStringList& arguments, bool needed, Result& result) const;

    Folders folders_;
    ToolRunner runner_;
    QString programPath_;
};
