#pragma once

#include "platform/BytesStamp.h"
#include "platform/TextArena.h"
#include "platform/WString.h"

#include <QByteArray>
#include <QFile>

#include <optional>

#include <span>

// Reads the NUL-terminated Windows-1252 strings of a data file through a window of the file, so
// a large card index is never held twice (raw bytes and decoded text) while it loads. The bytes can be
// summed as they are read, so the file's stamp (which bytes a backup copy's work began from) costs no
// read of its own.
class DataFileReader
{
public:
    // `stamped`: the bytes are summed as they are read, for StampOfFile.
    explicit DataFileReader(const QString& path, bool stamped = false);

    [[nodiscard]] bool open();
    // Why open() failed: the system's words, or that the path names a folder.
    QString errorString() const { return openError_; }
    // The next string, or false when the file ends (or cannot be read) before its NUL; `text` then
    // holds the start of what was left (up to kUnterminatedStart bytes), which tells what began there.
    [[nodiscard]] bool next(WString& text);
    static constexpr qsizetype kUnterminatedStart = 64;
    // The next strings, one for each of `texts` (an entry's fields), decoded into the read's blocks
    // (TextArena); false when the file ends (or cannot be read) before the last one's NUL, and then
    // none is set.
    [[nodiscard]] bool next(std::span<WString> texts);
    // Moves past the next `count` strings without decoding them; false when the file ends first.
    [[nodiscard]] bool skip(qsizetype count) { return nextStrings(count) >= 0; }
    // Bytes not read yet: bounds what a claimed count can hold.
    qint64 remainingBytes() const { return fileSize_ - consumed_; }
    // The stamp of the file's bytes: those read so far and the rest, read now to the file's end;
    // none when the file could not be read to its end, or for a reader that was not `stamped`.
    [[nodiscard]] std::optional<BytesStamp> StampOfFile();

private:
    // Finds the next `count` strings in the window (filling it as needed) and moves past them: the
    // bytes they take, NULs included, now just before begin_; -1 when the file ends first.
    qsizetype nextStrings(qsizetype count);
    bool fill();
    // Reads into `target` what the file holds next, summed; 0 at its end, -1 when it cannot be read.
    qint64 readSummed(char* target, qint64 room);

    QString path_;
    QFile file_;
    QString openError_;
    QByteArray window_;
    TextArena arena_{0};
    qsizetype begin_ = 0;  // first unread byte in the window
    qsizetype end_ = 0;    // one past the last valid byte in the window
    qint64 fileSize_ = 0;
    qint64 consumed_ = 0;         // bytes handed out, NULs included
    qsizetype unterminated_ = 0;  // bytes after the last NUL, once the file has ended
    bool eof_ = false;
    std::optional<BytesChecksum> summed_;
    bool readFailed_ = false;
};
