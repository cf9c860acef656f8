// How the card index shares its entries: snapshots that cost no copy, the warning before a change
// in place would copy them, replaced entries left to the release thread, and loaded texts kept past
// their card index.
#include "DataFixtures.h"

#include "data/WDaten.h"
#include "platform/ReleaseThread.h"
#include "support/HeldReleases.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace datafixtures;

namespace {

struct ChangeCase {
    const char* name;
    std::function<void(WDaten&)> change;
};

class WDatenChange : public ::testing::TestWithParam<ChangeCase>
{};

// Every change in place tells the snapshot's holder first, which lets go, so nothing is copied.
TEST_P(WDatenChange, TellsBeforeChangingSharedEntries)
{
    WDaten data;
    for (int n = 1; n <= 4; ++n)
        data.AppendEntry(numbered(n));
    data.SetCurrentEntry(2);
    data.SetInsertBuffer(numbered(9));
    std::optional<CardIndexSnapshot> snapshot = data.Snapshot();
    int told = 0;
    data.SetBeforeSharedChange([&] {
        ++told;
        snapshot.reset();
    });
    const SDaten* before = data.GetEntries().constData();
    GetParam().change(data);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(data.GetEntries().constData(), before) << "the entries were copied";
    // Not shared any more: a second change tells nobody.
    GetParam().change(data);
    EXPECT_EQ(told, 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, WDatenChange,
                         ::testing::Values(ChangeCase{"SetEntry", [](WDaten& d) { d.SetEntry(numbered(7), 0); }},
                                           ChangeCase{"DeleteEntry", [](WDaten& d) { d.DeleteEntry(1); }},
                                           ChangeCase{"DeleteEntries", [](WDaten& d) { d.DeleteEntries({1}); }},
                                           ChangeCase{"AddReference", [](WDaten& d) { d.AddReference(0, 1); }},
                                           ChangeCase{"MoveEntry", [](WDaten& d) { d.MoveEntry(1, 2); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WDatenSharing, ASnapshotSharesTheEntriesAndHoldsWhatASaveWrites)
{
    WDaten data;
    data.AppendEntry(numbered(1));
    data.SetDescription(WString(u"Beschreibung"));
    const CardIndexSnapshot snapshot = data.Snapshot();
    EXPECT_TRUE(snapshot.entries.isSharedWith(data.GetEntries()));
    EXPECT_EQ(snapshot.description, u"Beschreibung");
    data.SetEntry(numbered(2), 0);
    EXPECT_EQ(snapshot.entries[0], numbered(1));
}

TEST(WDatenSharing, ReplacedEntriesAreTakenApartOnTheReleaseThread)
{
    WDaten data;
    data.AppendEntry(numbered(1));
    const QString probe = data.GetEntries()[0][SDaten::Text];
    // The release thread is held: entries freed by the caller would let go of the probe's text now.
    HeldReleases releases;
    data.ClearData();
    EXPECT_EQ(data.GetEntryCount(), 0u);
    EXPECT_FALSE(probe.isDetached());
    releases.open();
    ReleaseThread::WaitUntilIdle();
    EXPECT_TRUE(probe.isDetached());
}

// A loaded text lives in the reader's blocks; kept by a window, it outlives the card index.
TEST(WDatenSharing, TextsReadFromAFileOutliveTheCardIndex)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("a.nhn"));
    {
        WDaten written;
        for (int n = 1; n <= 3; ++n)
            written.AppendEntry(numbered(n));
        ASSERT_TRUE(written.SaveDataFile(path));
    }
    std::optional<WDaten> data(std::in_place);
    data->SetFilePath(path);
    ASSERT_FALSE(data->LoadDataFile());
    const SDaten kept = data->GetEntry(1);
    WString changed = data->GetEntries()[2][SDaten::Text];
    data.reset();
    ReleaseThread::WaitUntilIdle();
    EXPECT_EQ(kept, numbered(2));
    changed += u"!";
    EXPECT_EQ(changed, QStringLiteral("T3!"));
    EXPECT_EQ(kept, numbered(2));
}

TEST(WDatenSharing, TakenEntriesLeaveTheCardIndexEmpty)
{
    WDaten data;
    data.AppendEntry(numbered(1));
    data.AppendEntry(numbered(2));
    const WArray<SDaten> taken = data.TakeEntries();
    EXPECT_EQ(taken.size(), 2);
    EXPECT_EQ(data.GetEntryCount(), 0u);
    EXPECT_EQ(data.GetCurrentEntry(), 0u);
}

}  // namespace
