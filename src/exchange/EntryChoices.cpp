/*
 * Load fills the font, the counts and the part flags from a dialog's settings section and sets the
 * part boxes to match. While the dialog shows, AskFont and AskLayout replace the font and the
 * counts. WithParts and Layout read the current box states into a copy of the choices or into
 * layout options. Save writes all three keys back in the order font, counts, parts.
 */
#include "exchange/EntryChoices.h"

#include "exchange/DialogSettings.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/FormExportFormat.h"

#include <QCheckBox>

namespace {

const QString kCountsKey = QStringLiteral("Formatierung");
const QString kPartsKey = QStringLiteral("Checkboxes");

}  // namespace

EntryChoices EntryChoices::WithParts(const PartBoxes& boxes) const
{
    EntryChoices choices = *this;
    // Both arrays have kPartCount elements, so each box maps to the part of the same index.
    for (size_t i = 0; i < boxes.size(); ++i)
        choices.parts[i] = boxes[i]->isChecked();
    return choices;
}

EntryLayout::Options EntryChoices::Layout(EntryLayout::Scheme scheme, const SectionBoxes& sections,
                                          const QCheckBox* continuous) const
{
    EntryLayout::Options layout;
    layout.scheme = scheme;
    layout.counts = counts;
    // sections holds one box per layout section in the layout's order, so box i switches section
    // i.
    for (size_t i = 0; i < sections.size(); ++i)
        layout.sections[i] = sections[i]->isChecked();
    layout.continuous = continuous->isChecked();
    return layout;
}

void EntryChoices::AskFont(QWidget* owner, const QString& title)
{
    // A cancelled font dialog gives no value, which leaves the current font as it is.
    if (const auto chosen = ExchangeDialogs::AskFont(owner, font.toQFont(), title))
        font = WFont::fromQFont(*chosen);
}

void EntryChoices::AskLayout(QWidget* owner)
{
    FormExportFormat layout;
    layout.SetData(counts);
    // The counts change only when the layout dialog returns nonzero; any other result keeps them.
    if (layout.Create(owner) != 0)
        counts = layout.counts;
}

void EntryChoices::Load(const DialogSettings& settings, const QString& fontKey, const PartBoxes& boxes)
{
    if (const auto value = settings.Read(fontKey))
        font = WFont::fromDescription(*value);
    if (const auto value = settings.Read(kCountsKey))
        counts = BlankLineCounts::FromSetting(*value);
    if (const auto value = settings.Read(kPartsKey)) {
        const QList<bool> flags = DialogSettings::Flags(*value, kPartCount);
        for (size_t i = 0; i < parts.size(); ++i) {
            parts[i] = flags[qsizetype(i)];
            // Each box is set to the loaded flag, so the dialog shows the saved choice.
            boxes[i]->setChecked(parts[i]);
        }
    }
}

bool EntryChoices::Save(const DialogSettings& settings, const QString& fontKey) const
{
    // The && chain stops at the first failed write, which leaves the later keys unwritten. When
    // there is no file, every Write returns true.
    return settings.Write(fontKey, font.description()) && settings.Write(kCountsKey, counts.ToSetting())
           && settings.Write(kPartsKey, DialogSettings::FlagsText(QList<bool>(parts.begin(), parts.end())));
}
