/*
 * Keeps a rich text as plain characters plus runs: text_ holds the characters with U+2029 between
 * paragraphs, fragments_ covers text_ in order with runs of one format index each, and blocks_
 * holds a format and list index per paragraph. Formats are stored once in formats_ and named by
 * index, so runs are compared and joined by index alone; merges_ remembers merge results by those
 * indexes. Edits split runs at their ends, change or drop whole runs, then join neighbours again
 * with unite. Insert reads blocks_.last(), so a block must exist first, as Clear puts one in.
 */
#include "platform/FragmentText.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
// Beyond this many formats, Clear() starts a new table: texts full of colours and fonts should
// not make every later lookup slow.
constexpr qsizetype kKeptFormats = 64;

bool startsParagraph(QChar c)
{
    // CR, LF, U+2029 and the noncharacters U+FDD0 and U+FDD1 each start a paragraph; other
    // candidates from nextBreakCandidate do not.
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// The first position at or after `from` that may start a paragraph (CR, LF or a character from
// U+2029 up), or the end: eight characters at a time where SSE2 is there.
qsizetype nextBreakCandidate(QStringView text, qsizetype from)
{
    const char16_t* const chars = text.utf16();
    qsizetype i = from;
#if defined(__SSE2__)
    // c - 0x0E (wrapping) above 0x201A: below 0x0E or from U+2029 up.
    const __m128i offset = _mm_set1_epi16(0x0E);
    const __m128i limit = _mm_set1_epi16(0x201A);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        // Wrapping subtraction of 0x0E then saturating subtraction of 0x201A leaves zero only for
        // plain units: 'a' (0x61) gives 0x53, then 0; LF (0x0A) wraps to 0xFFFC and stays above
        // zero.
        const __m128i above = _mm_subs_epu16(_mm_sub_epi16(block, offset), limit);
        const int plain = _mm_movemask_epi8(_mm_cmpeq_epi16(above, zero));
        // movemask gives two bits per unit, so the lowest clear bit halved is the unit's index: LF
        // at unit 3 clears bits 6 and 7, giving 6 / 2 = 3.
        if (plain != 0xFFFF)
            return i + std::countr_zero(unsigned(~plain & 0xFFFF)) / 2;
    }
#endif
    // The same test for the last units short of eight, or for all of them without SSE2.
    for (; i < text.size(); ++i) {
        if (char16_t(chars[i] - 0x0E) > 0x201A)
            return i;
    }
    return text.size();
}

}  // namespace

void FragmentText::Clear()
{
    text_.resize(0);  // keeps the capacity, unlike clear()
    fragments_.clear();
    blocks_.clear();
    // One default paragraph format per thread: the paragraphs of every text share it, so a
    // writer knows it again at once.
    thread_local const QTextBlockFormat defaultFormat;
    // List -1 means no list; Insert appends one block per separator it writes, and blockAt counts
    // separators to find a block.
    blocks_.append(Block{defaultFormat, -1});
    lists_.clear();
    // merges_ and lastFormat_ hold indexes into formats_, so they must be dropped with it.
    if (formats_.size() > kKeptFormats) {
        formats_.clear();
        merges_.clear();
        lastFormat_ = -1;
    }
}

int FragmentText::formatIndex(const QTextCharFormat& format)
{
    if (lastFormat_ >= 0 && formats_.at(lastFormat_) == format)
        return lastFormat_;
    qsizetype index = formats_.indexOf(format);
    if (index < 0) {
        index = formats_.size();
        formats_.append(format);
    }
    lastFormat_ = int(index);
    return lastFormat_;
}

int FragmentText::mergedFormat(int format, const QTextCharFormat& modifier)
{
    // The tags of a text merge the same few formats into the same few again and again.
    for (const Merge& merge : merges_) {
        if (merge.format == format && merge.modifier == modifier)
            return merge.result;
    }
    QTextCharFormat result = formats_.at(format);
    result.merge(modifier);
    const int index = formatIndex(result);
    if (merges_.size() < kKeptFormats)
        merges_.append(Merge{format, modifier, index});
    return index;
}

void FragmentText::Insert(QStringView text, const QTextCharFormat& charFormat)
{
    const int format = formatIndex(charFormat);
    // Copied, not referenced: appending to blocks_ below may move its entries, and each new
    // paragraph inherits these.
    const QTextBlockFormat blockFormat = blocks_.last().format;
    const int list = blocks_.last().list;
    qsizetype pieceStart = 0;
    // For "a\r\nb", the CR at 1 ends the piece "a", i moves to the LF at 2, and the pair writes
    // one separator; pieceStart becomes 3.
    for (qsizetype i = nextBreakCandidate(text, 0); i < text.size(); i = nextBreakCandidate(text, i + 1)) {
        const qsizetype pieceEnd = i;
        QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            c = text[++i];
        // A tab or a character above U+2029 is a candidate only; it stays inside the current
        // piece.
        if (!startsParagraph(c))
            continue;
        appendPiece(text.mid(pieceStart, pieceEnd - pieceStart), format);
        text_ += QChar(kParagraphSeparator);
        // The separator gets a run of its own, flagged so that unite never joins it with text.
        fragments_.append(Fragment{1, format, true});
        blocks_.append(Block{blockFormat, list});
        pieceStart = i + 1;
    }
    appendPiece(text.mid(pieceStart), format);
}

void FragmentText::appendPiece(QStringView piece, int format)
{
    // Adjacent breaks give empty pieces; skipping them keeps runs of zero length out of
    // fragments_.
    if (piece.isEmpty())
        return;
    text_ += piece;
    fragments_.append(Fragment{piece.size(), format, false});
    if (fragments_.size() > 1)
        unite(fragments_.size() - 2);
}

void FragmentText::Remove(qsizetype position, qsizetype length)
{
    if (length <= 0)
        return;
    // Splitting at both ends lets whole runs be dropped; the second split still sees the unchanged
    // text, so its position holds.
    const qsizetype first = split(position);
    const qsizetype end = split(position + length);
    fragments_.remove(first, end - first);
    text_.remove(position, length);
    // The runs on either side of the gap now meet and are joined when their formats match.
    if (first > 0)
        unite(first - 1);
}

void FragmentText::MergeCharFormat(qsizetype from, qsizetype to, const QTextCharFormat& modifier)
{
    if (to <= from)
        return;
    const qsizetype first = split(from);
    const qsizetype end = split(to);
    for (qsizetype i = first; i < end; ++i)
        fragments_[i].format = mergedFormat(fragments_[i].format, modifier);
    // The first run after the range is joined with the last changed one, then the run holding from
    // - 1 with the first changed; from at 0 gives -1 and skips that.
    if (const qsizetype after = fragmentAt(to); after >= 0)
        unite(after - 1);
    if (const qsizetype before = fragmentAt(from - 1); before >= 0)
        unite(before);
}

void FragmentText::MergeBlockFormat(qsizetype from, qsizetype to, const QTextBlockFormat& modifier)
{
    // Works with from and to in either order, covering every block from the smaller position's to
    // the larger's.
    const qsizetype last = blockAt(std::max(from, to));
    for (qsizetype b = blockAt(std::min(from, to)); b <= last; ++b)
        blocks_[b].format.merge(modifier);
}

void FragmentText::CreateList(qsizetype from, qsizetype to, const QTextListFormat& format)
{
    lists_.append(format);
    const qsizetype last = blockAt(std::max(from, to));
    for (qsizetype b = blockAt(std::min(from, to)); b <= last; ++b)
        blocks_[b].list = int(lists_.size() - 1);
}

qsizetype FragmentText::split(qsizetype position)
{
    // Walks from the start: a run of 5 at position 0 split at 2 becomes runs of 2 and 3, and 1 is
    // returned; a position at or past the end gives fragments_.size().
    qsizetype start = 0;
    for (qsizetype i = 0; i < fragments_.size(); ++i) {
        Fragment& fragment = fragments_[i];
        if (position == start)
            return i;
        if (position < start + fragment.length) {
            Fragment tail = fragment;
            tail.length = start + fragment.length - position;
            fragment.length = position - start;
            fragments_.insert(i + 1, tail);
            return i + 1;
        }
        start += fragment.length;
    }
    return fragments_.size();
}

void FragmentText::unite(qsizetype index)
{
    if (index < 0 || index + 1 >= fragments_.size())
        return;
    Fragment& fragment = fragments_[index];
    const Fragment& next = fragments_[index + 1];
    if (fragment.separator || next.separator || fragment.format != next.format)
        return;
    fragment.length += next.length;
    fragments_.remove(index + 1);
}

qsizetype FragmentText::fragmentAt(qsizetype position) const
{
    // Also -1 for a position at or past the end of the text.
    if (position < 0)
        return -1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < fragments_.size(); ++i) {
        start += fragments_[i].length;
        if (position < start)
            return i;
    }
    return -1;
}

qsizetype FragmentText::blockAt(qsizetype position) const
{
    // The block index is the count of separators before the position: in "ab¶cd", position 3 gives
    // 1, while the separator itself at 2 still belongs to block 0.
    return QStringView(text_).first(std::clamp<qsizetype>(position, 0, text_.size())).count(QChar(kParagraphSeparator));
}
