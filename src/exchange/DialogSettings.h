#pragma once

#include <QList>
#include <QString>

#include <optional>

// One section of the settings file that a dialog keeps its own choices in. The dialogs read and
// write it only when the settings file exists.
class DialogSettings
{
public:
    DialogSettings(const QString& file, const QString& section) : file_(file), section_(section) {}

    [[nodiscard]] bool Exists() const;
    // The value, or nothing when the file or the key is missing.
    [[nodiscard]] std::optional<QString> Read(const QString& key) const;
    // Writes only when the file exists; false when it could not be written.
    [[nodiscard]] bool Write(const QString& key, const QString& value) const;

    // "1 0 1 ...": a flag is set exactly when its number is 1.
    [[nodiscard]] static QList<bool> Flags(const QString& value, int count);
    [[nodiscard]] static QString FlagsText(const QList<bool>& flags);

private:
    QString file_;
    QString section_;
};
