#pragma once

#include "editor/FormSymbol_Base.h"
#include "platform/WString.h"

#include <array>

// The symbol picker: 84 special characters of the Windows-1252 code page in a grid of 7 rows
// and 12 columns, shown and handed over as Unicode (the code page maps them again when the
// entry is stored). Result 1 with the chosen character, 0 when cancelled.
class FormSymbol : public FormSymbol_Base
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 12;
    static constexpr const char* kPlacementSection = "SymbolWinKoordinaten";
    // The code-page bytes of the cells, row by row.
    static const std::array<unsigned char, kRows * kColumns> kCodes;

    FormSymbol() = default;

    // The settings file that keeps the placement; by default the per-user one.
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }

    // Read after result 1: the chosen character.
    WString symbol;

    [[nodiscard]] static QString CellText(int position);

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnGridCreate() override;
    void OnGridDoubleClick() override;
    void OnInsert() override;
    void OnCancel() override;

private:
    void TakeCurrentCell();
    void SavePlacement();

    QString settingsFile_;
};
