#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"

#include <QStringList>

class ProgressSink;
class KeywordNumbering;

// The four proposal steps of the keyword chooser, as plain functions of the card index's keywords
// (numbered once for all four steps): each gives the keywords it proposes in order of first
// appearance, never one proposed before.
// Membership is tested through hashes of the arrays; the result is that of scanning them.
class KeywordProposals
{
public:
    // The first element of `array` that contains `text`, A-Z folded; -1 for none and for an empty
    // text.
    [[nodiscard]] static qsizetype FindContaining(const QStringList& array, const QString& text);

    // Step 1: the keywords found through `entryText`, which loses its line breaks, full stops and
    // commas on the way (as the chooser keeps it).
    [[nodiscard]] static QStringList FromTextContext(const KeywordNumbering& numbering, QString& entryText,
                                                     bool matchParts, ProgressSink* progress);
    // Step 2: the keywords of the entries one of whose keywords stands in a keyword chosen in
    // step 1.
    [[nodiscard]] static QStringList FromSelection(const KeywordNumbering& numbering, const QStringList& chosenStep1,
                                                   const QStringList& proposedStep1, ProgressSink* progress);
    // Step 3: the keywords of the entries one of whose keywords stands in a keyword proposed in
    // step 1.
    [[nodiscard]] static QStringList FromOtherEntries(const KeywordNumbering& numbering,
                                                      const QStringList& proposedStep1,
                                                      const QStringList& proposedStep2, ProgressSink* progress);
    // Step 4: every keyword not proposed before.
    [[nodiscard]] static QStringList Remaining(const KeywordNumbering& numbering,
                                               const QList<const QStringList*>& proposedBefore, ProgressSink* progress);

    // The keywords of the entries related to `related` (one of their keywords contained in one of
    // its elements), except those in `excluded`.
    [[nodiscard]] static QStringList OfRelatedEntries(const KeywordNumbering& numbering, const QStringList& related,
                                                      const QList<const QStringList*>& excluded,
                                                      ProgressSink* progress);
};
