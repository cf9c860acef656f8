/*
 * Appends each text, encoded and NUL-terminated, to one growing buffer.
 */
#include "platform/NulStringWriter.h"

#include "platform/Cp1252.h"

void NulStringWriter::append(QStringView text)
{
    Cp1252::appendNulTerminated(bytes_, text);
}
