/*
 * Reads and writes single keys of one section of the settings file through IniFile. Nothing is
 * read or written while the file is absent. Also converts flag lists to and from blank-separated
 * numbers.
 */
#include "exchange/DialogSettings.h"

#include "platform/IniFile.h"
#include "platform/ProfileNumbers.h"

#include <QFileInfo>

namespace {

// This is the default that IniFile::read returns for a missing key. Read turns it into nullopt, so
// a key whose stored text equals it also counts as missing.
const QString kNotFound = QStringLiteral("NOT_FOUND");

}  // namespace

bool DialogSettings::Exists() const
{
    return !file_.isEmpty() && QFileInfo(file_).isFile();
}

std::optional<QString> DialogSettings::Read(const QString& key) const
{
    if (!Exists())
        return std::nullopt;
    const QString value = IniFile::read(file_, section_, key, kNotFound);
    return value == kNotFound ? std::nullopt : std::optional<QString>(value);
}

bool DialogSettings::Write(const QString& key, const QString& value) const
{
    // A missing file counts as success: the write is skipped, not failed.
    return !Exists() || IniFile::write(file_, section_, key, value);
}

QList<bool> DialogSettings::Flags(const QString& value, int count)
{
    QList<bool> flags;
    // Only a 1 sets a flag; 0, 2 or any other number leaves it cleared.
    for (int number : ProfileNumbers::parse(value, count))
        flags.append(number == 1);
    return flags;
}

QString DialogSettings::FlagsText(const QList<bool>& flags)
{
    QList<int> numbers;
    for (bool flag : flags)
        numbers.append(flag ? 1 : 0);
    return ProfileNumbers::format(numbers);
}
