#include "platform/LineEnds.h"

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
