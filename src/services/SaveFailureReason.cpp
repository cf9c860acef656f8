#include "services/SaveFailureReason.h"

QString SaveFailureReason::Of(const AtomicFile::Failure& failure)
{
    if (failure.kind != AtomicFile::Failure::Kind::NoNewFileInFolder)
        return failure.reason;
    // The file may be writable: the system's "access denied" would say nothing the user could act on.
    return QStringLiteral("Der Ordner \"%1\" erlaubt keine neuen Dateien. Ein sicheres Speichern legt dort aber "
                          "zuerst eine neue Datei an und ersetzt erst mit ihr die alte, damit ein Absturz keine "
                          "halb geschriebene Datei hinterlässt. Bitte speichern Sie den Notizenhorst mit "
                          "\"Speichern unter\" in einem anderen Ordner.")
        .arg(failure.folder);
}
