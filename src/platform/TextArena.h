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
//
// The strings are made through Qt's internal data pointer (QString::DataPointer from
// QTypedArrayData::allocate, setBegin and size set by hand, the QString(DataPointer&&)
// constructor), which Qt keeps free to change between versions. What this relies on:
// - a string whose begin lies inside the block holds one reference to the whole block, and a
//   copy of it one more, without copying the text;
// - every change of a string made while the block is shared copies the string out first and
//   leaves the block's bytes alone (the neighbours and copies are unchanged);
// - reading the text (utf16, constData) takes it where it lies: the NUL after each string is
//   its end, and Qt does not copy a string whose data it allocated itself;
// - the block is freed with its last string, whatever frees it: a text taken from the card index
//   stays readable after the arena and the card index are gone.
// tests/platform/TextArenaTest.cpp and the card index's sharing test check each of these, so a Qt
// upgrade that breaks one fails there and not in a user's file.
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
