/*
 * Checks that opening an attachment asks the user first for any file the desktop would run or
 * install, and opens any other file straight away. Each case writes one file into a temporary
 * folder and sets or clears its owner's x bit. It then calls OpenFile with a message-box hook that
 * answers No and a recorder of opened URLs. A question shows as Declined, one box and no URL; an
 * ordinary file shows as Opened, no box and one URL.
 */
#include "controls/AttachmentOpener.h"

#include "platform/widgets/MessageBoxHook.h"
#include "support/OpenedUrls.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Result = AttachmentOpener::Result;

// The header for the case told only by its content. The literal is split after \x7f because a hex
// escape would otherwise take the following E as one of its digits. resize then pads the rest with
// zeros up to 64 bytes before two bytes are set.
QByteArray elfExecutableHeader()
{
    QByteArray header("\x7f"
                      "ELF\x02\x01\x01",
                      7);
    header.resize(64, '\0');
    header[16] = 2;  // ET_EXEC
    header[18] = 0x3e;
    return header;
}

// The question comes before the desktop gets a file it would run or install, told by the x bit,
// the name or the content; an ordinary document opens without one.
TEST(AttachmentOpener, AsksBeforeOpeningWhatTheDesktopWouldRunOrInstall)
{
    // Each row names its case for SCOPED_TRACE. A row's content may hold NUL bytes only when it
    // passes its length, as the Windows row does.
    const struct {
        const char* name;
        QString fileName;
        QByteArray content;
        bool executable;
        bool asks;
    } cases[] = {
        {"an executable file", "start", "echo", true, true},
        {"a launcher", "app.desktop", "[Desktop Entry]\n", false, true},
        {"a Windows program", "setup.exe", "MZ", false, true},
        {"a Windows installer", "paket.MSI", "x", false, true},
        {"a batch file", "a.bat", "@echo off\r\n", false, true},
        {"a command script", "a.cmd", "@echo off\r\n", false, true},
        {"a DOS program", "a.com", "x", false, true},
        {"a Java archive", "werkzeug.jar", "PK", false, true},
        {"a shell script without its x bit", "a.sh", "echo\n", false, true},
        {"an application image", "Werkzeug.AppImage", "x", false, true},
        {"a program told by its content", "programm", elfExecutableHeader(), false, true},
        {"a script told by its content", "skript", "#!/bin/sh\necho\n", false, true},
        {"a Windows program told by its content", "setup", QByteArray("MZ\x90\0\x03\0\0\0", 8), false, true},
        {"a text", "brief.txt", "Hallo\n", false, false},
        {"a text without a suffix", "notiz", "Hallo\n", false, false},
        {"a picture", "bild.png", "\x89PNG\r\n\x1a\n", false, false},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(c.fileName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        ASSERT_TRUE(file.setPermissions(c.executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     : QFile::ReadOwner | QFile::WriteOwner));
        // Hook and recorder are made anew for each case, so the counts below belong to that case
        // alone.
        MessageBoxHook boxes;  // answers No
        const OpenedUrls opened;
        EXPECT_EQ(AttachmentOpener::OpenFile(nullptr, path), c.asks ? Result::Declined : Result::Opened);
        EXPECT_EQ(boxes.asked().size(), c.asks ? 1 : 0);
        EXPECT_EQ(opened.urls.size(), c.asks ? 0 : 1);
    }
}

}  // namespace
