#include "platform/Cp1252.h"

#include <QStringDecoder>

#include <array>

namespace {

// 0x80..0x9F; the undefined positions map to themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
    return table;
}

constexpr std::array<char16_t, 256> kTable = makeTable();

// Byte for a character, or -1.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

}  // namespace

const char16_t* Cp1252::table()
{
    return kTable.data();
}

QString Cp1252::decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = kTable[in[i]];
    return text;
}

QByteArray Cp1252::encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    appendEncoded(bytes, text);
    return bytes;
}

void Cp1252::appendEncoded(QByteArray& bytes, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        const int b = byteFor(c);
        bytes.append(b < 0 ? '?' : char(b));
    }
}

bool Cp1252::canEncode(char16_t c)
{
    return byteFor(c) >= 0;
}

QString Cp1252::storable(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && canEncode(text[i].unicode()))
        ++i;
    if (i == text.size())
        return text;
    return decode(encode(text));
}

QString Cp1252::decodeOutside(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decode(bytes);
}
