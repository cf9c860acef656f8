/*
 * Streams the optional version header, the count and each chosen entry's fields into the temporary
 * file that AtomicFile::write handles; a stop or a failed write makes the lambda return false, and
 * the old file stays.
 */
#include "data/ExchangeFileWriter.h"

#include "data/DataFileHeader.h"
#include "data/DataFileWriter.h"
#include "platform/AtomicFile.h"

bool ExchangeFileWriter::Write(const QString& path, const WArray<long>& numbers, bool withTitles, QString* error,
                               const std::atomic<bool>* stop) const
{
    return AtomicFile::write(
        path,
        [&](QIODevice& device) {
            DataFileWriter writer(device);
            if (withTitles) {
                writer.append(DataFileHeader::kCurrentHeader);
                writer.append(u"");
            }
            // The count is that of numbers, and each number writes one record, even an
            // out-of-range one, so count and records agree.
            writer.append(QString::number(numbers.size()));
            const SDaten empty;
            for (const long number : numbers) {
                if (stop && stop->load(std::memory_order_relaxed))
                    return false;
                const bool inRange = number >= 1 && number <= entries_.size();
                const SDaten& entry = inRange ? entries_[number - 1] : empty;
                for (int field = 0; field < SDaten::kFieldCount; ++field) {
                    // Break, not continue: without titles, Title and every field after it are left
                    // out.
                    if (field == SDaten::Title && !withTitles)
                        break;
                    // An empty References string keeps the field in its place.
                    writer.append(field == SDaten::References ? QStringView() : QStringView(entry[field]));
                }
            }
            return writer.finish();
        },
        error);
}
