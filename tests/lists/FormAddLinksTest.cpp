/*
 * Tests for the dialog that lists addresses given as one ";"-separated string and hands back the
 * chosen ones. SetLinks fills it, run shows it modally and records what the list showed before
 * acting, and the chosen addresses come back joined in the links member.
 */
#include "lists/FormAddLinks.h"

#include "ListTestSupport.h"
#include "platform/widgets/MessageBoxHook.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using liststest::whenUp;

// whenUp hands over the open window. The list is read before choose acts on it, so shown holds
// what the user saw. Create's result goes out through result.
QStringList run(FormAddLinks& links, const std::function<void(QListWidget*, FormAddLinks*)>& choose, int* result)
{
    QStringList shown;
    whenUp<FormAddLinks>([&](FormAddLinks* window) {
        auto* list = window->findChild<QListWidget*>("lb_1");
        for (int row = 0; row < list->count(); ++row)
            shown.append(list->item(row)->text());
        choose(list, window);
    });
    *result = links.Create(nullptr);
    return shown;
}

void selectAllAndOk(QListWidget* list, FormAddLinks* window)
{
    // Everything is selected before "cb_2" (OK), so every listed address comes back.
    list->selectAll();
    window->findChild<QPushButton*>("cb_2")->click();
}

TEST(FormAddLinksTest, TheChosenAddressesComeBackInListOrder)
{
    FormAddLinks links;
    // The leading ";" is dropped as the first character. The list shows a.de before b.de even
    // though b.de comes first in the input.
    links.SetLinks(WString(u";http://b.de;http://a.de"));
    int result = -1;
    const QStringList shown = run(links, selectAllAndOk, &result);
    EXPECT_EQ(shown, QStringList({"http://a.de", "http://b.de"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(links.links, QStringLiteral("http://a.de;http://b.de"));
}

TEST(FormAddLinksTest, TheFirstCharacterGoesAndEmptyItemsDoNotArise)
{
    FormAddLinks links;
    // Dropping the first character leaves ";x"; the empty item before "x" is not listed.
    links.SetLinks(WString(u";;x"));
    int result = -1;
    const QStringList shown = run(links, selectAllAndOk, &result);
    EXPECT_EQ(shown, QStringList({"x"}));
    EXPECT_EQ(links.links, QStringLiteral("x"));
}

TEST(FormAddLinksTest, OkWithoutASelectionKeepsTheDialogOpen)
{
    FormAddLinks links;
    links.SetLinks(WString(u";mailto:a@b.de;mailto:a@b.de"));
    MessageBoxHook boxes;
    bool stayed = false;
    int result = -1;
    const QStringList shown = run(
        links,
        [&](QListWidget*, FormAddLinks* window) {
            // OK with nothing selected shows the error box and leaves the window open. "cb_1" then
            // cancels, so Create returns 0.
            window->findChild<QPushButton*>("cb_2")->click();
            stayed = window->isVisible();
            window->findChild<QPushButton*>("cb_1")->click();
        },
        &result);
    EXPECT_EQ(shown.size(), 2);  // given twice, listed twice
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Fehler."));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Es wurden keine Einträge ausgewählt!"));
    EXPECT_EQ(result, 0);
}

}  // namespace
