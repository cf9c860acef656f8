/*
 * Reads an optional sign and decimal digits from the start of a text, holding the magnitude at a
 * limit. read skips leading white space first; readSigned does not.
 */
#include "platform/LeadingNumber.h"

#include <algorithm>

qint64 LeadingNumber::read(QStringView text, qint64 limit)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return readSigned(text.mid(i), limit);
}

qint64 LeadingNumber::readSigned(QStringView text, qint64 limit)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = std::min(value * 10 + (text.at(i).unicode() - u'0'), limit);
    return negative ? -value : value;
}
