#include "data/CsvHeaderLine.h"

#include "platform/Cp1252.h"

#include <QFile>

#include <algorithm>

bool CsvHeaderLine::read(const QString& path, QString* line)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first line is read, however large the file.
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty())
            break;
        const qsizetype end = std::min(chunk.indexOf('\r') < 0 ? chunk.size() : chunk.indexOf('\r'),
                                       chunk.indexOf('\n') < 0 ? chunk.size() : chunk.indexOf('\n'));
        bytes += chunk.left(end);
        if (end < chunk.size())
            break;
    }
    *line = Cp1252::decodeOutside(bytes);
    return true;
}
