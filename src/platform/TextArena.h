#pragma once

#include "platform/WString.h"

#include <QByteArrayView>

#include <span>

// Where the strings of one large read live: a few big blocks instead of one allocation a string.
// Each string points into its block and shares it (the block lives while any of its strings does;
// changing a string copies it out first, as for any shared string). A card index of 100,000
// entries otherwise makes some 600,000 allocations, and on a virtual machine the page faults of
// that heap cost more than the decoding; the blocks take huge pages where the system allows.
// A string kept past the read keeps its whole block (up to kBlockUnits) alive.
class TextArena
{
public:
    static constexpr qsizetype kBlockUnits = qsizetype(16) << 20;  // 32 MB: the heap maps it on its own

    // `expectedBytes`: what the read will decode at most (a small file gets a small block).
    explicit TextArena(qint64 expectedBytes);

    // `bytes` holds one NUL-terminated Windows-1252 string for each of `texts` and nothing more (it
    // ends with a NUL): decoded in one pass into the current block, each NUL staying as the end of
    // its string. Empty strings take no part of the block.
    void decodeNulTerminated(QByteArrayView bytes, std::span<WString> texts);

private:
    // `units` of room in a block, a new block when the current one is too full.
    char16_t* take(qsizetype units);

    QString::DataPointer block_;
    qsizetype used_ = 0;
    qint64 expectedBytes_;
};
