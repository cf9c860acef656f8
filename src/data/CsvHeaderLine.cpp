#include "data/CsvHeaderLine.h"

#include "data/CsvReader.h"
#include "platform/Cp1252.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>

namespace {

// The header line is read in pieces of this size, so a file without line breaks is never held whole.
constexpr qint64 kPiece = 64 * 1024;

}  // namespace

bool CsvHeaderLine::read(const QString& path, QString* line)
{
    QFile file;
    if (!RegularFile::openForReading(path, file))
        return false;
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
        const qsizetype cr = piece.indexOf('\r');
        const qsizetype lf = piece.indexOf('\n');
        const qsizetype end = std::min(cr < 0 ? piece.size() : cr, lf < 0 ? piece.size() : lf);
        bytes += piece.left(end);
        if (end < piece.size())
            break;
    }
    // The header must name the columns in the characters the reader decodes the file in.
    if (!file.seek(0))
        return false;
    const CsvReader::Encoding encoding = CsvReader::ReadEncoding(file);
    if (!encoding.readable)
        return false;
    *line = encoding.utf8 ? QString::fromUtf8(QByteArrayView(bytes).sliced(std::min(encoding.textStart, bytes.size())))
                          : Cp1252::decode(bytes);
    return true;
}
