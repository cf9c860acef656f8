// A window the user maximised, then minimised, then closed: the program's next run opens it
// maximised again, over its rectangle of the normal state.
#include "mainwindow/MainWindowFixture.h"

#include "editor/FormBigView.h"
#include "editor/FormFremdwort.h"
#include "editor/FormLink.h"
#include "editor/FormNeueingabe.h"
#include "lists/FormLinkListe.h"
#include "lists/FormTreeview.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/FormLesezeichen.h"
#include "search/FormShow.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"
#include "support/ModalDriver.h"
#include "support/RowName.h"

#include <QProgressBar>
#include <QTest>

#include <functional>
#include <ostream>

namespace {

using namespace mainwindowtest;

struct ClosedWindowCase {
    const char* name;
    std::function<void(Notizenhorst&)> open;
    std::function<QWidget*(Notizenhorst&)> window;
    bool modal = false;
};

void PrintTo(const ClosedWindowCase& row, std::ostream* out)
{
    *out << row.name;
}

std::function<void(Notizenhorst&)> command(MainCommand command)
{
    return [command](Notizenhorst& main) { main.CommandAction(MainCommands::Id(command))->trigger(); };
}

void searchEveryText(Notizenhorst& main)
{
    SearchParameters search;
    search.searchTerm1 = WString(QStringLiteral("Text"));
    main.ShowSearch(search);
}

// The bookmark window shows the bookmarks there are: one to show.
void showBookmarks(Notizenhorst& main)
{
    if (main.Bookmarks().GetBookmarkCount() == 0)
        command(MainCommand::ToggleBookmark)(main);
    command(MainCommand::ShowBookmarks)(main);
}

// One row for each way a window stores its placement as it closes.
const ClosedWindowCase kClosedWindows[] = {
    {"titles", command(MainCommand::TitleList), [](Notizenhorst& main) { return &main.Children().TitleListWindow(); }},
    {"reference analysis", command(MainCommand::ReferenceFrequencies),
     [](Notizenhorst& main) { return &main.Children().ReferenceAnalysisWindow(); }},
    {"results", searchEveryText, [](Notizenhorst& main) { return &main.Children().ResultWindow(); }},
    {"full view", command(MainCommand::FullView), [](Notizenhorst& main) { return &main.Children().FullViewWindow(); }},
    {"foreign words", command(MainCommand::ForeignWordList),
     [](Notizenhorst& main) { return &main.Children().ForeignWordWindow(); }},
    {"bookmarks", showBookmarks, [](Notizenhorst& main) { return &main.Children().BookmarkWindow(); }},
    {"attachment list", command(MainCommand::AttachmentList),
     [](Notizenhorst& main) { return &main.Children().AttachmentListWindow(); }},
    {"keyword tree", command(MainCommand::KeywordTree),
     [](Notizenhorst& main) { return &main.Children().KeywordTreeWindow(); }},
    {"entry editor", command(MainCommand::EditEntry), [](Notizenhorst& main) { return &main.Children().EntryEditor(); },
     true},
    {"attachments", command(MainCommand::EditAttachments),
     [](Notizenhorst& main) { return &main.Children().AttachmentsWindow(); }, true},
};

class MaximisedWindowClosed : public MainWindowTest, public ::testing::WithParamInterface<ClosedWindowCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
        start({file("a.nhn")});
    }

    // Opens the row's window with its command and runs `act` on it once it is built (a list builds
    // behind a progress bar), then closes it with its close box, as a user ends it.
    void openAndClose(const std::function<void(QWidget*)>& act)
    {
        const ClosedWindowCase& row = GetParam();
        QWidget* shown = row.window(*window);
        const auto actAndClose = [&act, shown] {
            const auto* bar = shown->findChild<QProgressBar*>(QStringLiteral("progb_1"));
            ASSERT_TRUE(QTest::qWaitFor([shown, bar] { return shown->isVisible() && !(bar && bar->isVisible()); }));
            act(shown);
            shown->close();
        };
        if (row.modal) {
            whenModal([&actAndClose](QDialog*) { actAndClose(); });
            row.open(*window);
        } else {
            row.open(*window);
            actAndClose();
        }
        EXPECT_FALSE(shown->isVisible());
    }
};

TEST_P(MaximisedWindowClosed, TheNextRunOpensItMaximised)
{
    QSize normalSize;
    // The user maximises it, then minimises it, and closes it from the task bar.
    openAndClose([&normalSize](QWidget* shown) {
        normalSize = shown->size();
        shown->setWindowState(Qt::WindowMaximized);
        shown->setWindowState(shown->windowState() | Qt::WindowMinimized);
    });
    ASSERT_TRUE(closeWindow());
    start({file("a.nhn")});

    bool maximised = false;
    QSize reopenedNormalSize;
    openAndClose([&](QWidget* shown) {
        maximised = shown->isMaximized() && !shown->isMinimized();
        reopenedNormalSize = shown->normalGeometry().size();
    });
    EXPECT_TRUE(maximised);
    EXPECT_EQ(reopenedNormalSize, normalSize);
}

INSTANTIATE_TEST_SUITE_P(Windows, MaximisedWindowClosed, ::testing::ValuesIn(kClosedWindows), fixtures::RowName());

}  // namespace
