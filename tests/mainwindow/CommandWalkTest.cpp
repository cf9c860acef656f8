#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "support/OpenedUrls.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mainwindowtest {
namespace {

// Where an item lives: the menu bar, the toolbar or one of the five context menus.
enum class WalkPlace {
    MenuBar,
    Toolbar,
    TextMenu,
    KeywordMenu,
    AuthorMenu,
    RemarkMenu,
    ReferenceMenu
};

std::optional<Popup> popupOf(WalkPlace place)
{
    switch (place) {
    case WalkPlace::TextMenu: return Popup::Text;
    case WalkPlace::KeywordMenu: return Popup::Keyword;
    case WalkPlace::AuthorMenu: return Popup::Author;
    case WalkPlace::RemarkMenu: return Popup::Remark;
    case WalkPlace::ReferenceMenu: return Popup::Reference;
    default: return std::nullopt;
    }
}

const char* nameOf(WalkPlace place)
{
    switch (place) {
    case WalkPlace::MenuBar: return "Menu";
    case WalkPlace::Toolbar: return "Toolbar";
    case WalkPlace::TextMenu: return "Text";
    case WalkPlace::KeywordMenu: return "Keyword";
    case WalkPlace::AuthorMenu: return "Author";
    case WalkPlace::RemarkMenu: return "Remark";
    case WalkPlace::ReferenceMenu: return "Reference";
    }
    return "";
}

// An item by its place and id (a toolbar button by its position).
struct WalkItem {
    WalkPlace place;
    int id;
};

std::string describe(const WalkItem& item)
{
    return std::string(nameOf(item.place)) + " " + std::to_string(item.id);
}

// Names an item in the test's output.
void PrintTo(const WalkItem& item, std::ostream* out)
{
    *out << describe(item);
}

// Items that stay disabled in the walk's state, each with what disables it. Every other item of
// the menu bar, the toolbar and the context menus must be enabled.
struct DisabledRow {
    WalkItem item;
    const char* reason;
};

constexpr DisabledRow kDisabledInWalk[] = {
    {{WalkPlace::TextMenu, Id(MainCommands::TextMenu::Translation)},
     "the selected text has no meaning in the foreign-word list"},
    {{WalkPlace::KeywordMenu, Id(MainCommands::KeywordMenu::Translation)},
     "the selected keyword has no meaning in the foreign-word list"},
    {{WalkPlace::RemarkMenu, Id(MainCommands::RemarkMenu::Translation)},
     "the selected remark has no meaning in the foreign-word list"},
    {{WalkPlace::MenuBar, Id(MainCommand::ShowResultWindow)}, "no result window is open"},
};

const DisabledRow* disabledRow(const WalkItem& item)
{
    for (const DisabledRow& row : kDisabledInWalk)
        if (row.item.place == item.place && row.item.id == item.id)
            return &row;
    return nullptr;
}

// Every item of the menu bar, the toolbar and the context menus.
std::vector<WalkItem> allItems(bool withToolbar)
{
    std::vector<WalkItem> items;
    for (const MenuRow& row : MainCommands::MenuBar())
        if (row.kind == MenuRowKind::Item)
            items.push_back({WalkPlace::MenuBar, row.id});
    if (withToolbar)
        for (const ToolButtonRow& row : MainCommands::Toolbar())
            items.push_back({WalkPlace::Toolbar, row.position});
    const std::pair<WalkPlace, Popup> popups[] = {{WalkPlace::TextMenu, Popup::Text},
                                                  {WalkPlace::KeywordMenu, Popup::Keyword},
                                                  {WalkPlace::AuthorMenu, Popup::Author},
                                                  {WalkPlace::RemarkMenu, Popup::Remark},
                                                  {WalkPlace::ReferenceMenu, Popup::Reference}};
    for (const auto& [place, popup] : popups)
        for (const MenuRow& row : MainCommands::ContextMenu(popup))
            if (row.kind == MenuRowKind::Item)
                items.push_back({place, row.id});
    return items;
}

// Entry n: its text names entry 3 and a web address, its remark entry 4, and it refers to
// entries 1 and 3.
SDaten walkEntry(int n)
{
    SDaten entry = sampleEntry(n);
    entry[SDaten::Text] = WString(QStringLiteral("siehe 3 und http://example.org/%1").arg(n));
    entry[SDaten::Remark] = WString(QStringLiteral("siehe 4"));
    entry[SDaten::References] = WString(QStringLiteral("0 2"));
    return entry;
}

// Answers every modal window a command opens by cancelling it, as a user would, while the
// command runs. The job window is left to finish its job; a window that refuses to be cancelled
// is ended after a few tries, so no command can hang the test.
class ModalCanceller
{
public:
    ModalCanceller()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { cancelActiveModal(); });
        timer_.start();
    }

private:
    // Turns of the event loop a window may refuse to close (a list still building refuses).
    static constexpr int kPatience = 200;

    void cancelActiveModal()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() == QStringLiteral("ID_FormStarthinweis"))
            return;
        if (dialog != last_) {
            last_ = dialog;
            tries_ = 0;
        }
        if (++tries_ < kPatience)
            dialog->reject();
        else
            dialog->done(-1);
    }

    QTimer timer_;
    QDialog* last_ = nullptr;
    int tries_ = 0;
};

class CommandWalk : public MainWindowTest
{
protected:
    // A card index of four entries; entry 2 current with history both ways, changed, bookmarked;
    // entry 3 shown from the reference list; text selected in the three text boxes and a keyword
    // chosen in the list.
    void prepare()
    {
        WDaten data;
        for (int n = 1; n <= 4; ++n)
            data.AppendEntry(walkEntry(n));
        ASSERT_TRUE(data.SaveDataFile(file("walk.nhn")));
        start({file("walk.nhn"), QStringLiteral("1")});
        trigger(MainCommand::NextEntry);
        trigger(MainCommand::NextEntry);
        trigger(MainCommand::HistoryBack);
        ASSERT_EQ(current(), 2u);

        select(box("rtb_main"), QStringLiteral("und"));
        window->AddKeywordFromSelection();  // a change: the file is modified
        window->ToggleBookmark();
        window->ShowEntryTemporarily(3);

        // The keyword first: choosing it enables copying only when a line is current, and the
        // text boxes' selections then enable it again.
        const QList<QListWidgetItem*> common = window->findChild<QListWidget*>(QStringLiteral("lb_stichwort"))
                                                   ->findItems(QStringLiteral("gemeinsam"), Qt::MatchExactly);
        ASSERT_EQ(common.size(), 1);
        common.first()->listWidget()->setCurrentItem(common.first());
        select(box("rtb_main"), QStringLiteral("3"));
        select(box("rtb_autor"), QStringLiteral("Autor 3"));
        select(box("rtb_vermerk"), QStringLiteral("4"));
    }

    ExtendedRTB* box(const char* name) const { return window->findChild<ExtendedRTB*>(QLatin1String(name)); }
    static void select(ExtendedRTB* box, const QString& text)
    {
        const QTextCursor found = box->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        box->setTextCursor(found);
    }

    // Opens a menu as the user does: the window enables its items before it shows them.
    void prepareMenu(WalkPlace place)
    {
        if (const std::optional<Popup> popup = popupOf(place)) {
            emit window->PopupMenu(*popup)->aboutToShow();
            return;
        }
        for (QAction* menu : window->menuBar()->actions())
            emit menu->menu()->aboutToShow();
    }

    QAction* actionOf(const WalkItem& item) const
    {
        if (item.place == WalkPlace::MenuBar)
            return window->CommandAction(item.id);
        if (item.place == WalkPlace::Toolbar)
            return window->ToolButtonAction(MainCommands::ToolButtonId(item.id));
        return window->PopupAction(*popupOf(item.place), item.id);
    }

    OpenedUrls opened;
};

TEST_F(CommandWalk, EveryItemIsEnabledUnlessAListedRuleDisablesIt)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    for (const WalkItem& item : allItems(true)) {
        prepareMenu(item.place);
        QAction* action = actionOf(item);
        ASSERT_NE(action, nullptr) << describe(item);
        if (const DisabledRow* row = disabledRow(item))
            EXPECT_FALSE(action->isEnabled())
                << describe(item) << " is enabled: remove its row (" << row->reason << ")";
        else
            EXPECT_TRUE(action->isEnabled())
                << describe(item) << " \"" << action->text().toStdString() << "\" is disabled";
    }
}

TEST_F(CommandWalk, TheListedRowsNameItemsThatExist)
{
    start();
    for (const DisabledRow& row : kDisabledInWalk)
        EXPECT_NE(actionOf(row.item), nullptr) << describe(row.item);
}

// Each enabled menu and context-menu item, triggered with its windows cancelled, leaves a
// working window behind.
class CommandRun : public CommandWalk, public ::testing::WithParamInterface<WalkItem>
{};

TEST_P(CommandRun, RunsWithItsWindowsCancelled)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    const WalkItem item = GetParam();
    prepareMenu(item.place);
    QAction* action = actionOf(item);
    ASSERT_NE(action, nullptr);
    if (!action->isEnabled())
        GTEST_SKIP() << "disabled in this state";
    {
        ModalCanceller canceller;
        action->trigger();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window stayed open";
    const bool quits = item.place == WalkPlace::MenuBar && item.id == Id(MainCommand::Quit);
    if (!quits) {
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_LE(long(current()), long(window->CardIndex().GetEntryCount()));
}

INSTANTIATE_TEST_SUITE_P(Items, CommandRun, ::testing::ValuesIn(allItems(false)),
                         [](const ::testing::TestParamInfo<WalkItem>& info) {
                             return std::string(nameOf(info.param.place)) + std::to_string(info.param.id);
                         });

}  // namespace
}  // namespace mainwindowtest
