#pragma once

#include "support/FileBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fixtures {

// What a reader may find at a file's name, made at `path` in the folder `dir`. Only a regular file is
// read; anything else is refused in the words of `refusal` ("%1": the name read).
struct WhatIsAtAName {
    std::string name;
    std::function<void(const QString& path, const QString& dir)> make;
    bool regular;
    QString refusal;

    QString refusalOf(const QString& path) const { return refusal.contains(u"%1") ? refusal.arg(path) : refusal; }
};

inline const QByteArray kRegularFileBytes = "Lesezeichen";

inline const QString kNoRegularFileWords =
    QString::fromUtf16(u"\"%1\" ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket.");

inline void makePipe(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// A socket bound at `path`, left behind as a name when its descriptor closes.
inline void makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path)) << name.constData();
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    const int bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::close(socket);
    ASSERT_EQ(bound, 0);
}

inline const std::vector<WhatIsAtAName>& whatIsAtAName()
{
    static const std::vector<WhatIsAtAName> rows = {
        {"ARegularFile",
         [](const QString& path, const QString&) { writeFileBytes(path, kRegularFileBytes); },
         true,
         {}},
        {"APipe", [](const QString& path, const QString&) { makePipe(path); }, false, kNoRegularFileWords},
        {"ALinkToAPipe",
         [](const QString& path, const QString& dir) {
             makePipe(QDir(dir).filePath("rohr"));
             ASSERT_TRUE(QFile::link(QDir(dir).filePath("rohr"), path));
         },
         false, kNoRegularFileWords},
        {"ASocket", [](const QString& path, const QString&) { makeSocket(path); }, false, kNoRegularFileWords},
        // A device that never ends: read, it would take all the memory there is.
        {"ALinkToADevice", [](const QString& path, const QString&) { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
         false, kNoRegularFileWords},
        {"AFolder", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkpath(path)); }, false,
         QCoreApplication::translate("QSaveFile", "Filename refers to a directory")},
    };
    return rows;
}

}  // namespace fixtures
