/*
 * Sums bytes handed on in pieces of any size the same as if they came at once. add() fills a
 * 32-byte pending stripe across calls and feeds whole stripes into four lanes. value() reads the
 * lanes and the pending tail without changing them, so it can be asked between adds. The lanes are
 * seeded on the first non-empty add, and value() reads them only once 32 bytes have come.
 */
#include "platform/BytesChecksum.h"

#include <cstring>

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

// bits must lie in 1..63 for both shifts to be defined; the calls here use 1 to 31.
[[nodiscard]] constexpr std::uint64_t rotated(std::uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

// Little-endian, as the checksum is defined, whatever the machine.
[[nodiscard]] std::uint64_t read64(const unsigned char* at)
{
    std::uint64_t value = 0;
    for (int byte = 7; byte >= 0; --byte)
        value = (value << 8) | at[byte];
    return value;
}

[[nodiscard]] std::uint32_t read32(const unsigned char* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

[[nodiscard]] constexpr std::uint64_t round(std::uint64_t lane, std::uint64_t input)
{
    return rotated(lane + input * kPrime2, 31) * kPrime1;
}

[[nodiscard]] constexpr std::uint64_t merged(std::uint64_t sum, std::uint64_t lane)
{
    return (sum ^ round(0, lane)) * kPrime1 + kPrime4;
}

// One 32-byte stripe: lane k takes bytes 8k..8k+7 as one little-endian word.
void addStripe(std::array<std::uint64_t, 4>& lanes, const unsigned char* stripe)
{
    for (size_t lane = 0; lane < lanes.size(); ++lane)
        lanes[lane] = round(lanes[lane], read64(stripe + 8 * lane));
}

}  // namespace

void BytesChecksum::add(QByteArrayView bytes)
{
    // Nothing to add (and no bytes to copy from).
    if (bytes.isEmpty())
        return;
    if (!started_) {
        // The starting lanes for seed 0; 0 - kPrime1 wraps modulo 2^64.
        lanes_ = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
        started_ = true;
    }
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype left = bytes.size();
    size_ += left;
    if (pendingSize_ > 0) {
        // Tops up a stripe left by an earlier call: with 20 bytes pending and 30 new, 12 complete
        // the stripe and the other 18 go on below.
        const qsizetype taken = std::min<qsizetype>(left, kStripe - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, at, size_t(taken));
        pendingSize_ += int(taken);
        at += taken;
        left -= taken;
        if (pendingSize_ < kStripe)
            return;
        addStripe(lanes_, pending_.data());
        pendingSize_ = 0;
    }
    for (; left >= kStripe; at += kStripe, left -= kStripe)
        addStripe(lanes_, at);
    // Fewer than 32 bytes remain here; they wait for the next add or for value().
    std::memcpy(pending_.data(), at, size_t(left));
    pendingSize_ = int(left);
}

std::uint64_t BytesChecksum::value() const
{
    std::uint64_t sum = kPrime5;
    // Under 32 bytes in all, no stripe was summed, so the lanes are left out.
    if (size_ >= kStripe) {
        sum = rotated(lanes_[0], 1) + rotated(lanes_[1], 7) + rotated(lanes_[2], 12) + rotated(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_)
            sum = merged(sum, lane);
    }
    // pending_ holds the last size_ % 32 bytes: for 45 bytes that is 13, mixed in as one 8-byte
    // word, one 4-byte word and one single byte.
    sum += std::uint64_t(size_);
    const unsigned char* at = pending_.data();
    int left = pendingSize_;
    for (; left >= 8; at += 8, left -= 8)
        sum = rotated(sum ^ round(0, read64(at)), 27) * kPrime1 + kPrime4;
    if (left >= 4) {
        sum = rotated(sum ^ (std::uint64_t(read32(at)) * kPrime1), 23) * kPrime2 + kPrime3;
        at += 4;
        left -= 4;
    }
    for (; left > 0; ++at, --left)
        sum = rotated(sum ^ (*at * kPrime5), 11) * kPrime1;
    // The final avalanche spreads every input bit over the whole value.
    sum ^= sum >> 33;
    sum *= kPrime2;
    sum ^= sum >> 29;
    sum *= kPrime3;
    sum ^= sum >> 32;
    return sum;
}

std::uint64_t BytesChecksum::of(QByteArrayView bytes)
{
    BytesChecksum checksum;
    checksum.add(bytes);
    return checksum.value();
}
