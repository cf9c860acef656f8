#include "data/CsvHeaderLine.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// The file is read in pieces of this size, so a large file is never held whole.
constexpr qint64 kPiece = 64 * 1024;

// How many bytes at the end of `bytes` begin a UTF-8 sequence that the next piece may complete.
qsizetype openSequenceLength(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: its lead byte lies further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// Whether `pending` and the rest of `file` behind it are valid UTF-8.
bool restIsUtf8(QFile& file, QByteArray pending)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (;;) {
        const QByteArray piece = file.read(kPiece);
        pending += piece;
        const qsizetype open = piece.isEmpty() ? 0 : openSequenceLength(pending);
        // The decoder decodes only when its result becomes a string; only its verdict counts.
        const QString decoded = utf8.decode(QByteArrayView(pending).first(pending.size() - open));
        if (utf8.hasError())
            return false;
        if (piece.isEmpty())
            return true;
        pending = pending.right(open);
    }
}

}  // namespace

bool CsvHeaderLine::read(const QString& path, QString* line)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes;
    QByteArray afterLine;
    for (;;) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
        const qsizetype cr = piece.indexOf('\r');
        const qsizetype lf = piece.indexOf('\n');
        const qsizetype end = std::min(cr < 0 ? piece.size() : cr, lf < 0 ? piece.size() : lf);
        bytes += piece.left(end);
        if (end < piece.size()) {
            afterLine = piece.mid(end);
            break;
        }
    }
    // The reader decodes the whole file at once, as UTF-8 only when all of it is; the header
    // must name the columns in the same characters.
    if (restIsUtf8(file, bytes + afterLine)) {
        *line = QString::fromUtf8(bytes);
        if (line->startsWith(QChar(0xFEFF)))
            line->remove(0, 1);
    } else {
        *line = Cp1252::decode(bytes);
    }
    return true;
}
