#include "controls/AttachmentOpener.h"

#include "platform/UrlOpener.h"
#include "platform/widgets/MessageBox.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

// Files the desktop runs, or hands to a program that runs or installs them, whatever their
// permissions: launchers, Windows programs and installers (through Wine), Java archives, shell
// scripts and application images.
constexpr std::array<QLatin1StringView, 9> kProgramSuffixes = {
    QLatin1StringView("desktop"), QLatin1StringView("exe"), QLatin1StringView("msi"),
    QLatin1StringView("bat"),     QLatin1StringView("cmd"), QLatin1StringView("com"),
    QLatin1StringView("jar"),     QLatin1StringView("sh"),  QLatin1StringView("appimage"),
};

// The same told by the content, for a file whose name says nothing.
constexpr std::array<QLatin1StringView, 5> kProgramTypes = {
    QLatin1StringView("application/x-executable"),  QLatin1StringView("application/x-ms-dos-executable"),
    QLatin1StringView("application/x-msi"),         QLatin1StringView("application/x-java-archive"),
    QLatin1StringView("application/x-shellscript"),
};

bool mayStartAProgram(const QFileInfo& file)
{
    if (!file.isFile())
        return false;
    if (file.isExecutable())
        return true;
    const QString suffix = file.suffix().toLower();
    if (std::find(kProgramSuffixes.begin(), kProgramSuffixes.end(), suffix) != kProgramSuffixes.end())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    return std::any_of(kProgramTypes.begin(), kProgramTypes.end(),
                       [&type](QLatin1StringView name) { return type.inherits(name); });
}

}  // namespace

AttachmentOpener::Result AttachmentOpener::OpenFile(QWidget* parent, const QString& path)
{
    if (mayStartAProgram(QFileInfo(path))
        && MessageBox::yesNo(parent, QStringLiteral("Verknüpfung öffnen"),
                             QStringLiteral("Die Datei (%1) ist ein Programm oder startet eines. Soll sie wirklich "
                                            "geöffnet werden?")
                                 .arg(path),
                             MessageBox::Answer::No)
               != MessageBox::Answer::Yes)
        return Result::Declined;
    return UrlOpener::Open(QUrl::fromLocalFile(path)) ? Result::Opened : Result::Failed;
}
