#pragma once

#include "exchange/BlankLineCounts.h"
#include "exchange/EntryLayout.h"
#include "platform/WFont.h"

#include <array>

class DialogSettings;
class QCheckBox;
class QWidget;

// What the print dialog and the text export choose alike and keep in their sections of the
// settings file: the font (under each dialog's own key), the blank-line layout "Formatierung" and
// the eight part boxes "Checkboxes". Each of the two dialogs holds its choices here while it shows;
// its font and layout buttons change them.
struct EntryChoices {
    static constexpr int kPartCount = 8;
    using PartBoxes = std::array<QCheckBox*, kPartCount>;
    using SectionBoxes = std::array<const QCheckBox*, EntryLayout::SectionCount>;  // in the layout's order

    WFont font;
    BlankLineCounts counts;
    std::array<bool, kPartCount> parts{};

    // These choices with the boxes' states as they are now.
    [[nodiscard]] EntryChoices WithParts(const PartBoxes& boxes) const;

    // The layout of `scheme` with these counts, the sections whose boxes are checked, and one
    // continuous document when `continuous` is checked.
    [[nodiscard]] EntryLayout::Options Layout(EntryLayout::Scheme scheme, const SectionBoxes& sections,
                                              const QCheckBox* continuous) const;

    // The font dialog titled `title` over `owner`: the font chosen there replaces `font`.
    void AskFont(QWidget* owner, const QString& title);
    // "Export- und Druckvorschau" over `owner`: the counts confirmed there replace `counts`.
    void AskLayout(QWidget* owner);

    // What the section holds, into the members and the boxes; a key that is missing leaves its
    // member (the boxes for the parts) as it was.
    void Load(const DialogSettings& settings, const QString& fontKey, const PartBoxes& boxes);
    // Every member; false when the file could not be written.
    [[nodiscard]] bool Save(const DialogSettings& settings, const QString& fontKey) const;
};
