/*
 * Matches entries against one or two prepared term sets. Each set's terms are split at commas, and
 * each term gets one TermFinder. Run tests every entry with Matches, which takes the text a field
 * code names from SearchedText and applies SetMatches and, term by term, TermMatches. A second
 * code outside 0 to 7 searches the first set's text. The static helpers build the status line, the
 * tab text and the caption.
 */
#include "search/EntrySearch.h"

#include "platform/TextRules.h"

namespace {

constexpr qint32 kJoinedCode = 6;
constexpr qint32 kJoinedWithAttachmentsCode = 7;
// Codes above this take no terms; Matches treats 8 to 10 as empty-field tests and rejects all the
// rest.
constexpr qint32 kLastTermCode = 7;

// Codes 8 to 10: the field that must be empty.
int EmptyFieldOf(qint32 fieldCode)
{
    switch (fieldCode) {
    case 8: return SDaten::Keywords;
    case 9: return SDaten::Author;
    case 10: return SDaten::Title;
    default: return -1;
    }
}

// Codes 0 to 4: the one field searched.
int SingleFieldOf(qint32 fieldCode)
{
    switch (fieldCode) {
    case 0: return SDaten::Keywords;
    case 1: return SDaten::Text;
    case 2: return SDaten::Title;
    case 3: return SDaten::Author;
    case 4: return SDaten::Remark;
    default: return -1;
    }
}

}  // namespace

EntrySearch::EntrySearch(const SearchParameters& parameters, AttachmentText attachmentText)
    : first_(Prepare(parameters.searchTerm1, parameters.searchField1, parameters.andLinked1, parameters.wholeWord1,
                     parameters.matchCase1)),
      withSecond_(parameters.SecondSetTakesPart()),
      attachmentText_(std::move(attachmentText))
{
    if (withSecond_) {
        second_ = Prepare(parameters.searchTerm2, parameters.searchField2, parameters.andLinked2, parameters.wholeWord2,
                          parameters.matchCase2);
    }
}

WArray<WString> EntrySearch::SplitTerms(const WString& termSet)
{
    return termSet.Split(u",");
}

EntrySearch::TermSet EntrySearch::Prepare(const WString& termSet, qint32 fieldCode, bool andLinked, bool wholeWord,
                                          bool matchCase)
{
    TermSet set;
    set.terms = SplitTerms(termSet);
    set.finders.reserve(set.terms.size());
    for (const WString& term : set.terms)
        set.finders.append(TermFinder(term, matchCase));
    set.andLinked = andLinked;
    set.wholeWord = wholeWord;
    set.fieldCode = fieldCode;
    return set;
}

QList<qint32> EntrySearch::Run(const WArray<SDaten>& entries, const Step& step) const
{
    QList<qint32> results;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (step)
            step(i);
        // The step is told the 0-based index before the test, and a match is stored 1-based:
        // matches at 0 and 2 give {1, 3}.
        if (Matches(entries.at(i)))
            results.append(qint32(i + 1));
    }
    return results;
}

bool EntrySearch::Matches(const SDaten& entry) const
{
    const int emptyField = EmptyFieldOf(first_.fieldCode);
    // Empty-field codes ignore the terms and the second set entirely.
    if (emptyField >= 0)
        return entry[emptyField].isEmpty();
    if (first_.fieldCode < 0 || first_.fieldCode > kLastTermCode)
        return false;
    QString firstBuffer;
    const QStringView firstText = SearchedText(entry, first_.fieldCode, firstBuffer);
    if (!SetMatches(first_, firstText))
        return false;
    if (!withSecond_)
        return true;
    const bool ownText = second_.fieldCode >= 0 && second_.fieldCode <= kLastTermCode;
    QString secondBuffer;
    // firstBuffer is still alive here, so reusing firstText for the second set holds even when it
    // points into that buffer.
    const QStringView secondText = ownText ? SearchedText(entry, second_.fieldCode, secondBuffer) : firstText;
    return SetMatches(second_, secondText);
}

bool EntrySearch::SetMatches(const TermSet& set, QStringView text)
{
    for (qsizetype term = 0; term < set.terms.size(); ++term) {
        const bool found = TermMatches(set, term, text);
        if (set.andLinked && !found)
            return false;
        if (!set.andLinked && found)
            return true;
    }
    // This is reached only when no term decided: all found under AND gives true, and none found
    // under OR gives false. A set without terms gives true under AND and false under OR.
    return set.andLinked;
}

// One term, its whole-word test included: a match that is no whole word sends the search on
// behind it.
bool EntrySearch::TermMatches(const TermSet& set, qsizetype term, QStringView text)
{
    const TermFinder& finder = set.finders.at(term);
    // After a hit that is no whole word, the search resumes behind it: "Haus" in "Haustür Haus"
    // fails at 0, is found again at 8, and passes.
    for (qsizetype at = finder.find(text, 0); at >= 0; at = finder.find(text, at + finder.length())) {
        if (!set.wholeWord || IsWholeWord(text, set.terms.at(term), at, set.fieldCode))
            return true;
    }
    return false;
}

QStringView EntrySearch::SearchedText(const SDaten& entry, qint32 fieldCode, QString& buffer) const
{
    const int single = SingleFieldOf(fieldCode);
    // A single field is returned as a view into the entry, with no copy, and the buffer is left
    // untouched.
    if (single >= 0)
        return entry[single];
    buffer.clear();
    if (fieldCode == kJoinedCode || fieldCode == kJoinedWithAttachmentsCode) {
        const WString* parts[] = {&entry[SDaten::Keywords], &entry[SDaten::Text], &entry[SDaten::Title],
                                  &entry[SDaten::Author], &entry[SDaten::Remark]};
        // One extra character per part covers the four blanks between the parts and the one before
        // the attachments' text.
        qsizetype size = std::size(parts);
        for (const WString* part : parts)
            size += part->size();
        buffer.reserve(size);
        for (const WString* part : parts) {
            // This compares pointers, so only the first part, the keywords, gets no blank before
            // it.
            if (part != parts[0])
                buffer += u' ';
            buffer += *part;
        }
        if (fieldCode == kJoinedWithAttachmentsCode) {
            buffer += u' ';
            AppendAttachmentText(entry, buffer);
        }
        return buffer;
    }
    // Only code 5 gets here, because Matches rejects codes outside 0 to 7 before it calls this.
    AppendAttachmentText(entry, buffer);  // code 5
    return buffer;
}

void EntrySearch::AppendAttachmentText(const SDaten& entry, QString& buffer) const
{
    if (attachmentText_ && !entry[SDaten::Attachments].isEmpty())
        buffer += attachmentText_(entry[SDaten::Attachments]);
}

bool EntrySearch::IsWholeWord(QStringView text, QStringView term, qsizetype position, qint32 fieldCode)
{
    const bool keywordMode = fieldCode == 0;
    if (keywordMode && term.contains(u',')) {
        // A keyword holding a comma is stored in quotes: compare whole keywords.
        for (const WString& keyword : WString(text.toString()).Split(u",")) {
            if (keyword == term)
                return true;
        }
        return false;
    }
    return TextRules::isWholeWordAt(text, position, term.size(),
                                    keywordMode ? TextRules::isKeywordDelimiter : TextRules::isSearchDelimiter);
}

QString EntrySearch::StatusText(qsizetype count, bool andLinked)
{
    return QStringLiteral(" Es wurden %1 Einträge gefunden. Suchbegriffe sind %2-verknüpft.")
        .arg(count)
        .arg(andLinked ? QStringLiteral("Und") : QStringLiteral("Oder"));
}

QString EntrySearch::CountText(qsizetype count)
{
    return QStringLiteral(" Es wurden %1 Einträge gefunden.").arg(count);
}

QString EntrySearch::TermsText(const QString& term1, qint32 code1)
{
    if (!term1.isEmpty())
        return term1;
    switch (code1) {
    case 8: return QStringLiteral("ohne Stichworte");
    case 9: return QStringLiteral("ohne Autor");
    case 10: return QStringLiteral("ohne Überschrift");
    default: return term1;
    }
}

QString EntrySearch::Caption(const QString& term1, const QString& term2, bool withSecond, qint32 code1)
{
    // TermsText differs from term1 only for an empty term with code 8 to 10, which gives for
    // example "Suchergebnisse: ohne Autor", with no quotes and no second term.
    if (TermsText(term1, code1) != term1)
        return QStringLiteral("Suchergebnisse: ") + TermsText(term1, code1);
    QString caption = QStringLiteral("Suchergebnisse: \"%1\"").arg(term1);
    if (withSecond)
        caption += QStringLiteral(" und \"%1\"").arg(term2);
    return caption;
}
