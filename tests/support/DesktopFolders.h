#pragma once

#include "preferences/DesktopIntegration.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// Temporary XDG folders and a tool runner that records each call instead of running it, so no
// test touches the user's own desktop, menus or file types.
struct DesktopFolders {
    struct Call {
        QString program;
        QStringList arguments;
    };

    DesktopFolders()
    {
        for (const char* name : {"data", "config", "Schreibtisch"})
            QDir(root.path()).mkpath(QLatin1String(name));
    }

    DesktopIntegration::Folders folders() const
    {
        return {root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("config")),
                root.filePath(QStringLiteral("Schreibtisch"))};
    }

    // Tools named in `missing` are reported as not found; the others as run successfully.
    DesktopIntegration::ToolRunner recorder()
    {
        return [this](const QString& program, const QStringList& arguments) {
            calls.append({program, arguments});
            DesktopIntegration::ToolResult result;
            result.found = !missing.contains(program);
            result.ok = result.found;
            return result;
        };
    }

    DesktopIntegration integration(const QString& program = QStringLiteral("/opt/notizenhorst/bin/notizenhorst"))
    {
        DesktopIntegration desktop(folders(), recorder());
        desktop.SetProgramPath(program);
        return desktop;
    }

    QStringList programsRun() const
    {
        QStringList programs;
        for (const Call& call : calls)
            programs << call.program;
        return programs;
    }

    QTemporaryDir root;
    QList<Call> calls;
    QStringList missing;
};
