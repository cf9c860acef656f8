#include "data/DataFileReader.h"

#include "platform/Cp1252.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kWindowBytes = qsizetype(1) << 20;

}  // namespace

DataFileReader::DataFileReader(const QString& path, bool stamped) : path_(path)
{
    if (stamped)
        summed_.emplace();
}

bool DataFileReader::open()
{
    QString error;
    if (!RegularFile::openForReading(path_, file_, &error)) {
        // A folder given as a data file is told in the user's words, not in the file system's.
        openError_ = QFileInfo(path_).isDir() ? QStringLiteral("Es ist ein Ordner.") : error;
        return false;
    }
    fileSize_ = file_.size();
    arena_ = TextArena(fileSize_);
    window_.resize(kWindowBytes);
    return true;
}

bool DataFileReader::next(WString& text)
{
    // The header's strings: each its own allocation, so a description read alone holds no block.
    const qsizetype length = nextStrings(1);
    if (length < 0) {
        // The window still holds the unterminated rest, just before begin_.
        text = Cp1252::decode(
            QByteArrayView(window_.constData() + begin_ - unterminated_, std::min(unterminated_, kUnterminatedStart)));
        return false;
    }
    text = Cp1252::decode(QByteArrayView(window_.constData() + begin_ - length, length - 1));
    return true;
}

bool DataFileReader::next(std::span<WString> texts)
{
    const qsizetype length = nextStrings(qsizetype(texts.size()));
    if (length < 0)
        return false;
    arena_.decodeNulTerminated(QByteArrayView(window_.constData() + begin_ - length, length), texts);
    return true;
}

qsizetype DataFileReader::nextStrings(qsizetype count)
{
    qsizetype searched = begin_;
    qsizetype found = 0;
    for (;;) {
        const char* base = window_.constData();
        for (; found < count; ++found) {
            const auto* nul = static_cast<const char*>(std::memchr(base + searched, 0, size_t(end_ - searched)));
            if (!nul)
                break;
            searched = nul - base + 1;
        }
        if (found == count) {
            const qsizetype length = searched - begin_;
            begin_ = searched;
            consumed_ += length;
            return length;
        }
        const qsizetype pending = end_ - begin_;
        const qsizetype searchedPending = searched - begin_;
        if (eof_ || !fill()) {
            consumed_ += pending;
            unterminated_ = end_ - begin_;
            begin_ = end_;
            return -1;
        }
        searched = searchedPending;  // fill() moved the pending bytes to the start of the window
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
    const qint64 got = readSummed(window_.data() + end_, window_.size() - end_);
    if (got <= 0) {
        eof_ = true;
        return false;
    }
    end_ += qsizetype(got);
    return true;
}

qint64 DataFileReader::readSummed(char* target, qint64 room)
{
    const qint64 got = file_.read(target, room);
    if (got < 0)
        readFailed_ = true;
    if (got > 0 && summed_)
        summed_->add(QByteArrayView(target, qsizetype(got)));
    return got;
}

std::optional<BytesStamp> DataFileReader::StampOfFile()
{
    // Bytes after the last entry (a line end a copy tool appended) belong to the file all the same.
    QByteArray rest;
    while (summed_ && !eof_ && !readFailed_) {
        rest.resize(kWindowBytes);
        if (readSummed(rest.data(), rest.size()) <= 0)
            eof_ = true;
    }
    if (!summed_ || readFailed_ || !file_.isOpen())
        return std::nullopt;
    return BytesStamp::Of(*summed_);
}
