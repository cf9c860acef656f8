#pragma once

#include "data/SDaten.h"
#include "lists/KeywordNumbering.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <QList>
#include <QStringList>

#include <span>
#include <vector>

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
    // That snapshot: the keywords field of every entry (shared, not copied).
    [[nodiscard]] static QList<WString> FieldsOf(const WArray<SDaten>& entries);

    // The roots in the list's order (German, case ignored; equal keys in order of first
    // appearance).
    const QStringList& Roots() const { return roots_; }
    // The 0-based entries that carry every keyword of `path`, ascending; none for an empty path.
    [[nodiscard]] QList<long> EntriesOf(const QStringList& path) const;
    // The keywords of those entries that are not on the path, each once, in the list's order.
    [[nodiscard]] QStringList ChildrenOf(const QStringList& path) const;

private:
    // The ids of the path's keywords; false when one is no keyword of any entry.
    bool IdsOf(const QStringList& path, QList<int>& ids) const;
    QList<long> EntriesOfIds(const QList<int>& ids) const;
    // The entries that carry keyword `id`, ascending.
    std::span<const long> EntriesOfId(int id) const;

    // Each distinct keyword has an id, given in order of first appearance; every entry's
    // keywords as ids.
    KeywordNumbering numbering_;
    // The entries of every keyword in one array: those of id k start at entriesStart_[k].
    std::vector<long> entries_;
    std::vector<qsizetype> entriesStart_;
    // Per id: equal for keywords the list's order holds equal, ascending along that order, so
    // children sort by a number instead of by collation.
    std::vector<int> collationClass_;
    QStringList roots_;
};
