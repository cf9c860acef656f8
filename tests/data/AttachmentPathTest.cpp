/*
 * Checks AttachmentPath's three jobs with table-driven cases: telling an address from a file item,
 * turning a stored item into an absolute path, and turning an absolute path back into the stored
 * form. Resolve takes the item, the card index's base folder and the program folder, in that
 * order, while MakeRelative takes the base first and the file second. The second Resolve test
 * builds real files in a temporary folder, because which folder wins depends on what exists on
 * disk.
 */
#include "data/AttachmentPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AttachmentPath, OnlyASchemeAtTheStartMakesAnAddress)
{
    const struct {
        const char* item;
        bool address;
    } cases[] = {
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"MailTo:a@b.de", true},
        {"ftp://x", true},
        {"news:de.comp", true},
        {"telnet://host", true},
        {"Outlook:Posteingang", true},
        {"Bilder/http://x", false},
        {"a mailto:b", false},
        {"Bilder/a.jpg", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttachmentPath::IsAddress(c.item), c.address) << c.item;
    // The narrower check keeps the same rule: capitals do not matter, but the position does.
    EXPECT_TRUE(AttachmentPath::IsOutlookAddress("OUTLOOK:x"));
    EXPECT_FALSE(AttachmentPath::IsOutlookAddress("x outlook:"));
}

TEST(AttachmentPath, RelativeItemsLieBelowTheBaseFolderOrTheProgramFolder)
{
    // A base with or without its trailing slash gives the same path, and backslashes become
    // slashes. An empty base falls back to the program folder given as the third argument. An item
    // that is already absolute, by a leading slash or a drive letter, comes back as written apart
    // from the slashes, so "C:\a.txt" becomes "C:/a.txt".
    const struct {
        const char* name;
        QString item;
        QString base;
        QString resolved;
    } cases[] = {
        {"base without its slash", "Bilder/a.jpg", "/daten", "/daten/Bilder/a.jpg"},
        {"base with its slash", "Bilder/a.jpg", "/daten/", "/daten/Bilder/a.jpg"},
        {"written on Windows", "Bilder\\a.jpg", "/daten", "/daten/Bilder/a.jpg"},
        {"no base: the program's folder", "a.txt", "", "/programm/a.txt"},
        {"absolute as written", "/tmp/a.txt", "/daten", "/tmp/a.txt"},
        {"a drive letter is absolute", "C:\\a.txt", "/daten", "C:/a.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttachmentPath::Resolve(c.item, c.base, "/programm"), c.resolved) << c.name;
}

TEST(AttachmentPath, AnItemMissingBelowTheBaseIsLookedForBelowTheProgramFolder)
{
    // Items of earlier versions were made relative to the program's folder.
    QTemporaryDir dir;
    const QString base = dir.filePath("daten");
    const QString program = dir.filePath("programm");
    // Each file is created empty by opening it for writing. mkpath makes its folder first, because
    // QFile does not create folders.
    for (const char* file : {"daten/beide.txt", "programm/beide.txt", "programm/alt.txt"}) {
        QDir().mkpath(QFileInfo(dir.filePath(file)).path());
        QFile(dir.filePath(file)).open(QIODevice::WriteOnly);
    }
    // A file below the base wins even when the program folder has one too. The program folder is
    // used only when the base lacks the file and the program folder holds it. When neither has it,
    // the result is the base path.
    const struct {
        const char* name;
        QString item;
        QString resolved;
    } cases[] = {
        {"in both: the base", "beide.txt", base + "/beide.txt"},
        {"only below the program", "alt.txt", program + "/alt.txt"},
        {"nowhere: the base", "fehlt.txt", base + "/fehlt.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttachmentPath::Resolve(c.item, base, program), c.resolved) << c.name;
}

TEST(AttachmentPath, RelativePathsAreMadeWithSlashes)
{
    // Results use slashes, and a base without its trailing slash is still taken as a folder. In
    // "two up", base /daten/a/b and file /x/c.txt climb three levels (b, a, daten) to the root and
    // then go down to x/c.txt. The drive letter matches whatever its case ("C:" and "c:").
    // Whatever cannot be made relative comes back unchanged with its backslashes: another drive, a
    // drive path against a slash base, a relative item, an address, an empty string, or an empty
    // base.
    const struct {
        const char* name;
        QString base;
        QString file;
        QString relative;
    } cases[] = {
        {"below the base", "/daten/", "/daten/Bilder/a.jpg", "Bilder/a.jpg"},
        {"in the base", "/daten", "/daten/a.jpg", "a.jpg"},
        {"beside the base", "/daten/Notizen/", "/daten/Texte/b.txt", "../Texte/b.txt"},
        {"two up", "/daten/a/b", "/x/c.txt", "../../../x/c.txt"},
        {"case-sensitive folders", "/Daten/", "/daten/a.txt", "../daten/a.txt"},
        {"Windows base and file", "C:\\Daten\\", "c:\\Daten\\Bilder\\a.jpg", "Bilder/a.jpg"},
        {"another drive unchanged", "C:\\Daten\\", "D:\\x.txt", "D:\\x.txt"},
        {"a drive file below a slash base unchanged", "/daten", "C:\\a.jpg", "C:\\a.jpg"},
        {"a relative item unchanged", "/daten", "Bilder/a.jpg", "Bilder/a.jpg"},
        {"an address unchanged", "/daten", "http://example.org/a", "http://example.org/a"},
        {"empty", "/daten", "", ""},
        {"no base: unchanged", "", "/daten/a.jpg", "/daten/a.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttachmentPath::MakeRelative(c.base, c.file), c.relative) << c.name;
}

}  // namespace
