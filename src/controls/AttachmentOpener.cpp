#include "controls/AttachmentOpener.h"

#include "platform/UrlOpener.h"
#include "platform/widgets/MessageBox.h"

#include <QFileInfo>
#include <QUrl>

namespace {

bool mayStartAProgram(const QFileInfo& file)
{
    return file.isFile() && (file.isExecutable() || file.suffix().toLower() == QLatin1String("desktop"));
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
