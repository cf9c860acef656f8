#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace {

UrlOpener::Opener& replacement()
{
    static UrlOpener::Opener opener;
    return opener;
}

// How long xdg-open has to give its verdict. The desktops' launchers (gio, kde-open, exo-open)
// return at once; without a desktop it waits for the viewer it started, so one still running
// has found a viewer.
constexpr int kLauncherVerdictMs = 1500;

// Whether xdg-open found a viewer for the file; nothing when there is no xdg-open.
// QDesktopServices starts xdg-open detached and reports only that it started, so a file that
// no viewer takes would count as opened.
std::optional<bool> openFileWithXdgOpen(const QString& path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return std::nullopt;
    auto* launcher = new QProcess;
    launcher->setProcessChannelMode(QProcess::ForwardedChannels);
    launcher->setStandardInputFile(QProcess::nullDevice());
    launcher->start(program, {path});
    if (!launcher->waitForStarted() || launcher->waitForFinished(kLauncherVerdictMs)) {
        const bool opened = launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 0
                            && launcher->error() == QProcess::UnknownError;
        delete launcher;
        return opened;
    }
    QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);
    return true;
}

}  // namespace

bool UrlOpener::Open(const QUrl& url)
{
    if (replacement())
        return replacement()(url);
    if (url.isLocalFile())
        if (const std::optional<bool> opened = openFileWithXdgOpen(url.toLocalFile()))
            return *opened;
    return QDesktopServices::openUrl(url);
}

UrlOpener::Opener UrlOpener::SetOpener(Opener opener)
{
    return std::exchange(replacement(), std::move(opener));
}
