/*
 * Tests the duplicates window, which takes a comma list of entry numbers read as pairs and shows
 * each pair as one row across two parallel lists. The fixture fills ten sample entries. run calls
 * SetData, opens the window modally, runs drive, then clicks cb_1 and expects result 0. Deleting
 * through the window changes the card index and the bookmarks directly, renumbers the remaining
 * pairs, and is recorded once per deletion. entriesDeleted and deletedNumbers report the deletions
 * after the window closes.
 */
#include "search/FormShowDubletten.h"

#include "data/WDaten.h"
#include "platform/widgets/MessageBoxHook.h"
#include "services/WLesezeichen.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"
#include "support/CountedRecords.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class FormShowDublettenTest : public ::testing::Test
{
protected:
    FormShowDublettenTest()
    {
        // Entries 1..10 come from sampleEntry; the tests below rely on their titles reading "Titel
        // n".
        for (int n = 1; n <= 10; ++n)
            data.AppendEntry(fixtures::sampleEntry(n));
        owner.show();
    }

    // Opens the window on `pairs`, runs `drive` on it and closes it.
    void run(const char* pairs, const std::function<void()>& drive)
    {
        form.SetData(WString(QString::fromLatin1(pairs)), &data, &bookmarks, &settings);
        const int result = driveModal([this] { return form.Create(&owner); },
                                      [&](QDialog*) {
                                          drive();
                                          QTest::mouseClick(control<QPushButton>("cb_1"), Qt::LeftButton);
                                      });
        EXPECT_EQ(result, 0);
    }
    template <typename T>
    T* control(const char* name) const
    {
        return form.findChild<T*>(QLatin1String(name));
    }
    // Joins row i of both lists as "left|right"; this needs both lists to hold the same number of
    // rows.
    QStringList rows() const
    {
        QStringList shown;
        auto* left = control<QListWidget>("lb_1");
        auto* right = control<QListWidget>("lb_2");
        for (int row = 0; row < left->count(); ++row)
            shown << left->item(row)->text() + QLatin1Char('|') + right->item(row)->text();
        return shown;
    }
    QString status() const { return control<QStatusBar>("statusb")->currentMessage(); }
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    QStringList titles() const
    {
        QStringList all;
        for (const SDaten& entry : data.GetEntries())
            all << entry[SDaten::Title];
        return all;
    }
    WArray<unsigned> bookmarkList() const
    {
        WArray<unsigned> all;
        for (qsizetype i = 0; i < bookmarks.GetBookmarkCount(); ++i)
            all << bookmarks.GetBookmark(i);
        return all;
    }

    WDaten data;
    WLesezeichen bookmarks;
    WSettings settings;
    QWidget owner;
    fixtures::CountedRecords records;
    FormShowDubletten form{records.recorder()};
    MessageBoxHook boxes;
};

TEST_F(FormShowDublettenTest, OpensWithThePairsAndKeepsOnlyPairsOfDistinctEntries)
{
    struct Case {
        const char* pairs;
        QStringList rows;
        const char* status;
    };
    // In the second list, 0,3 names no entry, 2,99 lies beyond the ten entries, x,1 holds no
    // number and the trailing 7 has no partner. These are dropped, as is 4,6, leaving only 3|4 and
    // 5|6.
    for (const Case& c : {Case{"3,7,5,9", {"3|7", "5|9"}, "Es wurden 2 Dubletten gefunden."},
                          Case{"0,3,3,4,2,99,4,6,x,1,5,6,7", {"3|4", "5|6"}, "Es wurden 2 Dubletten gefunden."},
                          Case{"", {}, "Es wurden 0 Dubletten gefunden."}}) {
        run(c.pairs, [&] {
            EXPECT_EQ(rows(), c.rows) << c.pairs;
            EXPECT_EQ(status(), QString::fromUtf8(c.status)) << c.pairs;
            // Delete-all is enabled only when rows exist, while single delete waits for a
            // selection.
            EXPECT_EQ(control<QPushButton>("cb_del_all_1")->isEnabled(), !c.rows.isEmpty()) << c.pairs;
            EXPECT_FALSE(control<QPushButton>("cb_del1")->isEnabled()) << c.pairs;
        });
        EXPECT_FALSE(form.entriesDeleted);
    }
}

TEST_F(FormShowDublettenTest, SelectingARowSelectsItsPartnerAndPreviewsTheLeftEntry)
{
    // Entry 5 gets no title and marked-up text, to check the preview's fallback label and the
    // stripped markup.
    SDaten untitled = data.GetEntry(4);
    untitled[SDaten::Title] = WString();
    untitled[SDaten::Text] = WString(QStringLiteral("<f>fett</f>\r\nZeile"));
    data.SetEntry(untitled, 4);
    run("3,7,5,9", [&] {
        // Selecting a row in either list selects the same row in the other; row 0 is pair 3|7 and
        // previews entry 3.
        control<QListWidget>("lb_2")->setCurrentRow(0);
        EXPECT_EQ(control<QListWidget>("lb_1")->currentRow(), 0);
        EXPECT_EQ(control<QLabel>("label_1")->text(), QStringLiteral("Titel 3"));
        EXPECT_EQ(control<QTextEdit>("rtb_2")->toPlainText(), QStringLiteral("Autor 3"));
        EXPECT_TRUE(control<QPushButton>("cb_del1")->isEnabled());
        EXPECT_TRUE(control<QPushButton>("cb_del2")->isEnabled());
        control<QListWidget>("lb_1")->setCurrentRow(1);
        EXPECT_EQ(control<QListWidget>("lb_2")->currentRow(), 1);
        // Entry 5 has no title, so the label shows "Anmerkung/Text" instead.
        EXPECT_EQ(control<QLabel>("label_1")->text(), QStringLiteral("Anmerkung/Text"));
        EXPECT_EQ(control<QTextEdit>("rtb_1")->toPlainText(), QStringLiteral("fett\nZeile"));
        EXPECT_EQ(status(), QStringLiteral("Es sind noch 2 Dubletten vorhanden."));
    });
}

TEST_F(FormShowDublettenTest, DeletingAnEntryRenumbersTheCardIndexTheBookmarksAndThePairs)
{
    // Bookmarks 2, 5, 7 and 10 are renumbered along with the deletions below.
    for (unsigned mark : {2u, 5u, 7u, 10u})
        bookmarks.AddBookmark(mark);
    run("3,7,5,9", [&] {
        control<QListWidget>("lb_1")->setCurrentRow(1);
        // Deleting the left entry of row 1 removes entry 5 and breaks its pair. The entries above
        // shift down by one, so 3|7 becomes 3|6.
        click("cb_del1");
        EXPECT_EQ(rows(), QStringList{"3|6"});
        EXPECT_EQ(status(), QStringLiteral("Es sind noch 1 Dubletten vorhanden."));
        EXPECT_EQ(control<QTextEdit>("rtb_1")->toPlainText(), QStringLiteral("Text 5")) << "the preview stays";
        click("cb_del1");  // no row selected: nothing happens
        EXPECT_EQ(data.GetEntryCount(), 9u);

        control<QListWidget>("lb_2")->setCurrentRow(0);
        // The right entry of 3|6 is entry 6 (formerly 7); deleting it empties the list.
        click("cb_del2");
        EXPECT_TRUE(rows().isEmpty());
        EXPECT_EQ(status(), QStringLiteral("Es sind keine Dubletten mehr vorhanden."));
        EXPECT_TRUE(control<QTextEdit>("rtb_1")->toPlainText().isEmpty());
        EXPECT_FALSE(control<QPushButton>("cb_del1")->isEnabled());
        EXPECT_FALSE(control<QPushButton>("cb_del2")->isEnabled());
    });
    EXPECT_TRUE(form.entriesDeleted);
    EXPECT_EQ(records.count, 2) << "each deletion is recorded as it is made";
    // Each number is as it was at its own deletion: 5 first, then 6 (formerly 7).
    EXPECT_EQ(form.deletedNumbers, (WArray<unsigned>{5, 6}));
    EXPECT_EQ(titles(),
              (QStringList{"Titel 1", "Titel 2", "Titel 3", "Titel 4", "Titel 6", "Titel 8", "Titel 9", "Titel 10"}));
    // Bookmark 5 went with the first deletion, and 7, by then 6, with the second. 10 shifted twice
    // to 8, and 2 stayed.
    EXPECT_EQ(bookmarkList(), (WArray<unsigned>{2, 8}));
}

TEST_F(FormShowDublettenTest, DeleteAllRemovesOneSideOfEveryPairAtOnce)
{
    struct Case {
        const char* button;
        QStringList remaining;
        WArray<unsigned> bookmarksAfter;
    };
    // The pairs are 1|2 and 4|5: the left button deletes entries 1 and 4, the right button entries
    // 2 and 5. In the left case, bookmark 4 goes, 2 becomes 1 and 5 becomes 3. In the right case,
    // 2 and 5 go and 4 becomes 3.
    for (const Case& c : {Case{"cb_del_all_1", {"Titel 2", "Titel 3", "Titel 5"}, {1, 3}},
                          Case{"cb_del_all_2", {"Titel 1", "Titel 3", "Titel 4"}, {3}}}) {
        // Each case restarts from five fresh entries and bookmarks, since the previous case
        // deleted from the shared fixture.
        data.ClearData();
        for (int n = 1; n <= 5; ++n)
            data.AppendEntry(fixtures::sampleEntry(n));
        bookmarks.ClearBookmarks();
        for (unsigned mark : {2u, 4u, 5u})
            bookmarks.AddBookmark(mark);
        run("1,2,4,5", [&] {
            click(c.button);
            EXPECT_TRUE(rows().isEmpty()) << c.button;
            EXPECT_EQ(status(), QStringLiteral("Es sind keine Dubletten mehr vorhanden.")) << c.button;
            EXPECT_FALSE(control<QPushButton>("cb_del_all_1")->isEnabled()) << c.button;
            EXPECT_FALSE(control<QPushButton>("cb_del_all_2")->isEnabled()) << c.button;
        });
        EXPECT_EQ(titles(), c.remaining) << c.button;
        EXPECT_EQ(bookmarkList(), c.bookmarksAfter) << c.button;
        EXPECT_TRUE(form.entriesDeleted);
        EXPECT_EQ(form.deletedNumbers.size(), 2);
    }
}

}  // namespace
