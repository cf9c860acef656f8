/*
 * Reads paste text from clipboard MIME data, each format at most once per call. RTF comes from the
 * first listed format whose bytes RtfReader accepts. Plain text comes from the text format, or
 * else from that RTF.
 */
#include "platform/ClipboardContent.h"

#include "platform/LineEnds.h"
#include "platform/RtfReader.h"

#include <QMimeData>

namespace {

QString textOf(const QMimeData& data)
{
    return data.hasText() ? data.text() : QString();
}

}  // namespace

QByteArray ClipboardContent::Rtf(const QMimeData* data)
{
    if (!data)
        return QByteArray();
    for (const char* format : kRtfFormats) {
        const QString name = QString::fromLatin1(format);
        if (!data->hasFormat(name))
            continue;
        QByteArray bytes = data->data(name);
        // A format that is offered but holds no RTF lets the next format be tried.
        if (RtfReader::isRtf(bytes))
            return bytes;
    }
    return QByteArray();
}

QString ClipboardContent::PlainText(const QMimeData* data)
{
    if (!data)
        return QString();
    const QString text = textOf(*data);
    if (!text.isEmpty())
        return LineEnds::toWidget(text);
    return RtfReader::toPlainText(Rtf(data));
}

bool ClipboardContent::OffersText(const QMimeData* data)
{
    if (!data)
        return false;
    if (data->hasText())
        return true;
    for (const char* format : kRtfFormats)
        if (data->hasFormat(QString::fromLatin1(format)))
            return true;
    return false;
}
