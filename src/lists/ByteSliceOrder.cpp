#include "lists/ByteSliceOrder.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <utility>

namespace {

constexpr size_t kChunkBytes = 16;

// Sixteen bytes of a slice from some depth on, as two numbers (first byte highest, missing bytes
// 0), and how many bytes it still has there, up to seventeen: seventeen tells that more follow.
struct Chunk {
    quint64 high;
    quint64 low;
    quint32 left;
    quint32 slot;  // the slice's place in the range being sorted

    bool operator<(const Chunk& other) const
    {
        return high != other.high ? high < other.high : low != other.low ? low < other.low : left < other.left;
    }
    bool sameAs(const Chunk& other) const { return high == other.high && low == other.low && left == other.left; }
};

constexpr quint32 kMoreFollow = kChunkBytes + 1;

// Eight bytes of `slice` from `from` on as one number, the first byte highest; bytes past its end
// count as 0.
quint64 wordAt(std::string_view slice, size_t from)
{
    quint64 word = 0;
    for (size_t i = 0; i < 8; ++i)
        word = word << 8 | (from + i < slice.size() ? quint64(static_cast<unsigned char>(slice[from + i])) : 0);
    return word;
}

Chunk chunkAt(std::string_view slice, size_t depth, quint32 slot)
{
    const size_t left = slice.size() > depth ? slice.size() - depth : 0;
    return {wordAt(slice, depth), wordAt(slice, depth + 8), quint32(std::min<size_t>(left, kMoreFollow)), slot};
}

// A part of the order still to sort: its slices agree in their first `depth` bytes.
struct Run {
    size_t start;
    size_t count;
    size_t depth;
};

// Few slices are compared whole (from `depth` on).
constexpr size_t kFewSlices = 32;
// From this many chunks on, a radix sort beats comparing them.
constexpr size_t kRadixChunks = 512;

// Sorts chunks stably by (bytes, left) one digit at a time, the least significant first: `left`,
// then each byte from the last to the first. A digit that is the same in every chunk is skipped,
// so slices with a long common part cost a pass for each byte in which they differ only.
void radixSort(std::vector<Chunk>& chunks, std::vector<Chunk>& scratch)
{
    constexpr int kDigits = kChunkBytes + 1;
    auto digitOf = [](const Chunk& chunk, int digit) {
        if (digit == 0)
            return chunk.left;
        const quint64 word = digit <= 8 ? chunk.low : chunk.high;
        return quint32(word >> (8 * ((digit - 1) % 8)) & 0xff);
    };
    std::vector<std::array<quint32, 256>> counts(kDigits, std::array<quint32, 256>{});
    for (const Chunk& chunk : chunks) {
        ++counts[0][chunk.left];
        quint64 low = chunk.low;
        quint64 high = chunk.high;
        for (int digit = 1; digit <= 8; ++digit, low >>= 8, high >>= 8) {
            ++counts[size_t(digit)][low & 0xff];
            ++counts[size_t(digit + 8)][high & 0xff];
        }
    }
    scratch.resize(chunks.size());
    for (int digit = 0; digit < kDigits; ++digit) {
        std::array<quint32, 256>& count = counts[size_t(digit)];
        if (std::find(count.begin(), count.end(), quint32(chunks.size())) != count.end())
            continue;
        quint32 next = 0;
        for (quint32& bucket : count)
            next += std::exchange(bucket, next);
        for (const Chunk& chunk : chunks)
            scratch[count[digitOf(chunk, digit)]++] = chunk;
        chunks.swap(scratch);
    }
}

// Sorts `run` stably by the bytes from its depth on and adds the runs that agree in sixteen more
// bytes (and go on) to `pending`. A slice the chunk ends (sixteen bytes left or fewer) is decided
// by it: two such chunks that agree mean equal slices.
void sortRun(const std::vector<std::string_view>& slices, std::vector<qsizetype>& order, const Run& run,
             std::vector<Chunk>& chunks, std::vector<Chunk>& scratch, std::vector<qsizetype>& positions,
             std::vector<Run>& pending)
{
    const std::span<qsizetype> range(order.data() + run.start, run.count);
    if (run.count <= kFewSlices) {
        // Inserting each in turn: stable, and no buffer for a handful of slices.
        for (size_t k = 1; k < range.size(); ++k) {
            const qsizetype moving = range[k];
            const std::string_view key = slices[size_t(moving)].substr(run.depth);
            size_t at = k;
            for (; at > 0 && key < slices[size_t(range[at - 1])].substr(run.depth); --at)
                range[at] = range[at - 1];
            range[at] = moving;
        }
        return;
    }
    chunks.clear();
    for (size_t slot = 0; slot < range.size(); ++slot)
        chunks.push_back(chunkAt(slices[size_t(range[slot])], run.depth, quint32(slot)));
    // Slices that all begin alike here ("http://example.o") go on deeper unsorted.
    const bool allAlike =
        std::all_of(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.sameAs(chunks[0]); });
    if (allAlike) {
        if (chunks[0].left == kMoreFollow)
            pending.push_back({run.start, run.count, run.depth + kChunkBytes});
        return;
    }
    if (chunks.size() >= kRadixChunks)
        radixSort(chunks, scratch);
    else
        std::stable_sort(chunks.begin(), chunks.end());
    positions.assign(range.begin(), range.end());
    for (size_t k = 0; k < chunks.size(); ++k)
        range[k] = positions[chunks[k].slot];
    for (size_t k = 0; k < chunks.size();) {
        size_t end = k + 1;
        while (end < chunks.size() && chunks[end].sameAs(chunks[k]))
            ++end;
        if (end - k > 1 && chunks[k].left == kMoreFollow)
            pending.push_back({run.start + k, end - k, run.depth + kChunkBytes});
        k = end;
    }
}

}  // namespace

std::vector<qsizetype> ByteSliceOrder::Of(const std::vector<std::string_view>& slices)
{
    std::vector<qsizetype> order(slices.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<Chunk> chunks;
    chunks.reserve(slices.size());
    std::vector<Chunk> scratch;
    std::vector<qsizetype> positions;
    // A list, not recursion: a long run of equal long slices goes a chunk deeper each time.
    std::vector<Run> pending{{0, slices.size(), 0}};
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        sortRun(slices, order, run, chunks, scratch, positions, pending);
    }
    return order;
}
