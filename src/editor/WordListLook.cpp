/*
 * Builds the list font and optional background colour either from loaded settings or straight from
 * the settings file, and Apply hands them to widgets.
 */
#include "editor/WordListLook.h"

#include "platform/IniFile.h"
#include "platform/WColor.h"
#include "platform/widgets/ReadableColours.h"
#include "platform/widgets/WindowTemplate.h"
#include "settings/WSettings.h"

#include <QFileInfo>
#include <QWidget>

WordListLook WordListLook::FromSettings(const WSettings& settings)
{
    // The background starts empty and is set only when a colour is stored.
    WordListLook look{settings.ListviewSchrift.toQFont(), std::nullopt};
    if (!settings.BackColor.isEmpty())
        look.background = settings.BackColor.toQColor();
    return look;
}

std::optional<WordListLook> WordListLook::FromFile(const QString& settingsFile)
{
    // Without a file, callers get nothing and leave the window's own look in place.
    if (settingsFile.isEmpty() || !QFileInfo::exists(settingsFile))
        return std::nullopt;
    WordListLook look{
        ReadFont(settingsFile, QStringLiteral("ListviewSchrift"), QString::fromLatin1(WindowTemplate::defaultFont))
            .toQFont(),
        std::nullopt};
    const QString colour = IniFile::read(settingsFile, WSettings::kSection, u"BackColor", QString());
    if (!colour.isEmpty())
        look.background = WColor::fromText(colour).toQColor();
    return look;
}

WFont WordListLook::ReadFont(const QString& settingsFile, const QString& key, const QString& fallback)
{
    const QString description = IniFile::read(settingsFile, WSettings::kSection, key, QString());
    // An empty stored value counts as missing, so the fallback font is used.
    return WFont::fromDescription(description.isEmpty() ? fallback : description);
}

void WordListLook::Apply(QWidget* list, std::initializer_list<QWidget*> tinted) const
{
    list->setFont(listFont);
    // With no colour, only the font changes and the tinted controls are left as they are.
    if (!background)
        return;
    for (QWidget* control : tinted)
        ReadableColours::SetBackground(control, *background);
}
