#pragma once

#include "data/SDaten.h"
#include "platform/WArray.h"
#include "search/SearchParameters.h"
#include "search/TermFinder.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// The search over the card index without a window: which entries hold the terms of a
// `SearchParameters` in their chosen fields.
//
// Field codes: 0 keywords, 1 text (format tags included), 2 title, 3 author, 4 remark,
// 5 the attachments' texts, 6 fields 0 to 4 joined by blanks (keywords, text, title, author,
// remark), 7 as 6 plus the attachments' texts; 8, 9, 10 take no terms and find the entries whose
// keywords, author or title are empty. The first set with any other code finds nothing.
class EntrySearch
{
public:
    // Builds the searchable text of an attachments field (codes 5 and 7).
    using AttachmentText = std::function<QString(const WString& attachments)>;
    // Told the 0-based index of every entry as it is searched.
    using Step = std::function<void(qsizetype index)>;

    explicit EntrySearch(const SearchParameters& parameters, AttachmentText attachmentText = {});

    // The 1-based numbers of the matching entries, ascending.
    [[nodiscard]] QList<qint32> Run(const WArray<SDaten>& entries, const Step& step = {}) const;
    [[nodiscard]] bool Matches(const SDaten& entry) const;

    // Whether the match of `term` at `position` of `text` stands as a whole word. In the keywords
    // field (code 0) only a comma ends a word, and a term holding a comma must equal one whole
    // keyword; elsewhere blanks, line ends (CR and LF), tabs and the signs , . ; ( ) - " ' / ? _ : ! =
    // do. The text's start and end always count.
    [[nodiscard]] static bool IsWholeWord(QStringView text, QStringView term, qsizetype position, qint32 fieldCode);

    // " Es wurden %i Einträge gefunden. Suchbegriffe sind Und-/Oder-verknüpft."
    [[nodiscard]] static QString StatusText(qsizetype count, bool andLinked);
    // " Es wurden %i Einträge gefunden."
    [[nodiscard]] static QString CountText(qsizetype count);
    // The result window's caption for a search: the terms in double quotes; for a search of the
    // entries with an empty field (codes 8 to 10, no terms) what was searched.
    [[nodiscard]] static QString Caption(const QString& term1, const QString& term2, bool withSecond, qint32 code1 = 0);
    // What a tab names for its search: the first terms, or for codes 8 to 10 without terms the
    // words of the search's menu item ("ohne Stichworte").
    [[nodiscard]] static QString TermsText(const QString& term1, qint32 code1);
    // The terms of a term set: split at "," (quotes group, runs merged, blanks kept).
    [[nodiscard]] static WArray<WString> SplitTerms(const WString& termSet);

private:
    struct TermSet {
        WArray<WString> terms;
        QList<TermFinder> finders;
        bool andLinked = true;
        bool wholeWord = false;
        qint32 fieldCode = 0;
    };

    static TermSet Prepare(const WString& termSet, qint32 fieldCode, bool andLinked, bool wholeWord, bool matchCase);
    static bool SetMatches(const TermSet& set, QStringView text);
    static bool TermMatches(const TermSet& set, qsizetype term, QStringView text);
    // The text a field code searches; joined texts are built in `buffer`.
    QStringView SearchedText(const SDaten& entry, qint32 fieldCode, QString& buffer) const;
    void AppendAttachmentText(const SDaten& entry, QString& buffer) const;

    TermSet first_;
    TermSet second_;
    bool withSecond_ = false;
    AttachmentText attachmentText_;
};
