/*
 * Shows an error box naming the file that could not be saved, with the reason when one is given.
 */
#include "editor/WordListSaving.h"

#include "platform/widgets/MessageBox.h"

void WordListSaving::ReportFailure(QWidget* parent, const QString& path, const QString& reason)
{
    QString text = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden").arg(path);
    // An empty reason ends the sentence with a full stop; otherwise a colon and the reason follow.
    text += reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason;
    MessageBox::error(parent, QStringLiteral("Fehler beim Speichern!"),
                      text + QStringLiteral("\r\n\r\nDie Änderungen gelten nur bis zum Programmende."));
}
