/*
 * Checks AutomaticTitle::FromText against rows of text and expected title. A title stops at the
 * first line break and is cut at the last blank before character 98, or after 97 characters when
 * there is no blank. Style tags are dropped, but colour and font tags are kept.
 */
#include "mainwindow/AutomaticTitle.h"

#include <gtest/gtest.h>

namespace {

// Joins `times` copies of `word` with single blanks and no blank at either end.
QString repeated(const QString& word, int times)
{
    QStringList words;
    for (int i = 0; i < times; ++i)
        words.append(word);
    return words.join(u' ');
}

TEST(AutomaticTitle, TitlesFollowTheFirstLineOrABlankBeforeCharacter98)
{
    // Blanks stand at indices 9, 19, …, 109. The last one before index 98 is at 89, so the
    // expected cut keeps the 89 characters before it. An ellipsis is expected only when a line
    // break follows the long text.
    const QString longText = repeated("abcdefghi", 12);  // 119 characters, blanks every ten
    const struct {
        const char* name;
        QString text;
        QString title;
    } cases[] = {
        {"a short text whole", "Zwei Worte", "Zwei Worte"},
        {"up to an early line break", QString(40, u'x') + "\r\nweiter", QString(40, u'x')},
        {"a break at once gives no title", "\r\nText", ""},
        {"97 characters whole", QString(97, u'x'), QString(97, u'x')},
        {"cut at the last blank before 98", longText, longText.left(89)},
        {"no blank: 97 characters", QString(120, u'x'), QString(97, u'x')},
        {"a late line break marks the cut", longText + "\r\nmehr", longText.left(89) + "..."},
        {"style tags go, colour and font tags stay", "<F>fett</f> <k>kursiv</K> <color #ff0000>rot</color>",
         "fett kursiv <color #ff0000>rot</color>"},
        {"an opening tag without its end goes too", "<u>unterstrichen", "unterstrichen"},
    };
    // Each failing row reports its own name.
    for (const auto& c : cases)
        EXPECT_EQ(AutomaticTitle::FromText(c.text), c.title) << c.name;
}

}  // namespace
