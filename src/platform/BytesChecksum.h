#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>

// A 64-bit checksum of bytes handed on piece by piece, at several gigabytes a second: four lanes of
// 64-bit multiply-and-rotate rounds over stripes of 32 bytes, the rest mixed in after them, then an
// avalanche. It is the public XXH64 algorithm with seed 0, so its published values check this one.
// Fast enough that a large card index is summed as it is read or written at no cost the user notices
// (a cryptographic checksum took longer than the load itself); it tells bytes apart, it guards against
// no attacker. The value is stored in files (BytesStamp): it never changes.
class BytesChecksum
{
public:
    void add(QByteArrayView bytes);
    // The checksum of every byte handed on so far; more may follow.
    [[nodiscard]] std::uint64_t value() const;
    [[nodiscard]] std::int64_t size() const { return size_; }

    [[nodiscard]] static std::uint64_t of(QByteArrayView bytes);

private:
    static constexpr int kStripe = 32;

    std::array<std::uint64_t, 4> lanes_{};
    std::array<unsigned char, kStripe> pending_{};
    int pendingSize_ = 0;
    std::int64_t size_ = 0;
    bool started_ = false;
};
