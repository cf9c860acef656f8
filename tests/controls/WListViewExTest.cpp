/*
 * Exercises WListViewEx as a shown two-column list. The fixture builds the columns, enables column
 * sorting and waits until the window is exposed, so heading clicks land on real section geometry.
 * Rows are added through fill, headings are clicked through clickHeading, and column reads one
 * column back top to bottom, so each test can compare the visible order after a sort. The tests
 * cover the ascending-then-descending click cycle, numeric versus text order, selection and item
 * data following their rows, stable ties, disabled sorting, the ColumnClick signal, right-click
 * sizing, the sort mark and plain row operations.
 */
#include "controls/WListViewEx.h"
#include "controls/WColumnHeadingEx.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// A shown list with the result window's two columns: entry number and title.
class WListViewExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(400, 300);
        list.InsertColumn(0, "Eintrag", 80);
        list.InsertColumn(1, "Überschrift", 200);
        list.SetColumnSortEnabled(true);
        list.show();
        // Stops the test if the window never becomes exposed, since heading positions and mouse
        // clicks need it on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void fill(const QList<QStringList>& rows)
    {
        for (const QStringList& row : rows) {
            // Appending at GetItemCount puts each row at the end, so the rows keep the order
            // given. The item data is the entry number; "ohne" converts to 0.
            const int index = list.InsertItem(list.GetItemCount(), row[0]);
            list.SetItemText(index, 1, row[1]);
            list.SetItemData(index, row[0].toLongLong());
        }
    }

    void clickHeading(int column, Qt::MouseButton button = Qt::LeftButton)
    {
        WColumnHeadingEx* heading = list.GetHeading();
        // Clicks the horizontal centre of the section as it appears in the viewport, so scrolling
        // of the heading is taken into account.
        const int x = heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2;
        QTest::mouseClick(heading->viewport(), button, {}, QPoint(x, heading->height() / 2));
    }

    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.append(list.GetItemText(row, column));
        return texts;
    }

    WListViewEx list;
};

}  // namespace

TEST_F(WListViewExTest, ClicksSortAscendingThenReverseAndMoveTheMark)
{
    fill({{"3", "Cäsar"}, {"1", "Anton"}, {"2", "Berta"}});

    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{"Anton", "Berta", "Cäsar"}));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));  // whole rows move
    EXPECT_EQ(list.GetHeading()->GetSortMarkColumn(), 1);
    EXPECT_TRUE(list.GetHeading()->IsSortMarkAscending());

    // A second click on the same heading reverses the order and turns the mark to descending.
    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{"Cäsar", "Berta", "Anton"}));
    EXPECT_FALSE(list.IsSortAscending());
    EXPECT_FALSE(list.GetHeading()->IsSortMarkAscending());

    list.ColumnSortNumeric = true;
    // A click on a different column starts ascending again, even though the previous sort was
    // descending.
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(list.GetSortColumn(), 0);
    EXPECT_TRUE(list.IsSortAscending());
    EXPECT_EQ(list.GetHeading()->GetSortMarkColumn(), 0);
}

TEST_F(WListViewExTest, NumericAndTextOrderDiffer)
{
    fill({{"10", "x"}, {"9", "y"}, {"ohne", "z"}, {"100000000000000000000", "big"}, {"-1", "minus"}});

    list.ColumnSortNumeric = true;
    ASSERT_TRUE(list.SortColumn(0, true));
    // Numerically, "ohne" reads as 0 and lands between -1 and 9, and the 21-digit value sorts last
    // without overflowing.
    EXPECT_EQ(column(0), (QStringList{"-1", "ohne", "9", "10", "100000000000000000000"}));

    list.ColumnSortNumeric = false;
    ASSERT_TRUE(list.SortColumn(0, true));
    EXPECT_LT(column(0).indexOf("10"), column(0).indexOf("9"));
}

TEST_F(WListViewExTest, SelectionAndItemDataStayWithTheirRowAcrossASort)
{
    QList<QStringList> rows;
    for (int n = 1; n <= 500; ++n)
        rows.append({QString::number(n), QString("Titel %1").arg(n, 3, 10, QChar(u'0'))});
    fill(rows);
    ASSERT_TRUE(list.SelectItem(2));  // entry 3, near the top

    list.ColumnSortNumeric = true;
    clickHeading(0);
    // In descending order, entry 3 of 500 moves to index 500 - 3 = 497.
    clickHeading(0);  // descending: entry 3 moves to the end

    const int selected = list.GetSelectedItem();
    ASSERT_EQ(selected, 497);
    EXPECT_EQ(list.GetItemText(selected, 1), "Titel 003");
    EXPECT_EQ(list.GetItemData(selected), 3);
    EXPECT_EQ(list.GetSelectedItems(), QList<int>{497});
    EXPECT_EQ(list.currentIndex().row(), 497);
    // Scrolled into view.
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(list.currentIndex())));
}

TEST_F(WListViewExTest, SeveralSelectedRowsStaySelected)
{
    list.SetMultipleSelection(true);
    fill({{"1", "d"}, {"2", "c"}, {"3", "b"}, {"4", "a"}});
    list.SelectItem(0);
    list.SelectItem(2);

    list.SortColumn(1, true);
    // Rows "d" (0) and "b" (2) were selected; sorted a, b, c, d, they end up at rows 3 and 1.
    EXPECT_EQ(list.GetSelectedItems(), (QList<int>{1, 3}));
    EXPECT_EQ(list.GetItemText(1, 1), "b");
    EXPECT_EQ(list.GetItemText(3, 1), "d");
}

TEST_F(WListViewExTest, EqualTextsAreNotExchanged)
{
    fill({{"1", "gleich"}, {"2", "anders"}, {"3", "gleich"}, {"4", "gleich"}});
    list.SortColumn(1, true);
    // Ascending puts "anders" first; the three "gleich" rows keep input order 1, 3, 4. Descending
    // moves them first, still as 1, 3, 4, rather than reversing them.
    EXPECT_EQ(column(0), (QStringList{"2", "1", "3", "4"}));
    list.SortColumn(1, false);
    EXPECT_EQ(column(0), (QStringList{"1", "3", "4", "2"}));
}

TEST_F(WListViewExTest, ShortListsOnlyMoveTheMark)
{
    // With no rows, or just one, a click moves the sort mark but does not reorder anything.
    clickHeading(0);
    EXPECT_EQ(list.GetHeading()->GetSortMarkColumn(), 0);
    fill({{"1", "allein"}});
    clickHeading(1);
    EXPECT_EQ(list.GetHeading()->GetSortMarkColumn(), 1);
    EXPECT_EQ(column(1), QStringList{"allein"});
}

TEST_F(WListViewExTest, SortingOffOrAMissingColumnChangesNothing)
{
    fill({{"2", "b"}, {"1", "a"}});
    EXPECT_FALSE(list.SortColumn(2, true));
    EXPECT_FALSE(list.SortColumn(-1, true));
    // Returns false here because sorting was already enabled in SetUp; disabling it below returns
    // true.
    EXPECT_FALSE(list.SetColumnSortEnabled(true));

    list.SortColumn(1, false);
    EXPECT_TRUE(list.SetColumnSortEnabled(false));
    // Disabling sorting resets the sort column, the mark and the direction, and stops the heading
    // from repainting on change.
    EXPECT_EQ(list.GetSortColumn(), -1);
    EXPECT_EQ(list.GetHeading()->GetSortMarkColumn(), -1);
    EXPECT_TRUE(list.IsSortAscending());
    EXPECT_FALSE(list.GetHeading()->GetRepaintOnChange());

    QSignalSpy clicks(&list, &WListViewEx::ColumnClick);
    clickHeading(1);
    EXPECT_FALSE(list.SortColumn(1, true));
    EXPECT_EQ(column(1), (QStringList{"b", "a"}));
    // The window still hears the click and may sort in its own way.
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().first().toInt(), 1);
}

TEST_F(WListViewExTest, TheWindowsHandlerRunsAfterTheListsOwnSort)
{
    fill({{"2", "b"}, {"1", "a"}});
    QString firstTitleSeenByWindow;
    // The handler reads the first title at the moment the signal arrives; seeing "a" shows the
    // list's own sort has already run.
    QObject::connect(&list, &WListViewEx::ColumnClick, [&](int) { firstTitleSeenByWindow = list.GetItemText(0, 1); });
    clickHeading(1);
    EXPECT_EQ(firstTitleSeenByWindow, "a");
}

TEST_F(WListViewExTest, RightClickOnAHeadingSizesThatColumnToItsCells)
{
    fill({{"1", "ein sehr viel längerer Titel als die Spalte breit ist, damit sie wachsen muss"}});
    list.SetColumnWidth(1, 30);
    const int firstWidth = list.GetColumnWidth(0);

    clickHeading(1, Qt::RightButton);
    // A right click widens only the clicked column to fit its long cell; column 0 keeps its width.
    EXPECT_GT(list.GetColumnWidth(1), 300);
    EXPECT_EQ(list.GetColumnWidth(0), firstWidth);

    // Right of the last column: nothing is sized.
    const int secondWidth = list.GetColumnWidth(1);
    list.SetColumnWidth(1, 40);
    WColumnHeadingEx* heading = list.GetHeading();
    // The columns must end before the viewport's right edge, so the click below hits empty heading
    // space.
    ASSERT_LT(heading->length(), heading->viewport()->width());
    QTest::mouseClick(heading->viewport(), Qt::RightButton, {}, QPoint(heading->viewport()->width() - 2, 5));
    EXPECT_EQ(list.GetColumnWidth(1), 40);
    EXPECT_EQ(list.GetColumnWidth(0), firstWidth);
    EXPECT_GT(secondWidth, 40);
}

TEST_F(WListViewExTest, TheMarkIsDrawnInTheSortedColumnOnly)
{
    WColumnHeadingEx* heading = list.GetHeading();
    QPalette colors = heading->palette();
    // Red and blue are set as the heading's Light and Dark colours, so any pixel in either colour
    // is counted as part of the sort mark.
    colors.setColor(QPalette::Light, QColor(255, 0, 0));
    colors.setColor(QPalette::Dark, QColor(0, 0, 255));
    heading->setPalette(colors);
    const auto markPixels = [&](int column) {
        const QImage image = heading->viewport()->grab().toImage();
        int count = 0;
        const int left = heading->sectionViewportPosition(column);
        for (int x = left; x < left + heading->sectionSize(column); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel == QColor(255, 0, 0) || pixel == QColor(0, 0, 255);
            }
        }
        return count;
    };

    EXPECT_EQ(markPixels(0) + markPixels(1), 0);
    list.SortColumn(1, true);
    EXPECT_EQ(markPixels(0), 0);
    // After sorting, the mark appears only in column 1's section; more than 4 pixels rules out
    // stray single pixels.
    EXPECT_GT(markPixels(1), 4);
}

TEST_F(WListViewExTest, WithoutFullRowSelectionOnlyTheFirstCellIsSelectable)
{
    fill({{"1", "a"}});
    EXPECT_TRUE(list.GetFullRowSelect());
    list.SetFullRowSelect(false);
    EXPECT_FALSE(list.GetFullRowSelect());
    list.SelectItem(0);
    // With full-row selection off, selecting a row selects only its first cell, yet
    // GetSelectedItem still reports the row.
    EXPECT_TRUE(list.selectionModel()->isSelected(list.model()->index(0, 0)));
    EXPECT_FALSE(list.selectionModel()->isSelected(list.model()->index(0, 1)));
    EXPECT_EQ(list.GetSelectedItem(), 0);
}

TEST_F(WListViewExTest, RowOperationsCheckTheirRowAndColumn)
{
    // On an empty list, inserting at 7 appends at row 0, and the next insert at 0 pushes "1" down
    // to row 1.
    EXPECT_EQ(list.InsertItem(7, "1"), 0);  // beyond the end appends
    EXPECT_EQ(list.InsertItem(0, "0"), 0);
    EXPECT_EQ(list.AddItem({"2", "zwei"}), 2);
    EXPECT_EQ(list.GetItemText(2, 1), "zwei");
    // Reading a cell that was never set, or a row that does not exist, gives the empty string.
    EXPECT_EQ(list.GetItemText(1, 1), "");
    EXPECT_EQ(list.GetItemText(3, 0), "");
    EXPECT_FALSE(list.SetItemText(3, 0, "x"));
    EXPECT_FALSE(list.SetItemText(0, 2, "x"));
    EXPECT_FALSE(list.SelectItem(3));
    EXPECT_FALSE(list.DeleteItem(-1));
    EXPECT_TRUE(list.DeleteItem(0));
    // Deleting row 0 moves "1" up to row 0.
    EXPECT_EQ(list.GetItemText(0, 0), "1");
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectedItem(), -1);
}
