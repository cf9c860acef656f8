// The list windows the main window keeps for the run hold nothing of the card index once they
// are closed, show their list again when opened again, and leave the freed heap to the program
// until none has been open for a while.
#include "MainWindowFixture.h"

#include "lists/FormAuliste.h"
#include "lists/FormLinkListe.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormStichwahl.h"
#include "lists/FormTreeview.h"
#include "lists/ListTestSupport.h"
#include "platform/IdleHeapReturn.h"
#include "search/FormShow.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace mainwindowtest {
namespace {

using liststest::whenReady;
using liststest::whenUp;

// What a window shows: the rows of its lists, tables and tree, the tabs of its tab bar and the
// characters of its text boxes.
qsizetype shownBy(const QWidget* window)
{
    qsizetype shown = 0;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QString name = view->objectName();
        if (view->model() && (name.startsWith(u"lb_") || name.startsWith(u"lv_") || name.startsWith(u"tv_")))
            shown += view->model()->rowCount();
    }
    for (const QTextEdit* box : window->findChildren<QTextEdit*>())
        shown += box->document()->characterCount() - 1;  // an empty document holds one paragraph end
    for (const QTabBar* tabs : window->findChildren<QTabBar*>())
        shown += tabs->count();
    return shown;
}

// What a window held while it was open, and whether a return of the freed heap was waiting then.
struct Seen {
    qsizetype shown = 0;
    bool returnPending = false;
};

struct ListWindow;
// Opens the window as the user does and closes it; stores in `seen` what it saw while open.
using OpenAndClose = std::function<void(Notizenhorst&, const ListWindow&, Seen& seen)>;

struct ListWindow {
    const char* name;
    // The window object the main window keeps.
    std::function<QWidget*(Notizenhorst&)> window;
    OpenAndClose openAndClose;
    // What the window's own members hold of the card index besides its controls.
    std::function<qsizetype(QWidget*)> members = [](QWidget*) { return qsizetype(0); };
};

qsizetype heldBy(const ListWindow& list, QWidget* window)
{
    return shownBy(window) + list.members(window);
}

Seen seenIn(const ListWindow& list, QWidget* window)
{
    return {heldBy(list, window), IdleHeapReturn::IsPending()};
}

// A modal list window of type T: what it holds is read once `ready` says it is built, then it
// is closed.
template <typename T>
OpenAndClose modal(
    std::function<void(Notizenhorst&)> command, std::function<bool(T*)> ready = [](T*) { return true; })
{
    return [command, ready](Notizenhorst& main, const ListWindow& list, Seen& seen) {
        whenReady<T>(ready, [&list, &seen](T* window) {
            seen = seenIn(list, window);
            window->close();
        });
        command(main);
    };
}

// A list window beside the main window, open once `command` returns.
OpenAndClose modeless(std::function<void(Notizenhorst&)> command)
{
    return [command](Notizenhorst& main, const ListWindow& list, Seen& seen) {
        command(main);
        QWidget* window = list.window(main);
        EXPECT_TRUE(window->isVisible());
        seen = seenIn(list, window);
        window->close();
    };
}

template <typename T>
T* as(QWidget* window)
{
    return static_cast<T*>(window);
}

qsizetype keywordListMembers(QWidget* window)
{
    return as<FormStichliste>(window)->keywords.size() + as<FormStichliste>(window)->frequencies.size();
}

OpenAndClose keywordList(int mode)
{
    return modal<FormStichliste>([mode](Notizenhorst& main) { main.KeywordListCommand(mode); },
                                 [](FormStichliste* list) { return list->IsBuilt(); });
}

void findDuplicateTexts(Notizenhorst& main)
{
    whenUp<QDialog>([](QDialog* criteria) {
        criteria->findChild<QCheckBox*>(QStringLiteral("checkbox_1"))->setChecked(true);
        criteria->findChild<QCheckBox*>(QStringLiteral("checkbox_2"))->setChecked(false);
        criteria->findChild<QCheckBox*>(QStringLiteral("checkbox_3"))->setChecked(false);
        criteria->findChild<QPushButton*>(QStringLiteral("cb_ok"))->click();
    });
    main.FindDuplicatesCommand();
}

void searchEveryText(Notizenhorst& main)
{
    SearchParameters search;
    search.searchTerm1 = WString(QStringLiteral("Text"));
    main.ShowSearch(search);
}

const ListWindow kListWindows[] = {
    {"KeywordList", [](Notizenhorst& main) { return &main.Children().KeywordListWindow(); }, keywordList(1),
     keywordListMembers},
    {"KeywordFrequencies", [](Notizenhorst& main) { return &main.Children().KeywordListWindow(); }, keywordList(2),
     keywordListMembers},
    {"AuthorList", [](Notizenhorst& main) { return &main.Children().AuthorListWindow(); },
     modal<FormAuliste>([](Notizenhorst& main) { main.AuthorListCommand(); })},
    {"LiteratureList", [](Notizenhorst& main) { return &main.Children().LiteratureListWindow(); },
     modal<FormLitListe>([](Notizenhorst& main) { main.LiteratureListCommand(); }),
     [](QWidget* window) { return as<FormLitListe>(window)->LiteratureText().size(); }},
    {"AttachmentList", [](Notizenhorst& main) { return &main.Children().AttachmentListWindow(); },
     modeless([](Notizenhorst& main) { main.AttachmentListCommand(); }),
     [](QWidget* window) { return as<FormLinkListe>(window)->linkItems().size(); }},
    {"KeywordTree", [](Notizenhorst& main) { return &main.Children().KeywordTreeWindow(); },
     modeless([](Notizenhorst& main) { main.KeywordTreeCommand(); })},
    {"TitleList", [](Notizenhorst& main) { return &main.Children().TitleListWindow(); },
     modeless([](Notizenhorst& main) { main.TitleListCommand(); }),
     [](QWidget* window) {
         return as<FormShowTitles>(window)->EntryIndexes().size() + as<FormShowTitles>(window)->Titles().size();
     }},
    {"ReferenceAnalysis", [](Notizenhorst& main) { return &main.Children().ReferenceAnalysisWindow(); },
     modeless([](Notizenhorst& main) { main.ReferenceAnalysisCommand(); })},
    {"DuplicatePairs", [](Notizenhorst& main) { return &main.Children().DuplicatePairsWindow(); },
     modal<FormShowDubletten>(findDuplicateTexts),
     [](QWidget* window) { return as<FormShowDubletten>(window)->Pairs().size(); }},
    {"ResultWindow", [](Notizenhorst& main) { return &main.Children().ResultWindow(); }, modeless(searchEveryText),
     [](QWidget* window) { return as<FormShow>(window)->ListedEntries().size(); }},
    {"KeywordChooser", [](Notizenhorst& main) { return &main.Children().KeywordChooser(); },
     modal<FormStichwahl>([](Notizenhorst& main) { main.FilterLinkList(1); },
                          [](FormStichwahl* chooser) { return chooser->IsBuilt(); })},
};

// Entries 1 to 6, each with an address among its attachments; entry 4 has the text of entry 2,
// and entry 1 refers to entries 2 and 3.
void writeListableCardIndex(const QString& path)
{
    WDaten data;
    for (int n = 1; n <= 6; ++n) {
        SDaten entry = sampleEntry(n);
        entry[SDaten::Attachments] = WString(QStringLiteral("http://www.beispiel.de/%1").arg(n));
        if (n == 4)
            entry[SDaten::Text] = WString(QStringLiteral("Text 2"));
        if (n == 1)
            entry[SDaten::References] = WString(QStringLiteral("2 3"));
        data.AppendEntry(entry);
    }
    ASSERT_TRUE(data.SaveDataFile(path));
}

class ClosedListWindows : public MainWindowTest, public ::testing::WithParamInterface<const ListWindow*>
{
protected:
    void SetUp() override
    {
        writeListableCardIndex(file("l.nhn"));
        start({file("l.nhn")});
    }
};

TEST_P(ClosedListWindows, HoldNothingOnceClosedAndShowTheirListAgain)
{
    const ListWindow& list = *GetParam();
    Seen seen;
    list.openAndClose(*window, list, seen);
    ASSERT_GT(seen.shown, 0) << "the window showed no list";
    QCoreApplication::sendPostedEvents();
    QWidget* closed = list.window(*window);
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(heldBy(list, closed), 0);

    Seen seenAgain;
    list.openAndClose(*window, list, seenAgain);
    EXPECT_EQ(seenAgain.shown, seen.shown);
    EXPECT_FALSE(window->Settings().dataChanged);
}

// Counts the returns of the freed heap instead of making them, with the idle time it is given.
class CountedReturns
{
public:
    explicit CountedReturns(std::chrono::milliseconds idle)
        : idle_(IdleHeapReturn::SetIdleTime(idle)),
          giveBack_(IdleHeapReturn::SetReturn([this] { ++count; }))
    {}
    ~CountedReturns()
    {
        (void)IdleHeapReturn::SetIdleTime(idle_);
        (void)IdleHeapReturn::SetReturn(giveBack_);
    }
    CountedReturns(const CountedReturns&) = delete;
    CountedReturns& operator=(const CountedReturns&) = delete;

    int count = 0;

private:
    std::chrono::milliseconds idle_;
    std::function<void()> giveBack_;
};

TEST_P(ClosedListWindows, GiveTheFreedHeapBackOnlyOnceNoneHasOpenedForAWhile)
{
    const ListWindow& list = *GetParam();
    CountedReturns returns(std::chrono::hours(1));
    Seen seen;
    list.openAndClose(*window, list, seen);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(IdleHeapReturn::IsPending()) << "the closing schedules the return";
    EXPECT_EQ(returns.count, 0) << "nothing goes back as the window closes";

    // A list opened while the return waits calls it off; its closing schedules it again.
    list.openAndClose(*window, list, seen);
    EXPECT_FALSE(seen.returnPending);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(IdleHeapReturn::IsPending());
    EXPECT_EQ(returns.count, 0);
    (void)IdleHeapReturn::SetIdleTime(std::chrono::milliseconds(20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return returns.count == 1; }, 10000)) << "the return comes once idle";
    EXPECT_FALSE(IdleHeapReturn::IsPending());
}

// While one list window stays open, closing another, modeless or modal, gives no heap back: the
// open one still lists the card index. The return waits until the last one has closed.
TEST_F(MainWindowTest, NoFreedHeapGoesBackWhileAnotherListWindowIsOpen)
{
    writeListableCardIndex(file("l.nhn"));
    start({file("l.nhn")});
    CountedReturns returns(std::chrono::milliseconds(1));
    const auto& find = [](const char* name) {
        return std::find_if(std::begin(kListWindows), std::end(kListWindows),
                            [name](const ListWindow& row) { return std::string(row.name) == name; });
    };
    const ListWindow& stays = *find("AttachmentList");
    window->AttachmentListCommand();
    ASSERT_TRUE(stays.window(*window)->isVisible());
    for (const char* other : {"TitleList", "KeywordList"}) {
        const ListWindow& closed = *find(other);
        Seen seen;
        closed.openAndClose(*window, closed, seen);
        EXPECT_GT(seen.shown, 0) << other;
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(IdleHeapReturn::IsPending()) << other << " closed with the attachment list open";
        EXPECT_EQ(returns.count, 0) << other;
    }
    stays.window(*window)->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(IdleHeapReturn::IsPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return returns.count == 1; }, 10000)) << "the return comes once idle";
}

INSTANTIATE_TEST_SUITE_P(EveryListWindow, ClosedListWindows, ::testing::ValuesIn([] {
                             std::vector<const ListWindow*> rows;
                             for (const ListWindow& row : kListWindows)
                                 rows.push_back(&row);
                             return rows;
                         }()),
                         [](const ::testing::TestParamInfo<const ListWindow*>& info) {
                             return std::string(info.param->name);
                         });

TEST_F(MainWindowTest, AClosedListWindowOpensAgainWhereTheUserLeftIt)
{
    writeListableCardIndex(file("l.nhn"));
    start({file("l.nhn")});
    window->AttachmentListCommand();
    FormLinkListe& list = window->Children().AttachmentListWindow();
    const QRect placed(list.x() + 37, list.y() + 23, list.width() + 40, list.height() + 30);
    list.setGeometry(placed);
    list.close();
    QCoreApplication::sendPostedEvents();
    window->AttachmentListCommand();
    EXPECT_EQ(list.geometry(), placed);
    EXPECT_GT(list.linkItems().size(), 0);
    list.close();
}

}  // namespace
}  // namespace mainwindowtest
