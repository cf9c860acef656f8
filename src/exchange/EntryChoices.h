#pragma once

#include "exchange/BlankLineCounts.h"
#include "platform/WFont.h"

#include <array>

class DialogSettings;
class QCheckBox;

// What the print dialog and the text export keep alike in their sections of the settings file:
// the font (under each dialog's own key), the blank-line layout "Formatierung" and the eight part
// boxes "Checkboxes".
struct EntryChoices {
    static constexpr int kPartCount = 8;
    using PartBoxes = std::array<QCheckBox*, kPartCount>;

    WFont font;
    BlankLineCounts counts;
    std::array<bool, kPartCount> parts{};

    // The choices shown: the given font and counts with the boxes' states.
    [[nodiscard]] static EntryChoices Shown(const WFont& font, const BlankLineCounts& counts, const PartBoxes& boxes);
    void ShowParts(const PartBoxes& boxes) const;

    // What the section holds; a key that is missing leaves its member as it was.
    void Load(const DialogSettings& settings, const QString& fontKey);
    // Every member; false when the file could not be written.
    [[nodiscard]] bool Save(const DialogSettings& settings, const QString& fontKey) const;
};
