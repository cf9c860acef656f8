/*
 * Checks that FileExtension::of reads the extension from the last path component only, and that
 * replaced swaps it for a new one. Dots in folder names are not extensions, and a name starting
 * with a dot counts wholly as its extension.
 */
#include "platform/FileExtension.h"

#include <gtest/gtest.h>

namespace {

// A dot in a folder name, also behind a Windows backslash, is no extension, so ".nhl" is appended.
// Only the last extension of "b.tar.nhb" is replaced, and an empty path or one ending in a
// separator stays empty.
TEST(FileExtension, ReplacesOnlyTheFileNamesExtension)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* replaced;
    } cases[] = {
        {"/home/anna/haupt.nhn", ".nhn", "/home/anna/haupt.nhl"},
        {"/home/an.na/haupt", "", "/home/an.na/haupt.nhl"},
        {"C:\\Da.ten\\haupt", "", "C:\\Da.ten\\haupt.nhl"},
        {"/a/b.tar.nhb", ".nhb", "/a/b.tar.nhl"},
        {"/a/.versteckt", ".versteckt", "/a/.nhl"},
        {"", "", ""},
        {"/home/anna/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExtension::of(QString::fromUtf8(c.path)), QString::fromUtf8(c.extension));
        EXPECT_EQ(FileExtension::replaced(QString::fromUtf8(c.path), u".nhl"), QString::fromUtf8(c.replaced));
    }
}

// A replacement given without its dot gets one, so "nhn" yields "/a/b.nhn".
TEST(FileExtension, PutsOnTheMissingPoint)
{
    EXPECT_EQ(FileExtension::replaced(QStringLiteral("/a/b.nhb"), u"nhn"), QStringLiteral("/a/b.nhn"));
}

}  // namespace
