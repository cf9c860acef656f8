/*
 * Loads and saves every stored WSettings member through one table that pairs each key with its
 * section and a pointer to the member. A std::variant over the member types lets one visit pick
 * the matching toText or fromText overload. Loading looks each key up with a marker as fallback,
 * so a missing key keeps the member's current value, except paths, which are cleared. Saving loads
 * the file first, sets every key, saves, and reports the first key whose value setValue refused.
 * Defaults come from a zeroed object with a few members carried over and a few options switched
 * on.
 */
#include "settings/WSettings.h"

#include "platform/AppPaths.h"
#include "platform/FileExtension.h"
#include "platform/IniFile.h"
#include "platform/ProfileNumbers.h"

#include <QFileInfo>

#include <variant>

namespace {

// Sections of other windows whose layout the file keeps next to the main section.
const QString kShowWindow = QStringLiteral("ShowWinKoordinaten");
const QString kTreeview = QStringLiteral("TreeviewKoordinaten");
const QString kFileChooser = QStringLiteral("NotizWechselKoordinaten");
const QString kReferenceAnalysis = QStringLiteral("FormAnalyseVerweis");

using Member =
    std::variant<bool WSettings::*, qint32 WSettings::*, WString WSettings::*, WFont WSettings::*, WColor WSettings::*,
                 WSettings::Numbers2 WSettings::*, WSettings::Numbers3 WSettings::*, WSettings::Numbers4 WSettings::*>;

// One stored key: its name, a reference to the string of its section (the namespace constants and
// WSettings::kSection live for the whole run), and the member it reads and writes.
struct StoredKey {
    const char16_t* key;
    const QString& section;
    Member member;
};

// The keys in the order the file gets them.
const StoredKey kKeys[] = {
    {u"ShowHervorhebenAktiv", WSettings::kSection, &WSettings::ShowHervorhebenAktiv},
    {u"Maximized", WSettings::kSection, &WSettings::Maximized},
    {u"ShowStichTip", WSettings::kSection, &WSettings::ShowStichTip},
    {u"Oripaste", WSettings::kSection, &WSettings::Oripaste},
    {u"Autobackup", WSettings::kSection, &WSettings::Autobackup},
    {u"Steno", WSettings::kSection, &WSettings::Steno},
    {u"Showpath", WSettings::kSection, &WSettings::Showpath},
    {u"Autoclip", WSettings::kSection, &WSettings::Autoclip},
    {u"ShowUeberschrift", WSettings::kSection, &WSettings::ShowUeberschrift},
    {u"Autokorrekt", WSettings::kSection, &WSettings::Autokorrekt},
    {u"Systray", WSettings::kSection, &WSettings::Systray},
    {u"MajorBackup", WSettings::kSection, &WSettings::MajorBackup},
    {u"EmphStich", WSettings::kSection, &WSettings::EmphStich},
    {u"EmphWholeWord", WSettings::kSection, &WSettings::EmphWholeWord},
    {u"SchnellErweitert", WSettings::kSection, &WSettings::SchnellErweitert},
    {u"SpecialSensitiv", WSettings::kSection, &WSettings::SpecialSensitiv},
    {u"EmphEchtzeit", WSettings::kSection, &WSettings::EmphEchtzeit},
    {u"Zeitstempel", WSettings::kSection, &WSettings::Zeitstempel},
    {u"RememberSearch", WSettings::kSection, &WSettings::RememberSearch},
    {u"Verweisabfrage", WSettings::kSection, &WSettings::Verweisabfrage},
    {u"Backupabfrage", WSettings::kSection, &WSettings::Backupabfrage},
    {u"LZAutoPop", WSettings::kSection, &WSettings::LZAutoPop},
    {u"OneInstance", WSettings::kSection, &WSettings::OneInstance},
    {u"MainSchrift", WSettings::kSection, &WSettings::MainSchrift},
    {u"AutorSchrift", WSettings::kSection, &WSettings::AutorSchrift},
    {u"StichSchrift", WSettings::kSection, &WSettings::StichSchrift},
    {u"KommSchrift", WSettings::kSection, &WSettings::KommSchrift},
    {u"ListviewSchrift", WSettings::kSection, &WSettings::ListviewSchrift},
    {u"BackColor", WSettings::kSection, &WSettings::BackColor},
    {u"ShowFindColor", WSettings::kSection, &WSettings::ShowFindColor},
    {u"ListSort", WSettings::kSection, &WSettings::ListSort},
    {u"TooltipSek", WSettings::kSection, &WSettings::TooltipSek},
    {u"DateFormat", WSettings::kSection, &WSettings::DateFormat},
    {u"TimeFormat", WSettings::kSection, &WSettings::TimeFormat},
    {u"Koordinaten", WSettings::kSection, &WSettings::Koordinaten},
    {u"ShowUserKoord", kShowWindow, &WSettings::ShowUserKoord},
    {u"ShowUserH1Koord", kShowWindow, &WSettings::ShowUserH1Koord},
    {u"MainUserKoord", WSettings::kSection, &WSettings::MainUserKoord},
    {u"MainUserH1Koord", WSettings::kSection, &WSettings::MainUserH1Koord},
    {u"MainUserH2Koord", WSettings::kSection, &WSettings::MainUserH2Koord},
    {u"MainUserH3Koord", WSettings::kSection, &WSettings::MainUserH3Koord},
    {u"TreeviewUserKoord", kTreeview, &WSettings::TreeviewUserKoord},
    {u"TVColWidth", kTreeview, &WSettings::TVColWidth},
    {u"NHCColWidth", kFileChooser, &WSettings::NHCColWidth},
    {u"MainColWidth", WSettings::kSection, &WSettings::MainColWidth},
    {u"SearchColWidth", kShowWindow, &WSettings::SearchColWidth},
    {u"VerweisColWidth", kReferenceAnalysis, &WSettings::VerweisColWidth},
    {u"Datenpfad", WSettings::kSection, &WSettings::Datenpfad},
    {u"Backuppfad", WSettings::kSection, &WSettings::Backuppfad},
    {u"Nhnpfad", WSettings::kSection, &WSettings::Nhnpfad},
};

// Flags are written as "1" or "0", the one form fromText reads back as true.
QString toText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}
QString toText(qint32 number)
{
    return QString::number(number);
}
QString toText(const WString& path)
{
    return path;
}
// Fonts and colours are stored as the text that their own types write and parse.
QString toText(const WFont& font)
{
    return font.description();
}
QString toText(const WColor& color)
{
    return color.text();
}
// Each array becomes one line of numbers; its length (2, 3 or 4) comes from the member's type.
template <std::size_t N>
QString toText(const std::array<qint32, N>& numbers)
{
    return ProfileNumbers::format(QList<int>(numbers.begin(), numbers.end()));
}

// Only the exact text "1" is true.
void fromText(const QString& text, bool& flag)
{
    // So "true" or "2" in the file read as false.
    flag = text == u"1";
}
void fromText(const QString& text, qint32& number)
{
    number = ProfileNumbers::leadingInt(text);
}
void fromText(const QString& text, WString& path)
{
    path = text;
}
void fromText(const QString& text, WFont& font)
{
    font = WFont::fromDescription(text);
}
void fromText(const QString& text, WColor& color)
{
    color = WColor::fromText(text);
}
template <std::size_t N>
void fromText(const QString& text, std::array<qint32, N>& numbers)
{
    // Asks for exactly N numbers, the array's length, and copies them in order from the first
    // element.
    const QList<int> parsed = ProfileNumbers::parse(text, N);
    std::copy(parsed.begin(), parsed.end(), numbers.begin());
}

// Built from the name of the first key whose value setValue refused.
QString lineBreakError(const QString& key)
{
    return QStringLiteral("Der Wert von \"%1\" enthält einen Zeilenumbruch und kann nicht gespeichert werden.")
        .arg(key);
}

}  // namespace

// Starts from the defaults, so after LoadSettings a member that is not a path keeps its default
// when its key is missing.
WSettings::WSettings() : filePath_(DefaultFilePath())
{
    SetDefaultSettings();
}

QString WSettings::DefaultFilePath()
{
    return AppPaths().userFile(kFileName);
}

void WSettings::SetDefaultSettings()
{
    // The main window's placement, the editor hand-over and the file stay as they are.
    WSettings defaults{NoDefaults{}};
    // The four members that are not options are copied into the zeroed object before it replaces
    // this one.
    defaults.filePath_ = filePath_;
    defaults.Koordinaten = Koordinaten;
    defaults.editorEntry = editorEntry;
    defaults.preloadFile = preloadFile;
    *this = defaults;
    Oripaste = true;
    Autobackup = true;
    Autokorrekt = true;
    Verweisabfrage = true;
    Backupabfrage = true;
    MainSchrift = WFont::fromDescription(QStringLiteral("10.Arial"));
    AutorSchrift = WFont::fromDescription(QStringLiteral("9.Arial"));
    StichSchrift = WFont::fromDescription(QStringLiteral("9.Arial"));
    KommSchrift = WFont::fromDescription(QStringLiteral("9.Arial"));
    ListviewSchrift = WFont::fromDescription(QStringLiteral("8.MS Sans Serif"));
    BackColor = WColor(250, 250, 250);
    ShowFindColor = WColor(230, 0, 0);
    ListSort = 1;
    TooltipSek = 3;
}

bool WSettings::LoadSettings(QString* error)
{
    IniFile file(filePath_);
    // No file yet: the current values, normally the defaults, are written to make it, and that
    // write's result is the load's result.
    if (!file.exists())
        return SaveSettings(error);
    if (!file.load(error))
        return false;
    // Each key is looked up in its own section; a key missing from the file comes back as
    // kNotFound.
    for (const StoredKey& stored : kKeys) {
        const QString key = QString::fromUtf16(stored.key);
        // OneInstance keeps whatever value the object already had, though SaveSettings still
        // writes it.
        if (key == u"OneInstance")
            continue;  // read straight from the file at start-up, before this object loads
        const QString text = file.value(stored.section, key, kNotFound);
        // The visit hands the lambda the member pointer with its real type, so fromText resolves
        // to that member's overload.
        std::visit(
            [&](auto member) {
                // value refers into this object, so fromText writes the member in place.
                auto& value = this->*member;
                if (text != kNotFound)
                    fromText(text, value);
                else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, WString>)
                    value.clear();  // a path missing from the file is no path
            },
            stored.member);
    }
    return true;
}

bool WSettings::SaveSettings(QString* error) const
{
    IniFile file(filePath_);
    // A file we could not read is not overwritten: its other sections would be lost.
    if (!file.load(error))
        return false;
    // Only the first refused key is kept for the message; later refusals go unnamed.
    QString refused;
    for (const StoredKey& stored : kKeys) {
        const QString key = QString::fromUtf16(stored.key);
        const QString text = std::visit([this](auto member) { return toText(this->*member); }, stored.member);
        // A refused value does not stop the loop: every other key is still set and the file is
        // still saved.
        if (!file.setValue(stored.section, key, text) && refused.isEmpty())
            refused = key;
    }
    // A failed save returns first, so error then holds the reason for the save and not the
    // refusal.
    if (!file.save(error))
        return false;
    // The file was saved with every other key, yet the call returns false with the line-break
    // message.
    if (!refused.isEmpty()) {
        if (error)
            *error = lineBreakError(refused);
        return false;
    }
    return true;
}

bool WSettings::SaveDataFilePath(QString* error) const
{
    // Only this one key is written, so none of the other members' current values, changed or not,
    // reach the file.
    return IniFile::write(filePath_, kSection, u"Datenpfad", toText(Datenpfad), error);
}

QString WSettings::AttachmentFolder() const
{
    // A set attachment folder wins; otherwise the data file's folder, e.g. for Datenpfad
    // "C:/Notes/a.nhb" the result is "C:/Notes".
    if (!Nhnpfad.isEmpty())
        return Nhnpfad;
    return Datenpfad.isEmpty() ? QString() : QFileInfo(Datenpfad).absolutePath();
}

WString WSettings::GetDataFileExtension() const
{
    return WString(FileExtension::of(Datenpfad));
}

bool WSettings::SetDataFileExtension(const WString& extension)
{
    // An empty result means there is no file name to change, and Datenpfad then stays as it was.
    const QString changed = FileExtension::replaced(Datenpfad, extension);
    if (changed.isEmpty())
        return false;
    Datenpfad = WString(changed);
    return true;
}
