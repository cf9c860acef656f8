#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"

#include <QHash>
#include <QList>
#include <QStringList>

class ProgressSink;

// The keywords of every entry, kept for the keyword tree: the distinct keywords (exactly as
// written) as roots, and for each keyword the entries that carry it, so the entries of a path and
// the children of a node come without reading every entry again.
class KeywordIndex
{
public:
    // Builds from the keywords fields of the entries (a snapshot taken on the user-interface
    // thread); may run on a worker thread.
    [[nodiscard]] static KeywordIndex Build(const QList<WString>& keywordFields, ProgressSink* progress);

    // The roots in the list's order (German, case ignored; equal keys in order of first
    // appearance).
    const QStringList& Roots() const { return roots_; }
    // The 0-based entries that carry every keyword of `path`, ascending; none for an empty path.
    [[nodiscard]] QList<long> EntriesOf(const QStringList& path) const;
    // The keywords of those entries that are not on the path, each once, in the list's order.
    [[nodiscard]] QStringList ChildrenOf(const QStringList& path) const;

private:
    QStringList roots_;
    QHash<QString, QList<long>> entriesOf_;
    QList<WArray<WString>> keywordsOf_;
};
