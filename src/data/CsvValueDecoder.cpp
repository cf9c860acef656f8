#include "data/CsvValueDecoder.h"

#include "platform/Cp1252.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t kQuestionMark = u'?';
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

bool isLineEnd(unsigned char byte)
{
    return byte == '\r' || byte == '\n';
}

// The value's characters written into a string as large as the value's bytes; a CR or LF alone
// takes two characters, so the string grows once, by all of those still to come.
class Output
{
public:
    explicit Output(qsizetype bytes) : text_(bytes, Qt::Uninitialized), out_(data()) {}

    char16_t* at() { return out_ + written_; }
    void advance(qsizetype units) { written_ += units; }
    void put(char16_t c) { out_[written_++] = c; }

    // A CR LF for a CR or LF that stood alone at `in[i]`, followed by the bytes from i + 1.
    void putLoneLineEnd(const unsigned char* in, qsizetype i, qsizetype size)
    {
        if (written_ + 2 + (size - i - 1) > text_.size()) {
            qsizetype lone = 0;
            for (qsizetype k = i; k < size; ++k) {
                if (isLineEnd(in[k]) && !(in[k] == '\r' && k + 1 < size && in[k + 1] == '\n'))
                    ++lone;
                else if (in[k] == '\r')
                    ++k;
            }
            text_.resize(written_ + (size - i) + lone);
            out_ = data();
        }
        putCrLf();
    }
    void putCrLf()
    {
        out_[written_++] = u'\r';
        out_[written_++] = u'\n';
    }

    WString take()
    {
        if (written_ != text_.size()) {
            // UTF-8 sequences give fewer characters than bytes: hand out no oversized buffer.
            text_.resize(written_);
            text_.squeeze();
        }
        return WString(std::move(text_));
    }

private:
    char16_t* data() { return reinterpret_cast<char16_t*>(text_.data()); }

    QString text_;
    char16_t* out_;
    qsizetype written_ = 0;
};

// The line end at `in[i]`: CR LF as it stands, or CR or LF alone. Returns the bytes taken.
qsizetype putLineEnd(Output& out, const unsigned char* in, qsizetype i, qsizetype size)
{
    if (in[i] == '\r' && i + 1 < size && in[i + 1] == '\n') {
        out.putCrLf();
        return 2;
    }
    out.putLoneLineEnd(in, i, size);
    return 1;
}

#if defined(__SSE2__)
// Bit k set when byte k of the block is CR or LF.
int lineEndsOf(__m128i block)
{
    return _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
}

void storeWidened(char16_t* out, __m128i block)
{
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
}
#endif

// Windows-1252: every byte is one character the code page holds, except NUL.
struct Windows1252 {
#if defined(__SSE2__)
    // Sixteen bytes as if Latin-1, then the few of 0x80..0x9F and NUL mended. Returns 0 when it
    // wrote them, else the line ends (bit k for byte k), and writes nothing.
    static int putBlock(char16_t* out, __m128i block, const unsigned char* in)
    {
        const int lineEnds = lineEndsOf(block);
        if (lineEnds != 0)
            return lineEnds;
        storeWidened(out, block);
        const __m128i windowsRange =
            _mm_cmpeq_epi8(_mm_and_si128(block, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0x80)));
        const __m128i nul = _mm_cmpeq_epi8(block, _mm_setzero_si128());
        for (int others = _mm_movemask_epi8(_mm_or_si128(windowsRange, nul)); others != 0; others &= others - 1) {
            const int k = __builtin_ctz(unsigned(others));
            out[k] = in[k] == 0 ? kQuestionMark : Cp1252::table()[in[k]];
        }
        return 0;
    }
#endif

    // The character at `in[i]`, no line end; returns the bytes taken.
    static qsizetype putCharacter(Output& out, const unsigned char* in, qsizetype i, qsizetype)
    {
        out.put(in[i] == 0 ? kQuestionMark : Cp1252::table()[in[i]]);
        return 1;
    }
};

// UTF-8, already checked as valid.
struct Utf8 {
#if defined(__SSE2__)
    // Sixteen ASCII bytes without line end or NUL go in at once. Returns 0 when they did, else
    // the bytes that are none of those (bit k for byte k), and writes nothing.
    static int putBlock(char16_t* out, __m128i block, const unsigned char*)
    {
        const int special = lineEndsOf(block) | _mm_movemask_epi8(block)
                            | _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128()));
        if (special == 0)
            storeWidened(out, block);
        return special;
    }
#endif

    static qsizetype putCharacter(Output& out, const unsigned char* in, qsizetype i, qsizetype size)
    {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            out.put(lead == 0 ? kQuestionMark : char16_t(lead));
            return 1;
        }
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (i + length > size) {
            // Only a file changed since its check ends a value inside a sequence.
            out.put(kQuestionMark);
            return 1;
        }
        if (lead >= 0xF0) {
            out.put(kQuestionMark);  // beyond the BMP: no code page holds it
            return 4;
        }
        if (lead >= 0xE0) {
            const auto c = char16_t(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            if (c == kParagraphSeparator || c == kLineSeparator)
                out.putCrLf();
            else
                out.put(Cp1252::canEncode(c) ? c : kQuestionMark);
            return 3;
        }
        const auto c = char16_t(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
        out.put(Cp1252::canEncode(c) ? c : kQuestionMark);
        return 2;
    }
};

// Blocks of sixteen bytes that the encoding takes whole go in at once; the rest byte by byte
// up to the byte that stopped the block.
template <typename Encoding>
WString decodeAs(const unsigned char* in, qsizetype size)
{
    Output out(size);
    qsizetype i = 0;
    while (i < size) {
        qsizetype stop = size;
#if defined(__SSE2__)
        if (i + 16 <= size) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const int special = Encoding::putBlock(out.at(), block, in + i);
            if (special == 0) {
                out.advance(16);
                i += 16;
                continue;
            }
            stop = i + __builtin_ctz(unsigned(special)) + 1;
        }
#endif
        while (i < stop)
            i += isLineEnd(in[i]) ? putLineEnd(out, in, i, size) : Encoding::putCharacter(out, in, i, size);
    }
    return out.take();
}

}  // namespace

WString CsvValueDecoder::decode(QByteArrayView value, Encoding encoding)
{
    if (value.isEmpty())
        return WString();
    const auto* in = reinterpret_cast<const unsigned char*>(value.data());
    return encoding == Encoding::Utf8 ? decodeAs<Utf8>(in, value.size()) : decodeAs<Windows1252>(in, value.size());
}
