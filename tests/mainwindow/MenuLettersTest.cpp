// The keyboard alone reaches every menu item: in every window that has menus (a menu bar, its menus
// and submenus, context menus), each item has an accelerator letter, and no two items of one menu
// share theirs, so the letter chooses the item at once. One row per window that opens as itself
// (TemplateWindows).
#include "TemplateWindows.h"

#include "platform/widgets/MessageBoxHook.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QString quoted(const QString& caption)
{
    return QLatin1Char('"') + caption + QLatin1Char('"');
}

// What is wrong with the letters of one menu's items: an item without a letter, a letter that
// two items share.
QStringList letterFaults(const QString& menu, const QList<QAction*>& items)
{
    QStringList faults;
    QHash<QString, QString> captionOfLetter;
    for (const QAction* item : items) {
        if (item->isSeparator())
            continue;
        const QString caption = item->text();
        const QString letter = QKeySequence::mnemonic(caption).toString();
        if (letter.isEmpty())
            faults << menu + QStringLiteral(": ") + quoted(caption) + QStringLiteral(" has no letter");
        else if (captionOfLetter.contains(letter))
            faults << menu + QStringLiteral(": ") + quoted(caption) + QStringLiteral(" and ")
                          + quoted(captionOfLetter.value(letter)) + QStringLiteral(" share ") + letter;
        else
            captionOfLetter.insert(letter, caption);
    }
    return faults;
}

QString nameOf(const QMenu* menu)
{
    if (!menu->title().isEmpty())
        return QStringLiteral("menu ") + quoted(menu->title());
    const QList<QAction*> items = menu->actions();
    return QStringLiteral("context menu beginning ") + quoted(items.isEmpty() ? QString() : items.first()->text());
}

QStringList menuLetterFaults(const QWidget* window)
{
    QStringList faults;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        faults << letterFaults(QStringLiteral("menu bar"), bar->actions());
    for (const QMenu* menu : window->findChildren<QMenu*>())
        faults << letterFaults(nameOf(menu), menu->actions());
    return faults;
}

std::vector<std::string> windowNames()
{
    std::vector<std::string> names;
    for (const QString& name : templatewindows::realWindowNames())
        names.push_back(name.toStdString());
    return names;
}

class MenuLettersTest : public ::testing::TestWithParam<std::string>
{
protected:
    MessageBoxHook boxes;
};

TEST_P(MenuLettersTest, EveryItemHasALetterOfItsOwnInItsMenu)
{
    QStringList faults;
    bool opened = false;
    EXPECT_TRUE(templatewindows::open(QString::fromStdString(GetParam()), [&](QWidget* window) {
        opened = true;
        faults = menuLetterFaults(window);
    }));
    EXPECT_TRUE(opened) << "the window did not open";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLettersTest, ::testing::ValuesIn(windowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
