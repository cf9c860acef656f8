/*
 * Shows the dialog again and again until its choice may be written or the user stops. A path the
 * writer may not take brings a warning box and the dialog once more. An existing file is taken
 * only when the overwrite question allows it, and a "no" also brings the dialog back. Cancel and a
 * choice that names no file end the loop at once.
 */
#include "services/WriteTarget.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OverwriteQuestion.h"

#include <QFileInfo>

std::optional<QString> WriteTarget::Ask(QWidget* owner, const Request& request, const Dialog& dialog)
{
    for (;;) {
        std::optional<QString> path = dialog();
        // Both a cancel (nullopt) and a printer's empty path go straight back to the caller, with
        // no check.
        if (!path || path->isEmpty())
            return path;
        // The refusal box has already been shown, so the loop only opens the dialog again.
        if (Refuses(owner, request, *path))
            continue;
        if (!request.asksOverwrite || !QFileInfo::exists(*path))
            return path;
        // The request's own text wins; an empty one falls back to OverwriteText.
        const QString text = request.overwriteText ? request.overwriteText(*path) : QString();
        if (OverwriteQuestion::Allows(owner, request.overwriteTitle, text.isEmpty() ? OverwriteText(*path) : text))
            return path;
    }
}

bool WriteTarget::Refuses(QWidget* owner, const Request& request, const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString refusal = CardIndexFiles(request.dataFile).RefusalFor(path, request.writer);
    if (refusal.isEmpty())
        return false;
    MessageBox::warning(owner, request.title,
                        refusal + QStringLiteral("\r\n\r\nBitte wählen Sie einen anderen Dateinamen."));
    return true;
}

QString WriteTarget::OverwriteText(const QString& path)
{
    if (!CardIndexFiles::HoldsCardIndex(path))
        return OverwriteQuestion::Text();
    return QStringLiteral("Die Datei \"%1\" existiert bereits und ist ein Notizenhorst. Wird sie überschrieben, gehen "
                          "seine Einträge verloren.\r\n\r\nSoll die vorhandene Datei dennoch überschrieben werden?")
        .arg(path);
}
