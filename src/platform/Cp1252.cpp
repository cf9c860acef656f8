#include "platform/Cp1252.h"

#include <QStringDecoder>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

}  // namespace

int Cp1252::byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

const char16_t* Cp1252::table()
{
    return kTable.data();
}

QString Cp1252::decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Data files are decoded in bulk. Most bytes mean the same as in Latin-1: widen sixteen at a
    // time and use the table only for a block that holds a byte of 0x80..0x9F.
    const __m128i zero = _mm_setzero_si128();
    const __m128i highBits = _mm_set1_epi8(char(0xE0));
    const __m128i windowsRange = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(block, highBits), windowsRange))) {
            for (qsizetype k = i; k < i + 16; ++k)
                out[k] = kTable[in[k]];
        }
    }
#endif
    for (; i < size; ++i)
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

namespace {

// What a U+0000 becomes: a NUL byte in plain text, "?" inside a NUL-terminated string.
enum class Nul { Keep, AsQuestionMark };

// One character (or one surrogate pair) at `in[i]`; returns the characters used.
qsizetype encodeOne(const char16_t* in, qsizetype i, qsizetype size, char& out, Nul nul)
{
    const char16_t c = in[i];
    if (c == 0 && nul == Nul::AsQuestionMark) {
        out = '?';
        return 1;
    }
    if (c < 0x80) {
        out = char(c);
        return 1;
    }
    const int b = Cp1252::byteOf(c);
    out = b < 0 ? '?' : char(b);
    return QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]) ? 2 : 1;
}

void appendEncodedWith(QByteArray& bytes, QStringView text, Nul nul)
{
    // At most one byte a character: write through a pointer and cut back to what was written
    // (data files are encoded in bulk).
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    const char16_t* in = text.utf16();
    const qsizetype size = text.size();
    qsizetype written = 0;
    qsizetype i = 0;
    while (i < size) {
        qsizetype stop = size;
#if defined(__SSE2__)
        // Eight characters of plain ASCII at a time; a block with any other character goes
        // through the table one by one.
        if (i + 8 <= size) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i zero = _mm_setzero_si128();
            const __m128i high = _mm_and_si128(block, _mm_set1_epi16(short(0xFF80)));
            const bool plain = _mm_movemask_epi8(_mm_cmpeq_epi16(high, zero)) == 0xFFFF;
            const bool hasNul = _mm_movemask_epi8(_mm_cmpeq_epi16(block, zero)) != 0;
            if (plain && !(hasNul && nul == Nul::AsQuestionMark)) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written), _mm_packus_epi16(block, block));
                written += 8;
                i += 8;
                continue;
            }
            stop = i + 8;
        }
#endif
        while (i < stop)
            i += encodeOne(in, i, size, out[written++], nul);
    }
    bytes.truncate(start + written);
}

}  // namespace

void Cp1252::appendEncoded(QByteArray& bytes, QStringView text)
{
    appendEncodedWith(bytes, text, Nul::Keep);
}

void Cp1252::appendNulTerminated(QByteArray& bytes, QStringView text)
{
    appendEncodedWith(bytes, text, Nul::AsQuestionMark);
    bytes.append('\0');
}

bool Cp1252::canEncode(char16_t c)
{
    return byteOf(c) >= 0;
}

QString Cp1252::storable(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] != u'\0' && canEncode(text[i].unicode()))
        ++i;
    if (i == text.size())
        return text;
    QByteArray bytes;
    appendNulTerminated(bytes, text);
    bytes.chop(1);
    return decode(bytes);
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
