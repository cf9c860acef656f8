#include "exchange/EntryChoices.h"

#include "exchange/DialogSettings.h"

#include <QCheckBox>

namespace {

const QString kCountsKey = QStringLiteral("Formatierung");
const QString kPartsKey = QStringLiteral("Checkboxes");

}  // namespace

EntryChoices EntryChoices::Shown(const WFont& font, const BlankLineCounts& counts, const PartBoxes& boxes)
{
    EntryChoices choices{font, counts, {}};
    for (size_t i = 0; i < boxes.size(); ++i)
        choices.parts[i] = boxes[i]->isChecked();
    return choices;
}

void EntryChoices::ShowParts(const PartBoxes& boxes) const
{
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(parts[i]);
}

void EntryChoices::Load(const DialogSettings& settings, const QString& fontKey)
{
    if (const auto value = settings.Read(fontKey))
        font = WFont::fromDescription(*value);
    if (const auto value = settings.Read(kCountsKey))
        counts = BlankLineCounts::FromSetting(*value);
    if (const auto value = settings.Read(kPartsKey)) {
        const QList<bool> flags = DialogSettings::Flags(*value, kPartCount);
        for (size_t i = 0; i < parts.size(); ++i)
            parts[i] = flags[qsizetype(i)];
    }
}

bool EntryChoices::Save(const DialogSettings& settings, const QString& fontKey) const
{
    return settings.Write(fontKey, font.description()) && settings.Write(kCountsKey, counts.ToSetting())
           && settings.Write(kPartsKey, DialogSettings::FlagsText(QList<bool>(parts.begin(), parts.end())));
}
