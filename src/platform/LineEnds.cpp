#include "platform/LineEnds.h"

#include <algorithm>

QString LineEnds::toWidget(const QString& stored)
{
    if (!stored.contains(u'\r'))
        return stored;
    QString shown = stored;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QString LineEnds::fromWidget(const QString& shown)
{
    QString text = separatorsToLineFeeds(toWidget(shown));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

QString LineEnds::separatorsToLineFeeds(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

bool LineEnds::holdsLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

QString LineEnds::firstLineOf(const QString& pasted)
{
    qsizetype start = 0;
    while (start < pasted.size()) {
        qsizetype end = start;
        while (end < pasted.size() && !isLineBreak(pasted.at(end)))
            ++end;
        const QStringView line = QStringView(pasted).sliced(start, end - start);
        if (!line.trimmed().isEmpty())
            return line.toString();
        start = end + 1;
    }
    return QString();
}
