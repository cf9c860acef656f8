/*
 * Decodes a batch of NUL-terminated Windows-1252 strings into large shared char16_t blocks and
 * hands out strings that point into them: take finds room, and decodeNulTerminated cuts the
 * strings out.
 */
#include "platform/TextArena.h"

#include "platform/Cp1252.h"
#include "platform/HeapPolicy.h"

#include <algorithm>
#include <cstring>

TextArena::TextArena(qint64 expectedBytes) : expectedBytes_(expectedBytes) {}

char16_t* TextArena::take(qsizetype units)
{
    // A new block is made when there is none yet or the rest of the current one is too small; the
    // old block lives on in the strings that share it.
    if (!block_.d_ptr() || block_.constAllocatedCapacity() - used_ < units) {
        // The block is sized to what the read still expects, capped at kBlockUnits and never below
        // the request: expecting 1,000 units and taking 1,000 gives a block of 1,000.
        const qsizetype capacity = std::max(units, qsizetype(std::min<qint64>(kBlockUnits, expectedBytes_)));
        block_ = QString::DataPointer(QTypedArrayData<char16_t>::allocate(capacity));
        HeapPolicy::PreferHugePages(block_.data(), size_t(capacity) * sizeof(char16_t));
        used_ = 0;
    }
    char16_t* room = block_.data() + used_;
    used_ += units;
    expectedBytes_ -= units;
    return room;
}

void TextArena::decodeNulTerminated(QByteArrayView bytes, std::span<WString> texts)
{
    Q_ASSERT(!bytes.isEmpty() && bytes.back() == 0);
    char16_t* out = take(bytes.size());
    // Every NUL byte decodes to U+0000, so one pass leaves each string terminated in place.
    Cp1252::decodeInto(out, bytes);
    const auto* in = bytes.data();
    qsizetype begin = 0;
    for (WString& text : texts) {
        const auto* nul = static_cast<const char*>(std::memchr(in + begin, 0, size_t(bytes.size() - begin)));
        Q_ASSERT(nul);
        // For bytes "ab\0\0c\0" and three texts, the lengths are 2, 0 and 1, at begins 0, 3 and 4.
        const qsizetype length = nul - in - begin;
        if (length == 0) {
            text = Cp1252::decode({});  // empty as a decoded string is, sharing nothing
        } else {
            QString::DataPointer part(block_);
            part.setBegin(out + begin);
            part.size = length;
            text = WString(QString(std::move(part)));
        }
        begin += length + 1;
    }
}
