/*
 * Tests the keyword tree window and the keyword index behind it. The tree's roots are the
 * keywords, and a node's children are the other keywords of the entries holding its path.
 * Selecting a node lists those entries and shows the path in the status bar. The fixture gives
 * each test three entries and a settings file in a temporary directory, and closes a window left
 * open. Further tests cover storing the layout on close, refusing close during a held build, and
 * how KeywordIndex treats quotes and case.
 */
#include "lists/FormTreeview.h"

#include "ListTestSupport.h"
#include "controls/WListViewEx.h"
#include "lists/KeywordIndex.h"
#include "platform/widgets/PrivateMessage.h"
#include "services/WindowWorker.h"
#include "settings/WSettings.h"
#include "support/PrivateMessageOwner.h"

#include <QLabel>
#include <QSemaphore>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using liststest::cardIndexWith;

class FormTreeviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entries 1, 2 and 3: A is in 1 and 2, B in 1 and 3, C in 1 and 2.
        data = cardIndexWith(SDaten::Keywords, {"A,B,C", "A,C", "B"});
        // The layout the window stores on close goes to this file, so the tests leave no settings
        // behind.
        settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
        tree.SetData(data.get(), &settings);
    }
    void TearDown() override
    {
        if (tree.isVisible())
            tree.close();
    }

    QTreeView* view() const { return tree.findChild<QTreeView*>("tv_1"); }
    WListViewEx* entries() const { return tree.findChild<WListViewEx*>("lv_1"); }
    QStringList rootTexts() const
    {
        QStringList texts;
        for (int row = 0; row < tree.Tree().rowCount(); ++row)
            texts.append(tree.Tree().index(row, 0).data().toString());
        return texts;
    }
    QStringList listed() const
    {
        QStringList numbers;
        for (int row = 0; row < entries()->GetItemCount(); ++row)
            numbers.append(entries()->GetItemText(row, 0));
        return numbers;
    }
    // An unknown text gives row -1 and so an invalid index.
    QModelIndex root(const QString& text) const { return tree.Tree().index(int(rootTexts().indexOf(text)), 0); }

    QTemporaryDir dir;
    std::unique_ptr<WDaten> data;
    WSettings settings;
    PrivateMessageOwner owner;
    FormTreeview tree;
};

TEST_F(FormTreeviewTest, RootsAreTheKeywordsAndTheFirstIsListed)
{
    ASSERT_TRUE(tree.Create(&owner));
    EXPECT_TRUE(tree.isOpen);
    EXPECT_TRUE(tree.rootsBuilt);
    EXPECT_EQ(rootTexts(), QStringList({"A", "B", "C"}));
    // The first root, A, is selected at once, listing entries 1 and 2.
    EXPECT_EQ(listed(), QStringList({"1", "2"}));
    EXPECT_EQ(tree.findChild<QStatusBar*>("statusb")->currentMessage(), QStringLiteral(" A"));
}

TEST_F(FormTreeviewTest, ANodeUnderARootListsTheEntriesOfItsPath)
{
    ASSERT_TRUE(tree.Create(&owner));
    const QModelIndex a = root(QStringLiteral("A"));
    tree.ExpandKeywordNode(a);
    // Under A stand the other keywords of entries 1 and 2, which are B and C.
    ASSERT_EQ(tree.Tree().rowCount(a), 2);  // B and C
    const QModelIndex b = tree.Tree().index(0, 0, a);
    ASSERT_EQ(b.data().toString(), QStringLiteral("B"));
    view()->setCurrentIndex(b);
    // The path A, B is held by entry 1 alone. The status bar names the node first, then its
    // parent.
    EXPECT_EQ(listed(), QStringList({"1"}));
    EXPECT_EQ(tree.findChild<QStatusBar*>("statusb")->currentMessage(), QStringLiteral(" B - A"));
    tree.ExpandKeywordNode(b);
    // Under A, B the only further keyword of entry 1 is C.
    ASSERT_EQ(tree.Tree().rowCount(b), 1);
    EXPECT_EQ(tree.Tree().index(0, 0, b).data().toString(), QStringLiteral("C"));
}

TEST_F(FormTreeviewTest, ADoubleClickOnAnEntryPostsItsNumber)
{
    ASSERT_TRUE(tree.Create(&owner));
    view()->setCurrentIndex(root(QStringLiteral("B")));
    ASSERT_EQ(listed(), QStringList({"1", "3"}));
    entries()->SelectItem(0);
    const QRect cell = entries()->visualRect(entries()->model()->index(0, 0));
    // A single click comes first so the row is current before the double click.
    QTest::mouseClick(entries()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(entries()->viewport(), Qt::LeftButton, {}, cell.center());
    // The number is posted, not sent, so it reaches the owner only once posted events are
    // delivered.
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.received.size(), 1);
    EXPECT_EQ(owner.received[0], 1);
}

TEST_F(FormTreeviewTest, ClosingStoresTheLayoutAndASecondOpeningStartsAfresh)
{
    ASSERT_TRUE(tree.Create(&owner));
    view()->setCurrentIndex(root(QStringLiteral("C")));
    tree.close();
    EXPECT_FALSE(tree.isOpen);
    EXPECT_NE(settings.TreeviewUserKoord[0], 0);
    ASSERT_TRUE(tree.Create(&owner));
    // The first root is listed again: the node handled last belongs to the closed window.
    EXPECT_EQ(listed(), QStringList({"1", "2"}));
}

TEST_F(FormTreeviewTest, ClosingDuringAHeldBuildIsRefused)
{
    liststest::HeldBuild held;
    bool openWhileHeld = false;
    // The timer fires while Create is still running and waiting on the held build. The window must
    // stay open and busy through the close, then list all roots once the build is released.
    QTimer::singleShot(0, [&] {
        held.waitUntilHeld();
        tree.close();
        openWhileHeld = tree.isVisible() && tree.IsBusy();
        held.release();
    });
    ASSERT_TRUE(tree.Create(&owner));
    EXPECT_TRUE(openWhileHeld);
    EXPECT_TRUE(tree.isVisible());
    EXPECT_EQ(rootTexts(), QStringList({"A", "B", "C"}));
}

TEST(KeywordIndexTest, QuotesGoAndCaseCounts)
{
    const KeywordIndex index =
        KeywordIndex::Build({WString(u"\"Haus\",haus"), WString(u"Haus,Haus"), WString(u"A,A")}, nullptr);
    // Quotes are stripped, "Haus" and "haus" stay apart, and the repeated A gives one root.
    EXPECT_EQ(index.Roots(), QStringList({"A", "Haus", "haus"}));
    // Entry positions count from zero here: both of the first two fields hold "Haus".
    EXPECT_EQ(index.EntriesOf({"Haus"}), QList<long>({0, 1}));
    // A has no children because its only entry holds nothing but A.
    EXPECT_TRUE(index.ChildrenOf({"A"}).isEmpty());
    EXPECT_TRUE(index.EntriesOf({}).isEmpty());
}

}  // namespace
