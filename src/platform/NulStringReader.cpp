/*
 * Walks the buffer string by string: each call decodes from the current position up to the next
 * NUL and then moves past that NUL.
 */
#include "platform/NulStringReader.h"

#include "platform/Cp1252.h"

#include <cstring>

NulStringReader::NulStringReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

bool NulStringReader::next(QString& text)
{
    if (atEnd())
        return false;
    const char* begin = bytes_.constData() + position_;
    const auto* end = static_cast<const char*>(std::memchr(begin, 0, size_t(bytes_.size() - position_)));
    // With no NUL left, the position jumps to the end, so every later call returns false at once.
    if (!end) {
        position_ = bytes_.size();
        return false;
    }
    text = Cp1252::decode(QByteArrayView(begin, end - begin));
    position_ = end - bytes_.constData() + 1;
    return true;
}
