#include "services/WriteTarget.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OverwriteQuestion.h"

#include <QFileInfo>

std::optional<QString> WriteTarget::Ask(QWidget* owner, const Request& request, const Dialog& dialog)
{
    const CardIndexFiles files(request.dataFile);
    for (;;) {
        std::optional<QString> path = dialog();
        if (!path || path->isEmpty())
            return path;
        if (const QString refusal = files.RefusalFor(*path, request.writer); !refusal.isEmpty()) {
            MessageBox::warning(owner, request.title,
                                refusal + QStringLiteral("\r\n\r\nBitte wählen Sie einen anderen Dateinamen."));
            continue;
        }
        if (!request.asksOverwrite || !QFileInfo::exists(*path))
            return path;
        const QString text = request.overwriteText ? request.overwriteText(*path) : QString();
        if (OverwriteQuestion::Allows(owner, request.overwriteTitle, text.isEmpty() ? OverwriteText(*path) : text))
            return path;
    }
}

QString WriteTarget::OverwriteText(const QString& path)
{
    if (!CardIndexFiles::HoldsCardIndex(path))
        return OverwriteQuestion::Text();
    return QStringLiteral("Die Datei \"%1\" existiert bereits und ist ein Notizenhorst. Wird sie überschrieben, gehen "
                          "seine Einträge verloren.\r\n\r\nSoll die vorhandene Datei dennoch überschrieben werden?")
        .arg(path);
}
