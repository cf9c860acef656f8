/*
 * Checks FileKind, which tells a path's kind from its ending alone, regardless of case. It also
 * checks how BesideOnDisk and DataFileNaming find the related file of a card index in a real
 * folder. Tables of rows feed parameterised tests, each named by its row through RowName. Each row
 * writes its files into a temporary folder before asking, because the answer depends on which
 * spellings of a name exist on disk.
 */
#include "data/FileKind.h"

#include "support/FileBytes.h"
#include "support/RowName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::RowName;
using Kind = FileKind::Kind;

struct KindCase {
    std::string name;
    QString path;
    Kind kind;
};

// Only the ending of the last path component counts. An ending on a folder, including a Windows
// path with backslashes, or one that merely begins like a known ending (.nhnx), gives Other.
const KindCase kKinds[] = {
    {"ADataFile", "/d/u.nhn", Kind::DataFile},
    {"ADataFileInCapitals", "/d/U.NHN", Kind::DataFile},
    {"ABackupCopy", "/d/u.nhb", Kind::BackupCopy},
    {"ABackupCopyInCapitals", "/d/U.NHB", Kind::BackupCopy},
    {"ABackupCopyInMixedCase", "/d/U.nHb", Kind::BackupCopy},
    {"Bookmarks", "/d/u.NHL", Kind::Bookmarks},
    {"AnExchangeFile", "/d/x.Nhx", Kind::Exchange},
    {"ACsvFile", "/d/x.CSV", Kind::Csv},
    {"SavedResults", "/d/u.NHS", Kind::SavedResults},
    {"AText", "/d/u.txt", Kind::Other},
    {"NoEnding", "/d/u", Kind::Other},
    {"AnEndingOfTheFolderOnly", "/d/ordner.nhn/u", Kind::Other},
    {"AnEndingOfAWindowsFolderOnly", "C:\\d.nhn\\u", Kind::Other},
    {"AnEndingThatOnlyBeginsAsOne", "/d/u.nhnx", Kind::Other},
};

class FileKindOf : public ::testing::TestWithParam<KindCase>
{};

TEST_P(FileKindOf, AName)
{
    EXPECT_EQ(FileKind::Of(GetParam().path), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(FileKind, FileKindOf, ::testing::ValuesIn(kKinds), RowName());

// Paths in a row are relative to the temporary folder; the test joins them to it before calling
// and before comparing.
struct BesideCase {
    std::string name;
    QStringList there;  // files in the folder
    QString path;
    Kind kind;
    QString beside;
};

// The expectations encode the rules. An existing side file is returned in whatever case its ending
// has. Where two spellings of the data file exist, a side file in the other one's case belongs to
// that one (k.nhn beside k.NHN and k.NHB gives k.nhb). With nothing on disk, the new ending
// follows the old ending's case, and a mixed-case ending gives lower case. A path whose ending is
// not the card index's own keeps it and gets the new ending appended.
const BesideCase kBeside[] = {
    {"TheCopyOfADataFile", {}, "u.nhn", Kind::BackupCopy, "u.nhb"},
    {"TheCopyOfADataFileInCapitalsBeforeItExists", {}, "U.NHN", Kind::BackupCopy, "U.NHB"},
    {"TheCopyInLowerCaseOfADataFileInCapitals", {"U.NHN", "U.nhb"}, "U.NHN", Kind::BackupCopy, "U.nhb"},
    {"TheCopyInCapitalsBesideAStaleOneInLowerCase", {"U.NHN", "U.nhb", "U.NHB"}, "U.NHN", Kind::BackupCopy, "U.NHB"},
    {"TheCopyInLowerCaseBesideOneInCapitals", {"u.nhn", "u.nhb", "u.NHB"}, "u.nhn", Kind::BackupCopy, "u.nhb"},
    {"TheCopyInCapitalsOfADataFileInLowerCase", {"u.nhn", "u.NHB"}, "u.nhn", Kind::BackupCopy, "u.NHB"},
    {"TheCopyInMixedCase", {"u.nhn", "u.nHb"}, "u.nhn", Kind::BackupCopy, "u.nHb"},
    {"NotTheCopyOfTheDataFileInCapitals", {"k.nhn", "k.NHN", "k.NHB"}, "k.nhn", Kind::BackupCopy, "k.nhb"},
    {"NotTheBookmarksOfTheDataFileInLowerCase", {"k.nhn", "k.NHN", "k.nhl"}, "k.NHN", Kind::Bookmarks, "k.NHL"},
    {"NotTheCopysBookmarksOfTheCopyInLowerCase", {"k.nhb", "k.NHB", "k.nhbl"}, "k.NHB", Kind::CopyBookmarks, "k.NHBL"},
    {"TheDataFileOfACopyInCapitals", {}, "U.NHB", Kind::DataFile, "U.NHN"},
    {"TheDataFileInLowerCaseOfACopyInCapitals", {"U.NHB", "U.nhn"}, "U.NHB", Kind::DataFile, "U.nhn"},
    {"NotTheDataFileOfTheCopyInLowerCase", {"U.NHB", "U.nhb", "U.nhn"}, "U.NHB", Kind::DataFile, "U.NHN"},
    {"TheCopyOfAnExchangeFile", {"Kartei.nhn", "Kartei.nhb"}, "Kartei.nhx", Kind::BackupCopy, "Kartei.nhx.nhb"},
    {"TheBookmarksOfADataFileOfAnotherEnding", {"Rezepte.nhl"}, "Rezepte.bak", Kind::Bookmarks, "Rezepte.bak.nhl"},
    {"TheCopyOfACsvFile", {}, "Kartei.csv", Kind::BackupCopy, "Kartei.csv.nhb"},
    {"TheCopysBookmarksOfACopyOfAnotherEnding", {}, "Kartei.csv.nhb", Kind::CopyBookmarks, "Kartei.csv.nhbl"},
    {"TheCopyOfAnotherEndingInCapitals", {}, "REZEPTE.BAK", Kind::BackupCopy, "REZEPTE.BAK.NHB"},
    {"TheCopyOfADataFileNamedLikeTheCopysBookmarks", {"z.nhn"}, "z.nhbl", Kind::BackupCopy, "z.nhbl.nhb"},
    // Whose copy it is, the name cannot say ("Rezepte.bak" gives it too): its record does.
    {"TheDataFileOfACopyOfAnotherEndingByItsName",
     {"Rezepte.bak.nhb"},
     "Rezepte.bak.nhb",
     Kind::DataFile,
     "Rezepte.bak.nhn"},
    {"TheDataFileOfACopyOfADataFileOfTwoEndings", {"u.bak.nhn"}, "u.bak.nhb", Kind::DataFile, "u.bak.nhn"},
    {"TheBookmarksOfANameWithoutEnding", {}, "u", Kind::Bookmarks, "u.nhl"},
    {"TheSavedResultsOfADataFileInMixedCase", {}, "u.Nhn", Kind::SavedResults, "u.nhs"},
    {"AnotherBaseNameIsAnotherFile", {"U.nhb"}, "u.nhn", Kind::BackupCopy, "u.nhb"},
};

class FileKindBeside : public ::testing::TestWithParam<BesideCase>
{
protected:
    // gtest builds a new fixture for every row, so each row starts in an empty folder and never
    // sees another row's files.
    QTemporaryDir dir;
};

TEST_P(FileKindBeside, AFileOfTheCardIndex)
{
    const BesideCase& row = GetParam();
    // Only the names matter, so each file holds a single byte.
    for (const QString& name : row.there)
        writeFileBytes(dir.filePath(name), "x");
    EXPECT_EQ(FileKind::BesideOnDisk(dir.filePath(row.path), row.kind), dir.filePath(row.beside));
}

INSTANTIATE_TEST_SUITE_P(FileKind, FileKindBeside, ::testing::ValuesIn(kBeside), RowName());

TEST(FileKindBeside, NoFileNoName)
{
    // An empty path, and one ending in a slash with no file name, both give an empty string.
    EXPECT_TRUE(FileKind::BesideOnDisk(QString(), Kind::BackupCopy).isEmpty());
    EXPECT_TRUE(FileKind::BesideOnDisk(QStringLiteral("/d/"), Kind::BackupCopy).isEmpty());
}

}  // namespace

// The existing card index of the card index's own ending whose side file a name is; none where that
// card index is not there, or where its side file has another name.
TEST(FileKind, TheDataFileNamingASideFile)
{
    // When both spellings exist, the data file in lower case wins (k.nhn over k.Nhn). A bare file
    // named like the card index without its ending, such as Kartei, never counts as the card
    // index.
    const struct {
        const char* what;
        QStringList there;
        const char* side;
        const char* dataFile;  // empty for none
    } rows[] = {
        {"the copy", {"Kartei.nhn", "Kartei"}, "Kartei.nhb", "Kartei.nhn"},
        {"the bookmarks of a hidden name", {".Kartei.nhn", ".Kartei"}, ".Kartei.nhl", ".Kartei.nhn"},
        {"the copy of an ending in mixed case", {"k.Nhn"}, "k.nhb", "k.Nhn"},
        {"the copy of the ending in lower case first", {"k.Nhn", "k.nhn"}, "k.nhb", "k.nhn"},
        {"the saved results of two endings", {"Rezepte.bak.nhn", "Rezepte.bak"}, "Rezepte.bak.nhs", "Rezepte.bak.nhn"},
        {"the copy's bookmarks in capitals", {"U.NHN"}, "U.NHBL", "U.NHN"},
        {"no card index of that name", {"Kartei"}, "Kartei.nhb", ""},
        {"a folder of that name", {}, "Ordner.nhb", ""},
        {"no side file", {"Kartei.nhn"}, "Kartei.nhx", ""},
    };
    for (const auto& row : rows) {
        // All rows share one test, so the trace names the failing row.
        SCOPED_TRACE(row.what);
        // A fresh folder per row keeps one row's files from satisfying another row.
        QTemporaryDir dir;
        for (const QString& name : row.there)
            writeFileBytes(dir.filePath(name), "x");
        // Every row gets a folder named Ordner.nhn, so the Ordner.nhb row shows that a directory
        // bearing the data file's name is not taken for it.
        QDir(dir.path()).mkdir("Ordner.nhn");
        const QString dataFile = FileKind::DataFileNaming(dir.filePath(row.side));
        // An empty dataFile string in a row means DataFileNaming must return an empty QString.
        EXPECT_EQ(dataFile, *row.dataFile ? dir.filePath(row.dataFile) : QString());
    }
}
