#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a start names: a data file and an entry number to show, both optional.
class CommandLine
{
public:
    // The argument text as one string (as a second start hands it over): a text without a
    // double quote is one path as a whole; otherwise the first white-space separated part
    // (quotes grouping) is the path and the second, when there is one, the entry number.
    [[nodiscard]] static CommandLine FromArgumentText(const QString& text);
    // The arguments as the shell split them, without the program name: the path, then
    // optionally the entry number.
    [[nodiscard]] static CommandLine FromArguments(const QStringList& arguments);

    // Absolute: a relative path is taken from the folder this process was started in.
    const QString& path() const { return path_; }
    // The arguments as given, the path absolute (empty for a start from one argument text).
    const QStringList& arguments() const { return arguments_; }
    bool hasEntryNumber() const { return hasEntryNumber_; }
    qint64 entryNumber() const { return entryNumber_; }

    // True when the path names something that exists. A folder counts: it is handed to the load,
    // which refuses it and says why, where skipping it would leave the user guessing.
    bool NamesExistingPath() const;
    // The entry number when one was given and it lies in 1..count.
    [[nodiscard]] std::optional<unsigned> EntryWithin(unsigned count) const;

    // Leading white space, an optional sign, then digits up to the first other character;
    // no digits read as 0. Far too large values are clamped.
    [[nodiscard]] static qint64 ReadDecimal(const QString& text);

private:
    QString path_;
    QStringList arguments_;
    bool hasEntryNumber_ = false;
    qint64 entryNumber_ = 0;
};
