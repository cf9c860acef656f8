#pragma once

// Command-line options the exchange and print benchmarks share.
#include "BenchTiming.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace benchoptions {

// The word after `name` ("--only rtf"), or empty.
inline QString valueOf(const QStringList& arguments, const QString& name)
{
    const qsizetype at = arguments.indexOf(name);
    return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// `--pairs N`: more interleaved pairs than the least a median is taken of.
inline int pairsFrom(const QStringList& arguments)
{
    return std::max(kLeastPairs, valueOf(arguments, QStringLiteral("--pairs")).toInt());
}

}  // namespace benchoptions
