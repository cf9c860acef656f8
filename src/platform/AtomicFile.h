#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Every file the program writes goes through a temporary file and a rename, so a failed
// write never leaves a half-written file behind.
class AtomicFile
{
public:
    // Writes `bytes` as the whole new content of `path`. On failure returns false and,
    // when `error` is given, a reason for the user.
    [[nodiscard]] static bool write(const QString& path, QByteArrayView bytes, QString* error = nullptr);
    // The same for content written piece by piece by `produce` (large files that should not be
    // built in memory first). The file on disk changes only when `produce` returns true and
    // every write succeeded.
    [[nodiscard]] static bool write(const QString& path, const std::function<bool(QIODevice&)>& produce, QString* error = nullptr);
    // Reads the whole file; false when it cannot be opened or read.
    [[nodiscard]] static bool read(const QString& path, QByteArray& bytes, QString* error = nullptr);
};
