/*
 * Answers the lists' whole-word test with one search from the text's start, bounded by the list
 * delimiters.
 */
#include "lists/WSharedFunctions.h"

#include "platform/TextRules.h"

bool WSharedFunctions::IsWholeWord(const WString& text, const WString& word, bool matchCase) const
{
    return TextRules::findWholeWord(text, word, 0, matchCase, TextRules::isListDelimiter) >= 0;
}
