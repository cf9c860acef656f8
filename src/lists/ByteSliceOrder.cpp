#include "lists/ByteSliceOrder.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <utility>

namespace {

// Eight bytes of a slice from some depth on, as one number (first byte highest, missing bytes 0),
// and how many bytes it still has there, up to nine: nine tells that more follow.
struct Chunk {
    quint64 bytes;
    quint32 left;
    quint32 slot;  // the slice's place in the range being sorted

    bool operator<(const Chunk& other) const { return bytes != other.bytes ? bytes < other.bytes : left < other.left; }
    bool sameAs(const Chunk& other) const { return bytes == other.bytes && left == other.left; }
};

constexpr quint32 kMoreFollow = 9;

Chunk chunkAt(std::string_view slice, size_t depth, quint32 slot)
{
    const size_t left = slice.size() > depth ? slice.size() - depth : 0;
    quint64 bytes = 0;
    for (size_t i = 0; i < 8; ++i)
        bytes = bytes << 8 | (i < left ? quint64(static_cast<unsigned char>(slice[depth + i])) : 0);
    return {bytes, quint32(std::min<size_t>(left, kMoreFollow)), slot};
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
    constexpr int kDigits = 9;
    auto digitOf = [](const Chunk& chunk, int digit) {
        return digit == 0 ? quint32(chunk.left) : quint32(chunk.bytes >> (8 * (digit - 1)) & 0xff);
    };
    std::vector<std::array<quint32, 256>> counts(kDigits, std::array<quint32, 256>{});
    for (const Chunk& chunk : chunks) {
        ++counts[0][chunk.left];
        quint64 bytes = chunk.bytes;
        for (int digit = 1; digit < kDigits; ++digit, bytes >>= 8)
            ++counts[size_t(digit)][bytes & 0xff];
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

// Sorts `run` stably by the bytes from its depth on and adds the runs that agree in eight more
// bytes (and go on) to `pending`. A slice the chunk ends (fewer than nine bytes left) is decided
// by it: two such chunks that agree mean equal slices.
void sortRun(const std::vector<std::string_view>& slices, std::vector<qsizetype>& order, const Run& run,
             std::vector<Chunk>& chunks, std::vector<Chunk>& scratch, std::vector<Run>& pending)
{
    const std::span<qsizetype> range(order.data() + run.start, run.count);
    if (run.count <= kFewSlices) {
        std::stable_sort(range.begin(), range.end(), [&](qsizetype a, qsizetype b) {
            return slices[size_t(a)].substr(run.depth) < slices[size_t(b)].substr(run.depth);
        });
        return;
    }
    chunks.clear();
    for (size_t slot = 0; slot < range.size(); ++slot)
        chunks.push_back(chunkAt(slices[size_t(range[slot])], run.depth, quint32(slot)));
    // Slices that all begin alike here ("dokumente\") go on eight bytes deeper unsorted.
    const bool allAlike =
        std::all_of(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.sameAs(chunks[0]); });
    if (allAlike) {
        if (chunks[0].left == kMoreFollow)
            pending.push_back({run.start, run.count, run.depth + 8});
        return;
    }
    if (chunks.size() >= kRadixChunks)
        radixSort(chunks, scratch);
    else
        std::stable_sort(chunks.begin(), chunks.end());
    const std::vector<qsizetype> positions(range.begin(), range.end());
    for (size_t k = 0; k < chunks.size(); ++k)
        range[k] = positions[chunks[k].slot];
    for (size_t k = 0; k < chunks.size();) {
        size_t end = k + 1;
        while (end < chunks.size() && chunks[end].sameAs(chunks[k]))
            ++end;
        if (end - k > 1 && chunks[k].left == kMoreFollow)
            pending.push_back({run.start + k, end - k, run.depth + 8});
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
    // A list, not recursion: a long run of equal long slices goes eight bytes deeper each time.
    std::vector<Run> pending{{0, slices.size(), 0}};
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        sortRun(slices, order, run, chunks, scratch, pending);
    }
    return order;
}
