#include "mainwindow/CommandLine.h"

#include "platform/LeadingNumber.h"
#include "platform/WString.h"

#include <QFileInfo>

namespace {

constexpr qint64 kDecimalLimit = qint64(1) << 40;

// A path is meant from the folder the start was made in; stored (as the data file used last) or
// handed to a running program, it must name the same file from any other folder.
QString absolute(const QString& path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

}  // namespace

CommandLine CommandLine::FromArgumentText(const QString& text)
{
    CommandLine line;
    if (!text.contains(u'"')) {
        line.path_ = absolute(text);
        return line;
    }
    QStringList parts;
    for (const WString& part : WString(text).Split(u" \t\r\n\v\f"))
        parts.append(part);
    return FromArguments(parts);
}

CommandLine CommandLine::FromArguments(const QStringList& arguments)
{
    CommandLine line;
    line.arguments_ = arguments;
    if (!arguments.isEmpty()) {
        line.arguments_.first() = absolute(arguments.first());
        line.path_ = line.arguments_.first();
    }
    if (arguments.size() >= 2) {
        line.hasEntryNumber_ = true;
        line.entryNumber_ = ReadDecimal(arguments.at(1));
    }
    return line;
}

bool CommandLine::NamesExistingPath() const
{
    return !path_.isEmpty() && QFileInfo::exists(path_);
}

std::optional<unsigned> CommandLine::EntryWithin(unsigned count) const
{
    if (!hasEntryNumber_ || entryNumber_ < 1 || entryNumber_ > qint64(count))
        return std::nullopt;
    return unsigned(entryNumber_);
}

qint64 CommandLine::ReadDecimal(const QString& text)
{
    return LeadingNumber::read(text, kDecimalLimit);
}
