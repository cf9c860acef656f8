/*
 * Tests CommandLine, which turns either the program's argument list or a single argument text into
 * a data-file path and an optional entry number. The cases cover quoting in argument text and
 * making relative paths absolute against the current folder. They also cover checking that an
 * entry number lies within a card index of a given size, and whether the path names an existing
 * file or folder.
 */
#include "mainwindow/CommandLine.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ArgumentTextRule)
{
    // Without a double quote, the whole text is one path and there is no entry. With a quoted
    // path, the next word is the entry, read from its leading digits with its sign: "12abc" gives
    // 12, "zwei" gives 0, and "-3 9" gives -3. Single quotes with a backslash escape quote a path
    // too, and the entry word may itself be quoted.
    const struct {
        QString text;
        QString path;
        bool hasEntry;
        qint64 entry;
    } cases[] = {
        {"/Daten/a b.nhn 25", "/Daten/a b.nhn 25", false, 0},  // no double quote: one path
        {"\"/daten/a b.nhn\" 25", "/daten/a b.nhn", true, 25},
        {"\"/daten/a.nhn\"", "/daten/a.nhn", false, 0},
        {"  \"/x.nhn\"   -3 9", "/x.nhn", true, -3},
        {"\"/x.nhn\" zwei", "/x.nhn", true, 0},
        {"\"/x.nhn\" 12abc", "/x.nhn", true, 12},
        {"'/mit \\' quote.nhn' \"4\"", "/mit ' quote.nhn", true, 4},
        {"", "", false, 0},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::FromArgumentText(c.text);
        EXPECT_EQ(line.path(), c.path) << c.text.toStdString();
        EXPECT_EQ(line.hasEntryNumber(), c.hasEntry) << c.text.toStdString();
        EXPECT_EQ(line.entryNumber(), c.entry) << c.text.toStdString();
    }
}

// A path is stored as the data file used last and handed to a running program, whose working
// folders are others: it is made absolute from the folder of the start.
TEST(CommandLine, ARelativePathIsTakenFromTheStartsFolder)
{
    // Relative paths are expected to be joined to QDir::currentPath(). arguments() holds the path
    // and entry as strings, but stays empty for no path and for an argument text holding only a
    // path.
    const QString here = QDir::currentPath();
    const struct {
        std::string name;
        CommandLine line;
        QString path;
        QStringList arguments;
    } cases[] = {
        {"AName", CommandLine::FromArguments({"k.nhn", "3"}), here + "/k.nhn", {here + "/k.nhn", "3"}},
        {"ANameInAFolder", CommandLine::FromArguments({"daten/k.nhn"}), here + "/daten/k.nhn", {here + "/daten/k.nhn"}},
        {"AnAbsolutePath", CommandLine::FromArguments({"/a/k.nhn"}), "/a/k.nhn", {"/a/k.nhn"}},
        {"NoPath", CommandLine::FromArguments({}), "", {}},
        {"AnArgumentTextOfOnePath", CommandLine::FromArgumentText("k.nhn"), here + "/k.nhn", {}},
        {"AnArgumentTextWithAnEntry",
         CommandLine::FromArgumentText("\"k.nhn\" 4"),
         here + "/k.nhn",
         {here + "/k.nhn", "4"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.line.path(), c.path) << c.name;
        EXPECT_EQ(c.line.arguments(), c.arguments) << c.name;
    }
}

TEST(CommandLine, ShellArgumentsArePathAndEntry)
{
    const CommandLine both = CommandLine::FromArguments({"/d/some file.nhn", "2"});
    EXPECT_EQ(both.path(), "/d/some file.nhn");
    // Entry 2 lies within a card index of 5, so it is returned unchanged.
    EXPECT_EQ(both.EntryWithin(5), 2u);
    const CommandLine none = CommandLine::FromArguments({});
    EXPECT_TRUE(none.path().isEmpty());
    EXPECT_FALSE(none.NamesExistingPath());
}

TEST(CommandLine, EntryNumberMustLieWithinTheCardIndex)
{
    // An entry is accepted only from 1 to `count`, so 25 of 30 passes. 25 of 24, zero, a negative
    // number, a non-number, a missing entry, a value too large to parse, and any entry of an empty
    // card index all give nullopt.
    const struct {
        QStringList arguments;
        unsigned count;
        std::optional<unsigned> entry;
    } cases[] = {
        {{"a", "25"}, 30, 25u},
        {{"a", "25"}, 24, std::nullopt},
        {{"a", "0"}, 5, std::nullopt},
        {{"a", "-1"}, 5, std::nullopt},
        {{"a", "x"}, 5, std::nullopt},
        {{"a"}, 5, std::nullopt},
        {{"a", "99999999999999999999"}, 5, std::nullopt},
        {{"a", "1"}, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine::FromArguments(c.arguments).EntryWithin(c.count), c.entry)
            << c.arguments.join(' ').toStdString() << " of " << c.count;
}

// A folder is named as well, so the load can refuse it and say why; a missing path is not.
TEST(CommandLine, AFileOrAFolderIsNamedAMissingPathIsNot)
{
    // The temporary folder and its file are removed when `dir` goes out of scope. The file is
    // written empty because only its existence matters here.
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("a.nhn"), QByteArray());
    EXPECT_TRUE(CommandLine::FromArguments({dir.filePath("a.nhn")}).NamesExistingPath());
    EXPECT_TRUE(CommandLine::FromArguments({dir.path()}).NamesExistingPath());
    EXPECT_FALSE(CommandLine::FromArguments({dir.filePath("missing.nhn")}).NamesExistingPath());
}

}  // namespace
