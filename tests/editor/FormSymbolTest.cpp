/*
 * These tests run the symbol picker as a modal dialog through driveModal. Each run opens the
 * dialog on an owner widget and calls a callback that presses keys, clicks buttons or closes the
 * dialog while it is shown. The fixture points the form at an INI file in a temporary directory,
 * so stored() reads the saved placement back. The tests check the grid of code-page characters and
 * which actions choose a symbol and return 1. They also check which actions cancel and return 0,
 * and which ones write the window placement.
 */
#include "editor/FormSymbol.h"

#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "settings/WSettings.h"
#include "support/DoubleClick.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormSymbolTest : public ::testing::Test
{
protected:
    // The settings file is set before any run, so every placement the form writes goes to the
    // temporary file and never to a real one.
    FormSymbolTest() { form.SetSettingsFile(settingsFile); }

    // The return value is the dialog's result code, and drive is called only while the dialog is
    // open modally.
    int run(const std::function<void()>& drive)
    {
        return driveModal([this] { return form.Create(&owner); }, [&](QDialog*) { drive(); });
    }
    QTableWidget* grid() { return form.findChild<QTableWidget*>("grid_1"); }
    QString stored() const
    {
        // "nichts" is the default for an absent key, so a test can tell "never written" apart from
        // any stored placement.
        return IniFile::read(settingsFile, u"SymbolWinKoordinaten", u"Koordinaten", QStringLiteral("nichts"));
    }
    void doubleClick(int row, int column) { doubleClickIndex(grid(), grid()->model()->index(row, column)); }

    QTemporaryDir dir;
    const QString settingsFile = QDir(dir.path()).filePath("notizenhorst.ini");
    QWidget owner;
    FormSymbol form;
};

TEST_F(FormSymbolTest, ShowsTheCodePageCharactersAsUnicodeInTableOrder)
{
    run([&] {
        EXPECT_EQ(form.windowTitle(), "Sonderzeichen einfügen");
        ASSERT_EQ(grid()->rowCount(), 7);
        ASSERT_EQ(grid()->columnCount(), 12);
        struct Cell {
            int row, column;
            const char16_t* text;
        };
        for (const Cell& c :
             {Cell{0, 0, u"»"}, Cell{0, 4, u"©"}, Cell{0, 6, u"™"}, Cell{0, 7, u"€"}, Cell{0, 11, u"‰"},
              Cell{1, 8, u"ž"}, Cell{2, 3, u"…"}, Cell{5, 7, u"Œ"}, Cell{6, 10, u"Ä"}, Cell{6, 11, u"Å"}})
            EXPECT_EQ(grid()->item(c.row, c.column)->text(), QString::fromUtf16(c.text)) << c.row << "," << c.column;
        // 84 cells is 7 rows of 12. Position 13, for example, maps to row 1, column 1, so the grid
        // is compared with kCodes in row-major order.
        for (int position = 0; position < 84; ++position) {
            const QString text = grid()->item(position / 12, position % 12)->text();
            ASSERT_EQ(text.size(), 1);
            // Each character is stored as its own code-page byte.
            EXPECT_EQ(quint8(Cp1252::encode(text).at(0)), FormSymbol::kCodes[size_t(position)]) << position;
        }
        EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        form.close();
    });
}

TEST_F(FormSymbolTest, EnterAtOnceChoosesTheFirstCellAndLeavesThePlacementAlone)
{
    // Enter with the current cell untouched picks cell (0,0), yet this way of choosing writes no
    // placement.
    const int result = run([&] { QTest::keyClick(grid(), Qt::Key_Return); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.symbol, QString("»"));
    EXPECT_EQ(stored(), "nichts");
}

TEST_F(FormSymbolTest, ArrowKeysAndTheInsertButtonChooseTheCurrentCell)
{
    const int result = run([&] {
        // Down then Right moves the current cell from (0,0) to (1,1), and the cb_1 button accepts
        // that cell.
        QTest::keyClick(grid(), Qt::Key_Down);
        QTest::keyClick(grid(), Qt::Key_Right);
        QTest::mouseClick(form.findChild<QPushButton*>("cb_1"), Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.symbol, QString("¬"));
    EXPECT_EQ(stored(), "nichts");
}

TEST_F(FormSymbolTest, ADoubleClickChoosesItsCellAndStoresThePlacement)
{
    const int result = run([&] { doubleClick(6, 10); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.symbol, QString("Ä"));
    // Of the ways to choose a symbol, only the double click writes the placement, and even then no
    // Maximized key appears.
    EXPECT_NE(stored(), "nichts");
    EXPECT_EQ(IniFile::read(settingsFile, u"SymbolWinKoordinaten", u"Maximized", QStringLiteral("nichts")), "nichts");
}

TEST_F(FormSymbolTest, EscapeCancelsWithoutStoringAndTheCloseBoxStores)
{
    // The symbol is preset so the test can show that none of the three cancelling paths changes
    // it.
    form.symbol = WString(u"x");
    EXPECT_EQ(run([&] { QTest::keyClick(grid(), Qt::Key_Escape); }), 0);
    EXPECT_EQ(stored(), "nichts");
    EXPECT_EQ(run([&] { QTest::mouseClick(form.findChild<QPushButton*>("cb_2"), Qt::LeftButton); }), 0);
    EXPECT_EQ(stored(), "nichts");
    // close() also returns 0, but unlike Escape and cb_2 it writes the placement.
    EXPECT_EQ(run([&] { form.close(); }), 0);
    EXPECT_NE(stored(), "nichts");
    EXPECT_EQ(form.symbol, QString("x"));
}

TEST_F(FormSymbolTest, TheNextOpeningComesBackWhereTheLastOneWasStored)
{
    run([&] {
        form.move(form.pos() + QPoint(37, 21));
        form.close();
    });
    const QString first = stored();
    run([&] {
        EXPECT_EQ(grid()->currentRow(), 0);
        EXPECT_EQ(grid()->currentColumn(), 0);
        form.close();
    });
    // The second close writes the same value as the first, so the second opening came back at the
    // moved position, while its current cell starts again at (0,0).
    EXPECT_EQ(stored(), first);
}

}  // namespace
