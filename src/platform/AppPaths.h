#pragma once

#include <QString>
#include <QStringList>

// Where the program's files live. Per-user files (settings, hot keys, word lists, shorthand) are
// kept beside the executable in a portable install (that folder is writable and already holds
// notizenhorst.ini), else in $XDG_CONFIG_HOME/notizenhorst (default ~/.config/notizenhorst),
// created private to the user. Read-only program files (help file, plugins/) are looked up
// beside the executable, then in the install's share folder.
class AppPaths
{
public:
    // The locations of this run, from the executable's folder and the environment.
    AppPaths();
    // Explicit locations, for tests; an empty configHome means $HOME/.config.
    AppPaths(QString programFolder, QString configHome, QString shareFolder);

    const QString& programFolder() const { return programFolder_; }
    const QString& shareFolder() const { return shareFolder_; }
    bool isPortable() const;

    // The per-user folder; a private folder is created when missing. Empty (with a reason in
    // `error`) when it cannot be created.
    [[nodiscard]] QString userFolder(QString* error = nullptr) const;
    // A per-user file's full path (the file need not exist); empty when the folder is missing
    // and cannot be created.
    [[nodiscard]] QString userFile(const QString& name) const;
    // A read-only program file such as "plugins/pdftotext": beside the executable, then in the
    // share folder; empty when neither holds it.
    [[nodiscard]] QString programFile(const QString& relativePath) const;
    // Every place programFile looks for `relativePath`, in its order.
    [[nodiscard]] QStringList programFilePlaces(const QString& relativePath) const;

    static inline const QString kSettingsFileName = QStringLiteral("notizenhorst.ini");

private:
    QString configFolder() const;

    QString programFolder_;
    QString configHome_;
    QString shareFolder_;
};
