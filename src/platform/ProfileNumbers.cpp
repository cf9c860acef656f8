/*
 * Splits a profile value into parts and reads each part's leading number, or joins numbers back
 * with single blanks.
 */
#include "platform/ProfileNumbers.h"

#include "platform/LeadingNumber.h"
#include "platform/WString.h"

#include <algorithm>
#include <limits>

int ProfileNumbers::leadingInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // One beyond the largest int, so that the smallest negative int is read whole.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    // The limit lets the smallest int be read whole, and the min lowers a result of exactly the
    // limit to the largest int.
    return int(std::min(LeadingNumber::readSigned(text.mid(i), limit), limit - 1));
}

QList<int> ProfileNumbers::parse(const QString& text, qsizetype count)
{
    const WArray<WString> parts = WString(text).Split(u" \t");
    // Filled with zeros first, so a part that the split does not supply stays 0 and parts beyond
    // `count` are ignored.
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
