#include "services/SaveFailureReason.h"

QString SaveFailureReason::Of(const AtomicFile::Failure& failure)
{
    if (failure.kind == AtomicFile::Failure::Kind::Other)
        return failure.reason;
    // The folder is the card index's: its files go together into another one.
    return failure.explained()
           + QStringLiteral(" Bitte speichern Sie den Notizenhorst mit \"Speichern unter\" in einem anderen Ordner.");
}
