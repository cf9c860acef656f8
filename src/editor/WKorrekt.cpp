#include "editor/WKorrekt.h"

#include "platform/LineEnds.h"
#include "platform/TextRules.h"

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <iterator>

namespace {

constexpr QChar kStar = u'*';

// Applies one rule to the word; false when it does not apply. An empty wrong form never applies:
// it would match the empty word between two blanks.
[[nodiscard]] bool applyRule(const SKorrekt& rule, const WString& word, WString& result)
{
    const WString& wrong = rule.falsch;
    const qsizetype star = wrong.indexOf(kStar);
    if (star < 0) {
        if (wrong.isEmpty() || !TextRules::equalsFoldingAZ(word, wrong))
            return false;
        result = rule.richtig;
        return true;
    }
    if (star == wrong.size() - 1) {
        const QStringView prefix = QStringView(wrong).chopped(1);
        if (prefix.isEmpty() || !TextRules::startsWithFoldingAZ(word, prefix))
            return false;
        result = WString(rule.richtig + word.mid(prefix.size()));
        return true;
    }
    QStringView inner(wrong);
    if (inner.startsWith(kStar))
        inner = inner.mid(1);
    if (inner.endsWith(kStar))
        inner.chop(1);
    const qsizetype at = inner.isEmpty() ? -1 : TextRules::findFoldingAZ(word, inner);
    if (at < 0)
        return false;
    result = WString(word.left(at) + rule.richtig + word.mid(at + inner.size()));
    return true;
}

// "HAllo" to "Hallo": two capitals at the start of a word, behind an opening bracket or quote.
WString fixTwoInitialCapitals(const WString& word)
{
    if (word.size() < 3)
        return {};
    static const QString kOpeners = QStringLiteral("\"(['\u00BB");
    const qsizetype k = kOpeners.contains(word.at(0)) ? 3 : 2;
    for (qsizetype i = 0; i < k; ++i) {
        if (TextRules::isLowerAZ(word.at(i)))
            return {};
    }
    if (k < word.size() && TextRules::isUpperAZ(word.at(k)))
        return {};
    WString fixed = word;
    fixed[k - 1] = TextRules::toLowerAZ(word.at(k - 1));
    return fixed;
}

// Where the word ending at `end` (a position in `block`) begins: behind the nearest blank, or at
// the start of its line.
int wordStart(const QTextBlock& block, int end)
{
    const QString text = block.text();
    for (int i = end - block.position() - 1; i >= 0; --i) {
        if (TextRules::isAutocorrectWordBreak(text.at(i)))
            return block.position() + i + 1;
    }
    return block.position();
}

}  // namespace

WKorrekt::WKorrekt() : file_(QString::fromUtf16(kFileName)) {}

bool WKorrekt::AddPair(const SKorrekt& rule)
{
    if (rules_.contains(rule))
        return false;
    rules_.append(rule);
    file_.NoteListChanged();
    return true;
}

void WKorrekt::RemovePair(const WString& falsch)
{
    for (qsizetype i = 0; i < rules_.size(); ++i) {
        if (rules_.at(i).falsch == falsch) {
            rules_.removeAt(i);
            file_.NoteListChanged();
            return;
        }
    }
}

bool WKorrekt::RemoveRule(const SKorrekt& rule)
{
    if (!rules_.removeOne(rule))
        return false;
    file_.NoteListChanged();
    return true;
}

SKorrekt WKorrekt::GetPair(qsizetype index) const
{
    return index >= 0 && index < rules_.size() ? rules_.at(index) : SKorrekt{};
}

bool WKorrekt::LoadPairs()
{
    const WordPairFile::ReadResult result = file_.ReadItems(rules_);
    dropRepeatedRules();
    return WordPairFile::ReadWhole(result);
}

void WKorrekt::dropRepeatedRules()
{
    // A NUL never occurs inside a stored form, so it separates the two forms of the key.
    QSet<QString> seen;
    seen.reserve(rules_.size());
    WArray<SKorrekt> unique;
    unique.reserve(rules_.size());
    for (const SKorrekt& rule : std::as_const(rules_)) {
        const qsizetype before = seen.size();
        seen.insert(rule.falsch + QChar(0) + rule.richtig);
        if (seen.size() > before)
            unique.append(rule);
    }
    if (unique.size() < rules_.size())
        rules_ = std::move(unique);
}

bool WKorrekt::SavePairs(QString* error)
{
    return file_.WriteItems(rules_, error);
}

WString WKorrekt::FindCorrection(const WString& word) const
{
    for (const SKorrekt& rule : rules_) {
        if (!rule.falsch.isEmpty() && TextRules::equalsFoldingAZ(word, rule.falsch))
            return rule.richtig;
    }
    return {};
}

WString WKorrekt::applyRules(const WString& word) const
{
    WString result;
    for (const SKorrekt& rule : rules_) {
        if (!applyRule(rule, word, result))
            continue;
        // A word typed with a capital (or a digit, sign or umlaut) first keeps it capitalised.
        if (!result.isEmpty() && (word.isEmpty() || !TextRules::isLowerAZ(word.at(0))))
            result[0] = TextRules::toUpperAZ(result.at(0));
        return result;
    }
    return {};
}

WString WKorrekt::CorrectWord(const WString& word) const
{
    WString result = applyRules(word);
    if (result.isEmpty())
        result = fixTwoInitialCapitals(word);
    return result;
}

bool WKorrekt::AutoCorrectAtCaret(QTextCursor& caret, unsigned virtualKey) const
{
    static constexpr unsigned kWordEnds[] = {kKeyEnter,   kKeySpace, kKeyKeypadSeparator,
                                             kKeyDecimal, kKeyComma, kKeyPeriod};
    if (std::find(std::begin(kWordEnds), std::end(kWordEnds), virtualKey) == std::end(kWordEnds))
        return false;
    const QTextDocument* document = caret.document();
    if (!document)
        return false;
    // A line break is one character in the document, so every key leaves one character behind
    // the word.
    const int caretAt = caret.selectionEnd();
    const int end = caretAt - 1;
    if (end <= 0)
        return false;
    const int begin = wordStart(document->findBlock(end), end);
    caret.setPosition(begin);
    caret.setPosition(end, QTextCursor::KeepAnchor);
    const WString word(caret.selectedText());
    const WString replacement = CorrectWord(word);
    const bool changes = !replacement.isEmpty() && replacement != word;
    if (changes) {
        caret.beginEditBlock();
        caret.insertText(LineEnds::toWidget(replacement));
        caret.endEditBlock();
    }
    caret.setPosition(changes ? caret.position() + (caretAt - end) : caretAt);
    return changes;
}
