#include "platform/Cp1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// 0x80..0x9F; the undefined positions map to themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
    return table;
}

constexpr std::array<char16_t, 256> kTable = makeTable();

// The way back: a UTF-16 unit's byte in two steps, the page of its high byte, then its low byte
// within that page. 0 means the code page has no byte for it; U+0000 reads 0 as well and is told
// apart where it matters. The code page's characters lie on five pages (Latin-1, the Latin
// Extended letters, the spacing modifiers, the punctuation with the euro sign and the trade mark),
// so the tables take under 2 KB and stay in the first-level cache.
constexpr int kPageCount = 1 + 5;  // the empty page first

struct EncodeTable {
    std::array<unsigned char, 256> pageOf{};
    std::array<std::array<unsigned char, 256>, kPageCount> pages{};
};

constexpr EncodeTable makeEncodeTable()
{
    EncodeTable table{};
    int pagesUsed = 1;
    for (int b = 1; b < 256; ++b) {
        const int high = kTable[b] >> 8;
        if (table.pageOf[high] == 0)
            table.pageOf[high] = static_cast<unsigned char>(pagesUsed++);
        table.pages[table.pageOf[high]][kTable[b] & 0xFF] = static_cast<unsigned char>(b);
    }
    return table;
}

constexpr EncodeTable kEncode = makeEncodeTable();

inline unsigned char byteFor(char16_t c)
{
    return kEncode.pages[kEncode.pageOf[c >> 8]][c & 0xFF];
}

}  // namespace

int Cp1252::byteOf(char16_t c)
{
    const unsigned char b = byteFor(c);
    return b != 0 || c == 0 ? b : -1;
}

const char16_t* Cp1252::table()
{
    return kTable.data();
}

void Cp1252::decodeInto(char16_t* out, QByteArrayView bytes)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Data files are decoded in bulk. Most bytes mean the same as in Latin-1: widen sixteen at a
    // time, then take the few bytes of 0x80..0x9F (quotes, dashes, the euro sign) from the table.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        const __m128i windowsRange =
            _mm_cmpeq_epi8(_mm_and_si128(block, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0x80)));
        for (int others = _mm_movemask_epi8(windowsRange); others != 0; others &= others - 1) {
            const qsizetype k = i + __builtin_ctz(unsigned(others));
            out[k] = kTable[in[k]];
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = kTable[in[i]];
}

QString Cp1252::decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    decodeInto(reinterpret_cast<char16_t*>(text.data()), bytes);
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
enum class Nul {
    Keep,
    AsQuestionMark
};

// A surrogate at `in[i]`: the units it takes, 2 for a whole pair (one character, one "?").
inline qsizetype surrogateUnits(const char16_t* in, qsizetype i, qsizetype size)
{
    return QChar::isHighSurrogate(in[i]) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]) ? 2 : 1;
}

// The byte for one unit that is no surrogate.
inline char byteOrQuestionMark(char16_t c, Nul nul)
{
    const unsigned char b = byteFor(c);
    return b != 0 || (c == 0 && nul == Nul::Keep) ? char(b) : '?';
}

#if defined(__SSE2__)
// Of eight units: bit 2k set when unit k is not in 0x01..0x7F or 0xA0..0xFF, where the code
// page's byte is the unit itself (the letters, digits, umlauts and ß of German text).
inline int unitsNotLatin1(__m128i block)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i latin1 = _mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(short(0xFF00))), zero);
    const __m128i windowsRange =
        _mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(short(0xFFE0))), _mm_set1_epi16(0x0080));
    const __m128i nul = _mm_cmpeq_epi16(block, zero);
    return (_mm_movemask_epi8(_mm_andnot_si128(_mm_or_si128(windowsRange, nul), latin1)) ^ 0xFFFF) & 0x5555;
}

inline bool hasSurrogate(__m128i block)
{
    const __m128i surrogate =
        _mm_cmpeq_epi16(_mm_and_si128(block, _mm_set1_epi16(short(0xF800))), _mm_set1_epi16(short(0xD800)));
    return _mm_movemask_epi8(surrogate) != 0;
}
#endif

// What a line end (U+2029, U+2028, LF) becomes: its own byte (plain encoding; only LF has one),
// or CR LF in the lines of a text file.
enum class LineEnds {
    Keep,
    AsCrLf
};

inline bool isLineEnd(char16_t c)
{
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

#if defined(__SSE2__)
inline bool hasLineEnd(__m128i block)
{
    const __m128i lineFeeds = _mm_cmpeq_epi16(block, _mm_set1_epi16(u'\n'));
    const __m128i lineSeparators = _mm_cmpeq_epi16(block, _mm_set1_epi16(short(QChar::LineSeparator)));
    const __m128i paragraphSeparators = _mm_cmpeq_epi16(block, _mm_set1_epi16(short(QChar::ParagraphSeparator)));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(lineFeeds, lineSeparators), paragraphSeparators)) != 0;
}
#endif

// Encodes `size` units into `out` (room for `size` bytes, twice that with CR LF line ends);
// returns the bytes written.
template <LineEnds lineEnds>
qsizetype encodeInto(char* out, const char16_t* in, qsizetype size, Nul nul)
{
    qsizetype written = 0;
    qsizetype i = 0;
    while (i < size) {
        qsizetype stop = size;
#if defined(__SSE2__)
        // Eight units at a time, each becoming one byte: packed as they are, then the few units
        // outside Latin-1 (quotes, dashes, the euro sign) looked up in the table. A block with a
        // surrogate (two units, one "?") or a line end to widen goes through the loop below.
        for (; i + 8 <= size; i += 8, written += 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            int others = unitsNotLatin1(block);
            if constexpr (lineEnds == LineEnds::AsCrLf) {
                if (hasLineEnd(block))
                    break;
            }
            if (others != 0 && hasSurrogate(block))
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + written), _mm_packus_epi16(block, block));
            for (; others != 0; others &= others - 1) {
                const int unit = __builtin_ctz(unsigned(others)) / 2;
                out[written + unit] = byteOrQuestionMark(in[i + unit], nul);
            }
        }
        stop = std::min(size, i + 8);
#endif
        while (i < stop) {
            if (lineEnds == LineEnds::AsCrLf && isLineEnd(in[i])) {
                out[written++] = '\r';
                out[written++] = '\n';
                ++i;
            } else if (QChar::isSurrogate(in[i])) {
                out[written++] = '?';
                i += surrogateUnits(in, i, size);
            } else {
                out[written++] = byteOrQuestionMark(in[i++], nul);
            }
        }
    }
    return written;
}

void appendEncodedWith(QByteArray& bytes, QStringView text, Nul nul)
{
    // At most one byte a unit: write through a pointer and cut back to what was written.
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    const qsizetype written = encodeInto<LineEnds::Keep>(bytes.data() + start, text.utf16(), text.size(), nul);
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
    while (i < text.size() && byteFor(text[i].unicode()) != 0)  // U+0000 too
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
    // Text that is not UTF-8 mostly shows it early: a first pass in pieces stops at the first
    // invalid sequence, where decoding everything as UTF-8 first took many times longer than
    // the decoding that follows.
    constexpr qsizetype kPiece = 64 * 1024;
    QStringDecoder check(QStringDecoder::Utf8);
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QString piece = check.decode(bytes.sliced(at, std::min(kPiece, bytes.size() - at)));
        if (check.hasError())
            return decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decode(bytes);
}

// --- text files -------------------------------------------------------------------------------

void Cp1252::appendEncodedLines(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size());
    out.truncate(start + encodeInto<LineEnds::AsCrLf>(out.data() + start, text.utf16(), text.size(), Nul::Keep));
}

// For readers of outside text that decode it piece by piece.

namespace {

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the first byte of 0x80 or above lies, or `bytes.size()`: most outside text is ASCII.
qsizetype firstNonAscii(QByteArrayView bytes)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= bytes.size(); i += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i)));
        if (high != 0)
            return i + __builtin_ctz(unsigned(high));
    }
#endif
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

}  // namespace

bool Cp1252::isUtf8(QByteArrayView bytes)
{
    // Pieces end where a character begins, so each piece is valid exactly when the whole is; a
    // text that is not UTF-8 mostly shows it in its first piece.
    constexpr qsizetype kPiece = 64 * 1024;
    constexpr qsizetype kLongestSequence = 4;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype at = firstNonAscii(bytes);
    while (at < bytes.size()) {
        qsizetype end = std::min(at + kPiece, bytes.size());
        const qsizetype earliest = std::max(at + 1, end - (kLongestSequence - 1));
        while (end < bytes.size() && end > earliest && isUtf8Continuation(bytes[end]))
            --end;
        if (end < bytes.size() && isUtf8Continuation(bytes[end]))
            return false;  // four continuation bytes in a row belong to no character
        // Only the decoder's verdict counts; its text is dropped.
        const QString piece = utf8.decode(bytes.sliced(at, end - at));
        if (utf8.hasError())
            return false;
        at = end;
    }
    return true;
}

qsizetype Cp1252::utf8TextStart(QByteArrayView bytes)
{
    // The decoder skips one mark and decodeOutside removes one more.
    constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
    qsizetype start = 0;
    for (int mark = 0; mark < 2 && bytes.sliced(start).startsWith(kByteOrderMark); ++mark)
        start += kByteOrderMark.size();
    return start;
}
