#pragma once

#include "data/SDaten.h"
#include "platform/WArray.h"

#include <QString>

#include <atomic>

// Writes chosen entries as an exchange file: with titles a version 2.6 file with an empty
// description, without titles the oldest layout. References are never written: entry indexes
// would not fit the card index that reads the file.
class ExchangeFileWriter
{
public:
    // `entries` is the card index (on a worker thread a copy of it).
    explicit ExchangeFileWriter(const WArray<SDaten>& entries) : entries_(entries) {}

    // Writes the entries `numbers` (1-based, list order; a number outside the card index writes
    // an empty record) through a temporary file. False (with a reason) when the file could not
    // be written or `stop` was set meanwhile (tested before each entry); the old file then stays
    // as it was.
    [[nodiscard]] bool Write(const QString& path, const WArray<long>& numbers, bool withTitles,
                             QString* error = nullptr, const std::atomic<bool>* stop = nullptr) const;

private:
    const WArray<SDaten>& entries_;
};
