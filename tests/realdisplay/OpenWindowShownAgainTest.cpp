// A command that shows a window open already, while the user works in the main window: the window
// comes to the front with the keyboard, so the next keys act in it as after its first opening.
#include "realdisplay/MainWindowEditorOnScreen.h"
#include "realdisplay/WindowManagerCaughtUp.h"
#include "realdisplay/WindowState.h"

#include "editor/FormBigView.h"
#include "editor/FormFremdwort.h"
#include "lists/FormLinkListe.h"
#include "lists/FormTreeview.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/FormLesezeichen.h"
#include "search/FormShow.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"
#include "support/RowName.h"

#include <QProgressBar>
#include <QTreeView>

#include <functional>
#include <ostream>

namespace {

using namespace mainwindowtest;
using namespace realinput;

// Shown, exposed and done with the build of its contents (a list window builds behind a progress bar).
bool readyOnScreen(const QWidget* window)
{
    const auto* bar = window->findChild<QProgressBar*>(QStringLiteral("progb_1"));
    return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()
           && !(bar && bar->isVisible());
}

// The main window over three entries, active on the screen.
class OpenWindowShownAgain : public MainWindowEditorOnScreen
{
protected:
    void TearDown() override
    {
        if (window) {
            EXPECT_TRUE(closeWindow());
        }
    }
};

// Strg+R opens the keyword tree; back in the main window, Strg+R again brings the tree forward, and
// Down moves on in it to the second keyword.
TEST_F(OpenWindowShownAgain, StrgRTwiceThenDownMovesInTheKeywordTree)
{
    FormTreeview& tree = window->Children().KeywordTreeWindow();
    ASSERT_TRUE(key(QStringLiteral("ctrl+r")));
    ASSERT_TRUE(waitFor([&tree] { return readyOnScreen(&tree); }));
    const auto* keywords = tree.findChild<QTreeView*>(QStringLiteral("tv_1"));
    ASSERT_NE(keywords, nullptr);
    ASSERT_TRUE(hasKeyboard(&tree));
    ASSERT_EQ(keywords->currentIndex().row(), 0);
    ASSERT_TRUE(showActive(window.get()));
    ASSERT_TRUE(hasKeyboard(window.get()));

    ASSERT_TRUE(key(QStringLiteral("ctrl+r")));
    EXPECT_TRUE(hasKeyboard(&tree));
    ASSERT_TRUE(key(QStringLiteral("Down")));
    EXPECT_TRUE(waitFor([keywords] { return keywords->currentIndex().row() == 1; }))
        << "the tree stayed on row " << keywords->currentIndex().row();
}

struct ShownWindowCase {
    const char* name;
    const char* keys;  // the command's hot key; none: the command from its menu
    MainCommand command;
    std::function<QWidget*(Notizenhorst&)> shown;
};

void PrintTo(const ShownWindowCase& row, std::ostream* out)
{
    *out << row.name;
}

const ShownWindowCase kShownWindows[] = {
    {"titles", nullptr, MainCommand::TitleList, [](Notizenhorst& main) { return &main.Children().TitleListWindow(); }},
    {"reference analysis", nullptr, MainCommand::ReferenceFrequencies,
     [](Notizenhorst& main) { return &main.Children().ReferenceAnalysisWindow(); }},
    {"attachment list", nullptr, MainCommand::AttachmentList,
     [](Notizenhorst& main) { return &main.Children().AttachmentListWindow(); }},
    {"foreign words", "ctrl+w", MainCommand::ForeignWordList,
     [](Notizenhorst& main) { return &main.Children().ForeignWordWindow(); }},
    {"full view", "ctrl+alt+v", MainCommand::FullView,
     [](Notizenhorst& main) { return &main.Children().FullViewWindow(); }},
    {"bookmarks", "F2", MainCommand::ShowBookmarks,
     [](Notizenhorst& main) { return &main.Children().BookmarkWindow(); }},
};

class OpenWindowShownAgainBy : public OpenWindowShownAgain, public ::testing::WithParamInterface<ShownWindowCase>
{
protected:
    void give(const ShownWindowCase& row)
    {
        if (row.keys)
            ASSERT_TRUE(key(QString::fromLatin1(row.keys)));
        else
            trigger(row.command);
    }
};

TEST_P(OpenWindowShownAgainBy, ItsCommandGivingItTheKeyboard)
{
    const ShownWindowCase& row = GetParam();
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+z")));  // "Lesezeichen setzen / entfernen": one to show
    ASSERT_TRUE(waitFor([this] { return window->Bookmarks().GetBookmarkCount() == 1; }));
    QWidget* shown = row.shown(*window);
    ASSERT_NO_FATAL_FAILURE(give(row));
    ASSERT_TRUE(waitFor([shown] { return readyOnScreen(shown); }));
    ASSERT_TRUE(showActive(window.get()));
    ASSERT_TRUE(hasKeyboard(window.get()));

    ASSERT_NO_FATAL_FAILURE(give(row));
    EXPECT_TRUE(hasKeyboard(shown));
}

INSTANTIATE_TEST_SUITE_P(Commands, OpenWindowShownAgainBy, ::testing::ValuesIn(kShownWindows), fixtures::RowName());

// A window the user maximised, then minimised: its command brings it back as the user left it,
// maximised, as the window manager restores it.
struct MaximisedWindowCase {
    const char* name;
    MainCommand opens;
    MainCommand bringsBack;
    std::function<QWidget*(Notizenhorst&)> shown;
};

void PrintTo(const MaximisedWindowCase& row, std::ostream* out)
{
    *out << row.name;
}

const MaximisedWindowCase kMaximisedWindows[] = {
    {"titles", MainCommand::TitleList, MainCommand::TitleList,
     [](Notizenhorst& main) { return &main.Children().TitleListWindow(); }},
    {"results", MainCommand::BookmarksToResults, MainCommand::ShowResultWindow,
     [](Notizenhorst& main) { return &main.Children().ResultWindow(); }},
    {"foreign words", MainCommand::ForeignWordList, MainCommand::ForeignWordList,
     [](Notizenhorst& main) { return &main.Children().ForeignWordWindow(); }},
};

bool maximisedByTheWindowManager(const QWidget* window)
{
    return windowManagerCaughtUp() && window->isMaximized()
           && hasWindowManagerState(window, "_NET_WM_STATE_MAXIMIZED_VERT")
           && hasWindowManagerState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

class MaximisedWindowMinimised : public OpenWindowShownAgain, public ::testing::WithParamInterface<MaximisedWindowCase>
{};

TEST_P(MaximisedWindowMinimised, ItsCommandBringsItBackMaximised)
{
    const MaximisedWindowCase& row = GetParam();
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+z")));  // "Lesezeichen setzen / entfernen": one to show
    ASSERT_TRUE(waitFor([this] { return window->Bookmarks().GetBookmarkCount() == 1; }));
    QWidget* shown = row.shown(*window);
    trigger(row.opens);
    ASSERT_TRUE(waitFor([shown] { return readyOnScreen(shown); }));
    // The user maximises it, then minimises it (the window manager's buttons).
    shown->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(waitFor([shown] { return maximisedByTheWindowManager(shown); }));
    ASSERT_TRUE(xdotool({QStringLiteral("windowminimize"), QString::number(shown->winId())}));
    ASSERT_TRUE(waitFor([shown] { return windowManagerCaughtUp() && shown->isMinimized(); }));

    trigger(row.bringsBack);
    EXPECT_TRUE(hasKeyboard(shown));
    EXPECT_TRUE(maximisedByTheWindowManager(shown)) << "it came back in state " << shown->windowState().toInt();
}

INSTANTIATE_TEST_SUITE_P(Commands, MaximisedWindowMinimised, ::testing::ValuesIn(kMaximisedWindows),
                         fixtures::RowName());

}  // namespace
