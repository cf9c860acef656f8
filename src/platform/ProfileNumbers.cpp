#include "platform/ProfileNumbers.h"

#include "platform/WString.h"

#include <limits>

int ProfileNumbers::leadingInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (text[i].unicode() - u'0'));
    if (negative)
        return int(-value);
    return int(std::min(value, limit - 1));
}

QList<int> ProfileNumbers::parse(const QString& text, qsizetype count)
{
    const WArray<WString> parts = WString(text).Split(u" \t");
    QList<int> numbers(count, 0);
    for (qsizetype i = 0; i < count && i < parts.size(); ++i)
        numbers[i] = leadingInt(parts[i]);
    return numbers;
}

QString ProfileNumbers::format(const QList<int>& numbers)
{
    QString text;
    for (int number : numbers) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::number(number);
    }
    return text;
}
