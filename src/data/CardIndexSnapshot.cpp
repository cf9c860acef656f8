/*
 * Writes the snapshot in data file order: header, description, entry count, then every field of
 * each entry. Save goes through AtomicFile and passes no stop flag.
 */
#include "data/CardIndexSnapshot.h"

#include "data/DataFileHeader.h"
#include "data/DataFileWriter.h"
#include "platform/AtomicFile.h"

bool CardIndexSnapshot::WriteTo(QIODevice& device, const std::atomic<bool>* stop) const
{
    DataFileWriter writer(device);
    writer.append(DataFileHeader::kCurrentHeader);
    writer.append(description);
    writer.append(QString::number(entries.size()));
    for (const SDaten& entry : entries) {
        // The stop flag is checked only between entries, so an entry is never left half written.
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        for (const WString& field : entry.fields)
            writer.append(field);
    }
    return writer.finish();
}

bool CardIndexSnapshot::Save(const QString& path, QString* error) const
{
    if (entries.isEmpty())
        return AtomicFile::remove(path, error);
    return AtomicFile::write(
        path, [this](QIODevice& device) { return WriteTo(device); }, error);
}
