#include "data/DataFileReader.h"

#include "platform/Cp1252.h"

#include <cstring>

namespace {

constexpr qsizetype kWindowBytes = qsizetype(1) << 20;

}  // namespace

DataFileReader::DataFileReader(const QString& path) : file_(path) {}

bool DataFileReader::open()
{
    if (!file_.open(QIODevice::ReadOnly))
        return false;
    fileSize_ = file_.size();
    window_.resize(kWindowBytes);
    return true;
}

bool DataFileReader::next(WString& text)
{
    qsizetype searched = begin_;
    for (;;) {
        const char* base = window_.constData();
        const auto* nul = static_cast<const char*>(std::memchr(base + searched, 0, size_t(end_ - searched)));
        if (nul) {
            const qsizetype length = nul - (base + begin_);
            text = Cp1252::decode(QByteArrayView(base + begin_, length));
            begin_ += length + 1;
            consumed_ += length + 1;
            return true;
        }
        const qsizetype pending = end_ - begin_;
        if (eof_ || !fill()) {
            consumed_ += pending;
            begin_ = end_;
            return false;
        }
        searched = pending;  // fill() moved the pending bytes to the start of the window
    }
}

bool DataFileReader::fill()
{
    const qsizetype pending = end_ - begin_;
    if (begin_ > 0 && pending > 0)
        std::memmove(window_.data(), window_.constData() + begin_, size_t(pending));
    begin_ = 0;
    end_ = pending;
    // One string longer than the window: the window grows to hold it whole.
    if (end_ == window_.size())
        window_.resize(window_.size() * 2);
    const qint64 got = file_.read(window_.data() + end_, window_.size() - end_);
    if (got <= 0) {
        eof_ = true;
        return false;
    }
    end_ += qsizetype(got);
    return true;
}
