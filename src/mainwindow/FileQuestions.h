#pragma once

#include <QString>

// The questions about backup copies. The one about a loaded copy has two wordings, the start-up's
// and the file commands' (they differ in a few words, and users know both); "%1" is the data file
// the copy goes back to, whose name it takes (whatever its ending, or none) and which the next save
// overwrites.
namespace FileQuestions {

// Opening the older file, the user is told that its first change replaces the copy: the copy holds
// work that is nowhere else.
inline const QString kNewerBackupText = QStringLiteral(
    "Es existiert eine Sicherheitskopie der originalen Notizenhorstdatei, die neueren Datums ist. Soll dennoch "
    "die ältere Originaldatei geöffnet (\"Ja\" wählen) oder die Sicherheitskopie geladen (\"Nein\" wählen) "
    "werden? Wird die Originaldatei geöffnet, überschreibt die erste Änderung daran die Sicherheitskopie; was nur "
    "in der Sicherheitskopie steht, geht dann verloren. Um keine Daten zu laden, bitte auf \"Abbrechen\" "
    "klicken.");
inline const QString kLoadedBackupOpenText = QStringLiteral(
    "Es wurde eine Backupdatei geladen. Sie erhält den Namen ihrer Originaldatei \"%1\".\r\nBeim nächsten "
    "Speichern wird die Originaldatei überschrieben.\r\n\r\n"
    "Wenn dies nicht erwünscht ist, muss die Datei unter einem anderen Namen gespeichert werden\r\n(Menü Datei "
    "=> Speichern unter).\r\n\r\nSoll die Datei jetzt unter einem anderen Namen gespeichert (\"Ja\" wählen) "
    "oder die Originaldatei überschrieben werden (\"Nein\" wählen)?");
inline const QString kLoadedBackupStartText = QStringLiteral(
    "Es wurde eine Backupdatei geladen. Sie erhält den Namen ihrer Originaldatei \"%1\".\r\nBeim nächsten "
    "Speichern wird die Originaldatei überschrieben.\r\n\r\n"
    "Wenn man dies nicht möchte, muss die Datei unter einem anderen Namen gespeichert werden\r\n(Menü Datei => "
    "Speichern unter).\r\n\r\nSoll die Datei jetzt unter einem anderen Namen gespeichert (\"Ja\" wählen) oder "
    "die Originaldatei überschrieben (\"Nein\" wählen) werden?");

}  // namespace FileQuestions
