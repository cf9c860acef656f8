/*
 * The symbol picker fills a 7-by-12 grid with one character per cell, each decoded from its
 * code-page byte in kCodes, and restores the saved window rectangle when created. A double click
 * or the insert button copies the current cell's text into `symbol` and ends with result 1; cancel
 * ends with 0. The placement is written back only on a double click and through the close box.
 */
#include "editor/FormSymbol.h"

#include "editor/WindowPlace.h"
#include "platform/Cp1252.h"
#include "platform/WFont.h"

#include <QHeaderView>

// clang-format off
const std::array<unsigned char, FormSymbol::kRows * FormSymbol::kColumns> FormSymbol::kCodes = {
    187, 171, 155, 139, 169, 174, 153, 128, 188, 189, 190, 137,
    247, 172, 191, 181, 215, 162, 241, 253, 158, 209, 221, 142,
    178, 165, 240, 133, 236, 237, 238, 239, 204, 205, 206, 207,
    249, 250, 251, 252, 230, 231, 217, 218, 219, 220, 198, 199,
    248, 242, 243, 244, 245, 246, 216, 210, 211, 212, 213, 214,
    154, 156, 232, 233, 234, 235, 138, 140, 200, 201, 202, 203,
    224, 225, 226, 227, 228, 229, 192, 193, 194, 195, 196, 197,
};
// clang-format on

QString FormSymbol::CellText(int position)
{
    // `at` throws std::out_of_range for a position outside 0 to 83 instead of reading past the
    // table.
    const char byte = char(kCodes.at(size_t(position)));
    return Cp1252::decode(QByteArrayView(&byte, 1));
}

void FormSymbol::OnGridCreate()
{
    grid_1->setRowCount(kRows);
    grid_1->setColumnCount(kColumns);
    grid_1->horizontalHeader()->hide();
    grid_1->verticalHeader()->hide();
    grid_1->setFont(WFont::fromDescription(QStringLiteral("12.Arial")).toQFont());
    // The cells share the grid, so every character shows whatever the template font's size.
    grid_1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Position p goes to row p / 12, column p % 12: position 13 lands in row 1, column 1, so the
    // table is read row by row.
    for (int position = 0; position < kRows * kColumns; ++position) {
        auto* cell = new QTableWidgetItem(CellText(position));
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_1->setItem(position / kColumns, position % kColumns, cell);
    }
    grid_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Starting on the first cell gives the grid a current item, so Insert without any click still
    // hands back a character.
    grid_1->setCurrentCell(0, 0);
}

void FormSymbol::OnCreate()
{
    windowSettings_.Init(WindowPlace::SettingsFile(settingsFile_), WString(kPlacementSection), this);
    // Only the rectangle counts here; the maximised state is neither read nor written.
    (void)windowSettings_.LoadPosition();
    grid_1->setFocus();
}

void FormSymbol::TakeCurrentCell()
{
    const QTableWidgetItem* cell = grid_1->currentItem();
    // With no current cell the result is an empty string.
    symbol = cell ? WString(cell->text()) : WString();
}

void FormSymbol::SavePlacement()
{
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)windowSettings_.SavePosition(WWindowSettings::kNotStored);
}

void FormSymbol::OnGridDoubleClick()
{
    TakeCurrentCell();
    showNormal();
    SavePlacement();
    EndDialog(1);
}

void FormSymbol::OnInsert()
{
    TakeCurrentCell();
    // Unlike the double click, Insert does not store the placement.
    EndDialog(1);
}

void FormSymbol::OnCancel()
{
    EndDialog(0);
}

bool FormSymbol::OnCloseQuery()
{
    SavePlacement();
    return false;
}
