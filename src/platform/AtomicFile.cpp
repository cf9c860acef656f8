#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

bool AtomicFile::write(const QString& path, QByteArrayView bytes, QString* error)
{
    QSaveFile file(path);
    // A rename cannot replace a file in a folder we may not create files in; the direct
    // write fallback would defeat the point, so such a folder is an error.
    file.setDirectWriteFallback(false);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size()
                    && file.commit();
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
