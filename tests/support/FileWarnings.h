#pragma once

#include <QMutex>
#include <QStringList>

// The warnings the program logs about its files (category "notizenhorst.files", e.g. a folder
// that could not be synced after a save) are never silent in tests: while a FileWarnings lives it
// collects them for the test to check; without one, each fails the running test.
class FileWarnings
{
public:
    FileWarnings();
    ~FileWarnings();
    FileWarnings(const FileWarnings&) = delete;
    FileWarnings& operator=(const FileWarnings&) = delete;

    QStringList messages() const;

    // Once, from the test main.
    static void installHandler();

private:
    void add(const QString& message);

    mutable QMutex mutex_;
    QStringList messages_;
    FileWarnings* previous_;
};
