/*
 * Strings collect in a window that flush writes to the device once it reaches 1 MiB, and at
 * finish.
 */
#include "data/DataFileWriter.h"

#include "platform/Cp1252.h"

#include <QIODevice>

namespace {

constexpr qsizetype kWindowBytes = qsizetype(1) << 20;

}  // namespace

DataFileWriter::DataFileWriter(QIODevice& device) : device_(device)
{
    window_.reserve(kWindowBytes + 64);
}

void DataFileWriter::append(QStringView text)
{
    Cp1252::appendNulTerminated(window_, text);
    if (window_.size() >= kWindowBytes)
        flush();
}

bool DataFileWriter::finish()
{
    flush();
    return ok_;
}

void DataFileWriter::flush()
{
    // After one failed write ok_ stays false, so later windows are dropped unwritten, yet still
    // emptied.
    if (ok_ && !window_.isEmpty())
        ok_ = device_.write(window_) == window_.size();
    window_.resize(0);
}
