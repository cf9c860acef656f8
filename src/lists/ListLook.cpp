/*
 * Reads the list font, the author font and the background colour from the settings file, leaving
 * each one unset when its key is absent. Each Apply method touches the widget only for a value
 * that was set.
 */
#include "lists/ListLook.h"

#include "platform/IniFile.h"
#include "platform/WColor.h"
#include "platform/WFont.h"
#include "platform/widgets/ReadableColours.h"
#include "settings/WSettings.h"

#include <QFileInfo>
#include <QWidget>

namespace {

// A sentinel default: when IniFile returns it, the key counts as absent.
const QString kNotFound = QStringLiteral("NOT_FOUND");

std::optional<QString> readKey(const QString& file, const QString& key)
{
    const QString value = IniFile::read(file, WSettings::kSection, key, kNotFound);
    if (value == kNotFound)
        return std::nullopt;
    return value;
}

}  // namespace

ListLook ListLook::FromSettingsFile(const QString& settingsFile)
{
    // An empty path means the default settings file. A path that is not a file leaves every value
    // unset.
    const QString file = settingsFile.isEmpty() ? WSettings::DefaultFilePath() : settingsFile;
    ListLook look;
    if (!QFileInfo(file).isFile())
        return look;
    if (const auto font = readKey(file, QStringLiteral("ListviewSchrift")))
        look.listFont = WFont::fromDescription(*font).toQFont();
    if (const auto font = readKey(file, QStringLiteral("AutorSchrift")))
        look.authorFont = WFont::fromDescription(*font).toQFont();
    if (const auto colour = readKey(file, QStringLiteral("BackColor"))) {
        const WColor parsed = WColor::fromText(*colour);
        // A colour text that parses to an empty colour leaves the background unset.
        if (!parsed.isEmpty())
            look.backColor = parsed.toQColor();
    }
    return look;
}

void ListLook::ApplyListFont(QWidget* control) const
{
    if (listFont)
        control->setFont(*listFont);
}

void ListLook::ApplyAuthorFont(QWidget* control) const
{
    if (authorFont)
        control->setFont(*authorFont);
}

void ListLook::ApplyBackColor(QWidget* control) const
{
    if (backColor)
        ReadableColours::SetBackground(control, *backColor);
}
