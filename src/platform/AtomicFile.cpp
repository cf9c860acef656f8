#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

bool AtomicFile::write(const QString& path, QByteArrayView bytes, QString* error)
{
    return write(
        path, [bytes](QIODevice& device) { return device.write(bytes.data(), bytes.size()) == bytes.size(); },
        error);
}

bool AtomicFile::write(const QString& path, const std::function<bool(QIODevice&)>& produce, QString* error)
{
    QSaveFile file(path);
    // A rename cannot replace a file in a folder we may not create files in; the direct
    // write fallback would defeat the point, so such a folder is an error.
    file.setDirectWriteFallback(false);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && !produce(file)) {
        file.cancelWriting();
        ok = false;
    }
    ok = ok && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

bool AtomicFile::read(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
