// Sets of a card index's files renamed and copied together, names that give the same side-file names,
// and a crash between a backup copy and its record: every data file asked gets the same answer, and
// the card index whose files they are keeps them.
#include "services/SideFileOwner.h"

#include "data/WDaten.h"
#include "platform/AtomicFile.h"
#include "services/CardIndexWriter.h"
#include "services/WLesezeichen.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"
#include "support/RowName.h"
#include "support/StampedCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using fixtures::RowName;

// A folder of card indexes, changed as the program and the user change it.
class Folder
{
public:
    QString path(const QString& name) const { return dir_.filePath(name); }

    void cardIndex(const QString& name, int entries) { ASSERT_TRUE(fixtures::writeDataFile(path(name), entries)); }

    // The program writes the copy of `name` holding `entries` entries. Killed before the record that
    // follows the copy (`recordFollows` false), it leaves what the writer had written up to then.
    void copy(const QString& name, int entries, bool recordFollows = true)
    {
        WDaten data;
        for (int n = 1; n <= entries; ++n)
            data.AppendEntry(fixtures::sampleEntry(n));
        WSettings settings;
        settings.Autobackup = true;
        settings.Datenpfad = WString(path(name));
        WLesezeichen bookmarks;
        bookmarks.AddBookmark(1);
        CardIndexWriter writer;
        // Without the bookmarks, nothing follows the copy.
        if (recordFollows)
            writer.WatchBookmarks(bookmarks);
        writer.WriteCopyOf(data, settings);
        ASSERT_TRUE(writer.WaitForWrites());
        // A card index without entries has its copy removed.
        ASSERT_EQ(QFile::exists(CardIndexWriter::CopyPath(path(name))), entries > 0);
    }

    // The program saves bookmarks of `name`, which has no copy.
    void bookmarks(const QString& name)
    {
        WLesezeichen bookmarks;
        bookmarks.AddBookmark(2);
        ASSERT_TRUE(bookmarks.SaveBookmarks(path(name)));
    }

    // Every file whose name begins with `from` renamed, or copied, to begin with `to`.
    void renameSet(const QString& from, const QString& to) { eachOfSet(from, to, &QFile::rename); }
    void copySet(const QString& from, const QString& to) { eachOfSet(from, to, &QFile::copy); }

private:
    void eachOfSet(const QString& from, const QString& to, bool (*act)(const QString&, const QString&))
    {
        for (const QString& name : QDir(dir_.path()).entryList({from + "*"}, QDir::Files))
            ASSERT_TRUE(act(path(name), path(to + name.mid(from.size())))) << name.toStdString();
    }

    QTemporaryDir dir_;
};

struct SetCase {
    std::string name;
    std::function<void(Folder&)> make;
    // Each side file and the data file that owns it (empty: none).
    std::vector<std::pair<QString, QString>> owners;
    // The data files that ask; each gets the same answer.
    QStringList askers;
};

const SetCase kSets[] = {
    {"RenamedForTheArchive",
     [](Folder& folder) {
         folder.cardIndex("Kartei.nhn", 3);
         folder.bookmarks("Kartei.nhn");
         folder.copy("Kartei.nhn", 4);  // its work of a crash
         folder.renameSet("Kartei.", "Kartei-2025.");
         folder.cardIndex("Kartei.nhn", 5);
     },
     {{"Kartei-2025.nhb", "Kartei-2025.nhn"},
      {"Kartei-2025.nhbl", "Kartei-2025.nhn"},
      {"Kartei-2025.nhl", "Kartei-2025.nhn"}},
     {"Kartei-2025.nhn", "Kartei.nhn"}},
    {"CopiedByAFileManager",
     [](Folder& folder) {
         folder.cardIndex("Kartei.nhn", 3);
         folder.bookmarks("Kartei.nhn");
         folder.copy("Kartei.nhn", 4);
         folder.copySet("Kartei.", "Kartei (Kopie).");
     },
     {{"Kartei (Kopie).nhb", "Kartei (Kopie).nhn"},
      {"Kartei (Kopie).nhl", "Kartei (Kopie).nhn"},
      {"Kartei.nhb", "Kartei.nhn"}},
     {"Kartei (Kopie).nhn", "Kartei.nhn"}},
    {"NoEndingBesideTheOwnEndingWithACrashBetweenACopyAndItsRecord",
     [](Folder& folder) {
         folder.cardIndex("Kartei", 3);
         folder.copy("Kartei", 4);
         folder.cardIndex("Kartei.nhn", 5);
         folder.copy("Kartei", 6, false);
     },
     {{"Kartei.nhb", "Kartei"}, {"Kartei.nhbl", "Kartei"}, {"Kartei.nhl", "Kartei"}},
     {"Kartei", "Kartei.nhn"}},
    {"NoEndingWithACrashBetweenItsFirstCopyAndItsRecord",
     [](Folder& folder) {
         folder.cardIndex("Kartei", 3);
         folder.copy("Kartei", 4, false);
         folder.cardIndex("Kartei.nhn", 5);
     },
     {{"Kartei.nhb", "Kartei"}},
     {"Kartei", "Kartei.nhn"}},
    {"NoEndingWithBookmarksOnly",
     [](Folder& folder) {
         folder.cardIndex("Kartei", 3);
         folder.bookmarks("Kartei");
         folder.cardIndex("Kartei.nhn", 5);
     },
     {{"Kartei.nhl", "Kartei"}, {"Kartei.nhb", "Kartei"}},
     {"Kartei", "Kartei.nhn"}},
    {"NoEndingEmptiedKeepsItsBookmarks",
     [](Folder& folder) {
         folder.cardIndex("Kartei", 3);
         folder.bookmarks("Kartei");
         folder.copy("Kartei", 4);
         folder.copy("Kartei", 0);
         folder.cardIndex("Kartei.nhn", 5);
     },
     {{"Kartei.nhl", "Kartei"}},
     {"Kartei", "Kartei.nhn"}},
    {"MixedCaseBesideLowerCaseWithACrashBetweenACopyAndItsRecord",
     [](Folder& folder) {
         folder.cardIndex("k.Nhn", 3);
         folder.copy("k.Nhn", 4);
         folder.cardIndex("k.nhn", 5);
         folder.copy("k.Nhn", 6, false);
     },
     {{"k.nhb", "k.Nhn"}, {"k.nhbl", "k.Nhn"}},
     {"k.Nhn", "k.nhn"}},
    {"LeadingDotWithACrashBetweenACopyAndItsRecord",
     [](Folder& folder) {
         folder.cardIndex(".Kartei", 3);
         folder.copy(".Kartei", 4);
         folder.cardIndex(".Kartei.nhn", 5);
         folder.copy(".Kartei", 6, false);
     },
     {{".Kartei.nhb", ".Kartei"}},
     {".Kartei", ".Kartei.nhn"}},
    {"ARecordNamingABookmarksFile",
     [](Folder& folder) {
         folder.cardIndex("Kartei.nhn", 3);
         folder.bookmarks("Kartei.nhn");
         const QString copy = folder.path("Kartei.nhb");
         const std::optional<ContentStamp> stamp = writeStamped(copy, QByteArray("Version2.6\0\0"
                                                                                 "0\0",
                                                                                 14));
         ASSERT_TRUE(stamp);
         ASSERT_TRUE(
             AtomicFile::write(folder.path("Kartei.nhbl"), "Sicherheitskopie=" + stamp->Line()
                                                               + "\r\nOriginaldatei=Kartei.nhl\r\nLesezeichen=\r\n"));
     },
     {{"Kartei.nhb", "Kartei.nhn"}, {"Kartei.nhl", "Kartei.nhn"}},
     {"Kartei.nhn"}},
    // As a stick from a Windows machine has it: the copy's bookmarks go with their copy.
    {"TheCopysBookmarksOfACardIndexInCapitalsBesideACopyInLowerCase",
     [](Folder& folder) {
         folder.cardIndex("K.NHN", 3);
         ASSERT_TRUE(fixtures::writeDataFile(folder.path("K.nhb"), 4));
     },
     {{"K.nhb", "K.NHN"}, {"K.nhbl", "K.NHN"}},
     {"K.NHN"}},
};

class SideFileSets : public ::testing::TestWithParam<SetCase>
{};

TEST_P(SideFileSets, BelongToTheCardIndexWhoseFilesTheyAreForEveryAsker)
{
    Folder folder;
    GetParam().make(folder);
    for (const auto& [side, owner] : GetParam().owners) {
        SCOPED_TRACE(side.toStdString());
        EXPECT_EQ(SideFileOwner::Of(folder.path(side)), folder.path(owner));
        for (const QString& asker : GetParam().askers)
            EXPECT_EQ(SideFileOwner::BelongsTo(folder.path(side), folder.path(asker)), asker == owner)
                << asker.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(SideFileOwner, SideFileSets, ::testing::ValuesIn(kSets), RowName());

}  // namespace
