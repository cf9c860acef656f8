// What only a real desktop shows about the end of the run and the tray: which window ends the
// program, the tray icon's clicks, and minimising to the tray while a modal window is open.
#include "controls/WListViewEx.h"
#include "lists/FormLinkListe.h"
#include "lists/FormTreeview.h"
#include "mainwindow/ApplicationClass.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/ProgramRun.h"
#include "realdisplay/OtherDesktop.h"
#include "realdisplay/RealInput.h"
#include "search/FormShow.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"
#include "services/WindowWorker.h"
#include "support/RowName.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <functional>

namespace {

using namespace mainwindowtest;
using namespace realinput;

// A tray host on the test display, for one test: without one no tray icon can be shown, and the
// program never hides its window in the tray. trayer is a small one that Debian ships.
class TrayHost
{
public:
    TrayHost()
    {
        process_.start(QStringLiteral("trayer"),
                       {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                        QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                        QStringLiteral("--height"), QStringLiteral("32")});
    }
    ~TrayHost()
    {
        process_.terminate();
        if (!process_.waitForFinished(waitLimitMs))
            process_.kill();
        (void)process_.waitForFinished(waitLimitMs);
        // The next test's program must not see this host as its tray.
        (void)waitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); });
    }
    // True once the host runs and owns the desktop's tray.
    bool ready()
    {
        return process_.waitForStarted(waitLimitMs) && waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    }

private:
    QProcess process_;
};

// The tray icon as the tray host shows it: the small window Qt docks into the tray; empty until
// the host has taken it in (it waits at the screen's origin until then, where a click would reach
// the desktop instead).
QRect iconOnScreen(Notizenhorst& window)
{
    if (!window.Tray().IsIconShown())
        return {};
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QSystemTrayIconSys") && widget->isVisible() && widget->windowHandle()
            && widget->windowHandle()->isExposed()) {
            const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            return place.topLeft() == QPoint(0, 0) ? QRect() : place;
        }
    return {};
}

bool shown(const QWidget* window)
{
    return window->isVisible() && !window->isMinimized();
}

bool minimise(QWidget* window)
{
    return xdotool({QStringLiteral("windowminimize"), QString::number(window->winId())});
}

bool inTray(Notizenhorst& window)
{
    return !window.isVisible() && window.Tray().IsIconShown() && iconOnScreen(window).isValid();
}

// Clicks the icon where the host shows it now. The host may still move it after that: it lays out
// its icons again once the icon of an earlier minimise has left, and under load that can come after
// the pointer went to the icon. A click that the icon never got, as it had moved away from under
// the pointer, is given again at the icon's new place.
bool clickIcon(Notizenhorst& window, int button = 1)
{
    auto* icon = window.Tray().findChild<QSystemTrayIcon*>();
    if (icon == nullptr)
        return false;
    bool activated = false;
    const QMetaObject::Connection seen =
        QObject::connect(icon, &QSystemTrayIcon::activated, [&activated] { activated = true; });
    for (int attempt = 0; attempt < 3 && !activated; ++attempt) {
        const QPoint point = iconOnScreen(window).center();
        if (!clickAt(point, button))
            break;
        (void)waitFor([&] {
            const QRect place = iconOnScreen(window);
            return activated || (place.isValid() && !place.contains(point));
        });
    }
    QObject::disconnect(seen);
    return activated;
}

// Steps run from the event loop one after another, each once its condition holds; the run stops
// at the time limit, so a test never hangs.
class Steps : public QObject
{
public:
    struct Step {
        const char* name;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Steps(QList<Step> steps) : steps_(std::move(steps))
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }
    // The step that was waited for in vain, or empty once all ran.
    QString Pending() const { return steps_.isEmpty() ? QString() : QString::fromLatin1(steps_.first().name); }
    bool Done() const { return steps_.isEmpty(); }

private:
    void Poll()
    {
        while (!steps_.isEmpty() && steps_.first().ready()) {
            const Step step = steps_.takeFirst();
            step.act();
        }
        if (steps_.isEmpty())
            timer_.stop();
    }

    QList<Step> steps_;
    QTimer timer_;
};

class ClosingTest : public MainWindowTest
{
protected:
    // Runs the program as main.cpp does with the data file "k.nhn", `steps` driving it; the
    // program's exit code, or -2 when it was still running at the time limit (then ended here).
    int runProgram(QList<Steps::Step> steps, QString* pending)
    {
        EXPECT_TRUE(writeDataFile(file("k.nhn"), 4));
        QDir().mkpath(userFolder());
        const Steps driver(std::move(steps));
        const int exitCode = runProgramWithin(userFolder(), {file("k.nhn")});
        *pending = driver.Pending();
        return exitCode;
    }

    static Notizenhorst& program() { return *MainForm; }
    static FormShow& results() { return MainForm->Children().ResultWindow(); }
    static Steps::Step openResults()
    {
        return {"the program shows its window",
                [] { return MainForm && MainForm->isVisible() && MainForm->isActiveWindow(); },
                [] { MainForm->SearchKeyword(WString(QStringLiteral("gemeinsam"))); }};
    }
};

// The accepted close of the main window ends the program, with the result window still open;
// no window is left behind.
TEST_F(ClosingTest, TheMainWindowsCloseEndsTheProgramWithItsResultWindow)
{
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"Programm beenden", [] { program().CommandAction(MainCommands::Id(MainCommand::Quit))->trigger(); }},
        {"the window manager's close (Alt+F4)", [] { (void)key(QStringLiteral("alt+F4")); }},
    };
    for (const Way& way : ways) {
        bool resultsOpenAtTheEnd = true;
        const QMetaObject::Connection atTheEnd = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] {
            resultsOpenAtTheEnd = MainForm && MainForm->Children().ResultWindow().isVisible();
        });
        QString pending;
        const int exitCode = runProgram(
            {openResults(),
             {"the results are open", [] { return shown(&results()); }, [] { (void)showActive(&program()); }},
             {"the main window is active again", [] { return program().isActiveWindow(); }, way.close}},
            &pending);
        QObject::disconnect(atTheEnd);
        EXPECT_EQ(exitCode, 0) << way.name << ": the program went on running; waiting for: " << pending.toStdString();
        EXPECT_FALSE(resultsOpenAtTheEnd) << way.name;
        EXPECT_EQ(MainForm, nullptr) << way.name;
    }
}

// With the main window in the tray, closing the result window leaves the program running; it ends
// only through the main window, which is back with one click on the icon.
TEST_F(ClosingTest, TheResultWindowClosedLastDoesNotEndTheProgram)
{
    TrayHost host;
    ASSERT_TRUE(host.ready()) << "no tray host on the display";
    QDir().mkpath(userFolder());
    {
        WSettings stored;
        stored.SetFilePath(QDir(userFolder()).filePath(WSettings::kFileName));
        stored.Systray = true;
        ASSERT_TRUE(stored.SaveSettings());
    }
    bool restored = false;
    QString pending;
    const int exitCode = runProgram(
        {openResults(),
         {"the results are open", [] { return shown(&results()); }, [] { (void)minimise(&program()); }},
         {"the main window is in the tray", [] { return inTray(program()); }, [] { (void)showActive(&results()); }},
         {"the results are active", [] { return results().isActiveWindow(); },
          [] { (void)key(QStringLiteral("alt+F4")); }},
         {"the results closed", [] { return !results().isVisible(); },
          [] { (void)clickAt(iconOnScreen(program()).center()); }},
         {"the main window is back", [] { return shown(&program()) && program().isActiveWindow(); },
          [&restored] {
              restored = true;
              program().CommandAction(MainCommands::Id(MainCommand::Quit))->trigger();
          }}},
        &pending);
    EXPECT_TRUE(restored) << "waiting for: " << pending.toStdString();
    EXPECT_EQ(exitCode, 0);
}

// A window of class `Window` on the screen, found among all windows however the program keeps it.
template <typename Window>
Window* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

template <typename Window>
bool isBuilding()
{
    const Window* window = shownWindow<Window>();
    const auto* bar = window ? window->template findChild<QProgressBar*>(QStringLiteral("progb_1")) : nullptr;
    return bar && bar->isVisible();
}

struct ListWindowCase {
    const char* name;
    MainCommand command;
    std::function<bool()> open;
};

const ListWindowCase kListWindows[] = {
    {"keyword tree", MainCommand::KeywordTree,
     [] { return shownWindow<FormTreeview>() && !isBuilding<FormTreeview>(); }},
    {"title list", MainCommand::TitleList, [] { return shownWindow<FormShowTitles>() != nullptr; }},
    {"attachment list", MainCommand::AttachmentList, [] { return shownWindow<FormLinkListe>() != nullptr; }},
    {"reference analysis", MainCommand::ReferenceFrequencies,
     [] { return shownWindow<FormVerweisAnalyse>() != nullptr; }},
};

class QuitWithAListWindow : public ClosingTest, public ::testing::WithParamInterface<ListWindowCase>
{};

// "Programm beenden" ends the run with a list window open: every window goes, and so does the process.
TEST_P(QuitWithAListWindow, EndsTheProgram)
{
    const ListWindowCase& row = GetParam();
    QString pending;
    const int exitCode =
        runProgram({{"the program shows its window", [] { return MainForm && MainForm->isActiveWindow(); },
                     [&row] { program().CommandAction(MainCommands::Id(row.command))->trigger(); }},
                    {"the list window is open", row.open,
                     [] { program().CommandAction(MainCommands::Id(MainCommand::Quit))->trigger(); }}},
                   &pending);
    EXPECT_EQ(exitCode, 0) << "the program went on running; waiting for: " << pending.toStdString();
    EXPECT_EQ(MainForm, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Closing, QuitWithAListWindow, ::testing::ValuesIn(kListWindows), fixtures::RowName());

// Chosen while the keyword tree is still being built, "Programm beenden" ends the run once the
// build is over, without the tree's window showing again.
TEST_F(ClosingTest, QuittingWhileTheKeywordTreeIsBuiltEndsTheProgram)
{
    std::atomic<bool> quitChosen = false;
    const WindowWorker::Gate previous = WindowWorker::SetGate([&quitChosen] {
        // Held until the quit was chosen; never longer than the run's own limit.
        QDeadlineTimer limit(30000);
        while (!quitChosen && !limit.hasExpired())
            QThread::msleep(2);
    });
    bool treeShownAtTheEnd = true;
    const QMetaObject::Connection atTheEnd = QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, [&] { treeShownAtTheEnd = shownWindow<FormTreeview>() != nullptr; });
    QString pending;
    const int exitCode =
        runProgram({{"the program shows its window", [] { return MainForm && MainForm->isActiveWindow(); },
                     // From the event loop: the build waits in an event loop of its own, in which the
                     // steps go on.
                     [] {
                         QTimer::singleShot(0, &program(), [] {
                             program().CommandAction(MainCommands::Id(MainCommand::KeywordTree))->trigger();
                         });
                     }},
                    {"the tree is being built", [] { return isBuilding<FormTreeview>(); },
                     [&quitChosen] {
                         program().CommandAction(MainCommands::Id(MainCommand::Quit))->trigger();
                         quitChosen = true;
                     }}},
                   &pending);
    quitChosen = true;
    QObject::disconnect(atTheEnd);
    (void)WindowWorker::SetGate(previous);
    EXPECT_EQ(exitCode, 0) << "the program went on running; waiting for: " << pending.toStdString();
    EXPECT_FALSE(treeShownAtTheEnd);
    EXPECT_EQ(shownWindow<FormTreeview>(), nullptr);
    EXPECT_EQ(MainForm, nullptr);
}

// With changes unsaved and the keyword tree open, the question before the end, answered "Nein" in
// its own window, ends the run.
TEST_F(ClosingTest, QuittingAfterTheSaveQuestionEndsTheProgram)
{
    // The question is a real box here, answered through its window.
    const MessageBox::Hook hooked = MessageBox::setHook({});
    QString asked;
    QString pending;
    const int exitCode =
        runProgram({{"the program shows its window", [] { return MainForm && MainForm->isActiveWindow(); },
                     [] { program().CommandAction(MainCommands::Id(MainCommand::KeywordTree))->trigger(); }},
                    {"the tree is open", [] { return shownWindow<FormTreeview>() && !isBuilding<FormTreeview>(); },
                     [&asked] {
                         program().Settings().dataChanged = true;
                         whenDialog<QMessageBox>(
                             [&asked](QMessageBox* box) {
                                 asked = box->text();
                                 for (QAbstractButton* button : box->buttons()) {
                                     if (box->buttonRole(button) == QMessageBox::NoRole) {
                                         EXPECT_TRUE(clickOn(button));
                                     }
                                 }
                             },
                             qApp);
                         program().CommandAction(MainCommands::Id(MainCommand::Quit))->trigger();
                     }}},
                   &pending);
    (void)MessageBox::setHook(hooked);
    EXPECT_EQ(asked, QStringLiteral("Sollen die Änderungen vorm Beenden gespeichert werden?"));
    EXPECT_EQ(exitCode, 0) << "the program went on running; waiting for: " << pending.toStdString();
    EXPECT_EQ(MainForm, nullptr);
}

// The keyword tree minimises itself as it opens an entry in the main window. A window manager
// minimises the owner of a transient window along with it (openbox does): the main window must stay
// on the screen with the entry, and "Programm beenden" from its "Datei" menu, by keys and a click as a
// user gives them, ends the run.
TEST_F(ClosingTest, AfterTheKeywordTreeOpenedAnEntryTheDateiMenuEndsTheProgram)
{
    const auto tree = [] { return shownWindow<FormTreeview>(); };
    const auto entryList = [tree] { return tree()->findChild<WListViewEx*>(QStringLiteral("lv_1")); };
    const auto fileMenu = [] { return program().menuBar()->actions().first()->menu(); };
    QString pending;
    const int exitCode = runProgram(
        {{"the program shows its window", [] { return MainForm && MainForm->isActiveWindow(); },
          [] { program().CommandAction(MainCommands::Id(MainCommand::KeywordTree))->trigger(); }},
         {"the tree lists the entries of its first keyword",
          [&] {
              return tree() && !isBuilding<FormTreeview>() && tree()->isActiveWindow()
                     && tree()->windowHandle()->isExposed() && entryList()->model()->rowCount() > 0;
          },
          [&] {
              WListViewEx* list = entryList();
              (void)clickAt(list->viewport()->mapToGlobal(list->visualRect(list->model()->index(0, 0)).center()));
          }},
         {"the entry list has the keyboard", [&] { return entryList()->hasFocus(); },
          [] { (void)key(QStringLiteral("Return")); }},
         {"the tree went down, the main window is in front",
          [&] { return tree() && tree()->isMinimized() && shown(&program()) && program().isActiveWindow(); },
          [] { (void)key(QStringLiteral("alt+d")); }},
         {"the Datei menu is open", [&] { return fileMenu()->isVisible() && fileMenu()->windowHandle()->isExposed(); },
          [&] { (void)clickMenuItem(fileMenu(), program().CommandAction(MainCommands::Id(MainCommand::Quit))); }}},
        &pending);
    EXPECT_EQ(exitCode, 0) << "the program went on running; waiting for: " << pending.toStdString();
    EXPECT_EQ(MainForm, nullptr);
}

class TrayTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host_.ready()) << "no tray host on the display";
        // Every click here is a click of its own. Qt takes a press of the button pressed last, at
        // the same place within the double-click time, for the second half of a double click, and
        // the icon ignores a double click of the right button: the first click of a test could
        // come that soon after the last click of the test before, on the icon in the same place.
        doubleClickTime_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    }
    void TearDown() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickTime_); }

    // The program's window with "Systray" on, shown and active.
    void startInFront()
    {
        ASSERT_TRUE(writeDataFile(file("t.nhn"), 3));
        start({file("t.nhn")});
        window->Settings().Systray = true;
        window->Settings().Autoclip = false;
        ASSERT_TRUE(showActive(window.get()));
    }

private:
    TrayHost host_;
    int doubleClickTime_ = 0;
};

// A click on the icon restores the window from inside the icon's own mouse handling; the icon it
// removes must outlive that handling (a right click ended the program).
TEST_F(TrayTest, EachButtonOnTheIconBringsTheWindowBack)
{
    startInFront();
    const struct {
        const char* name;
        int button;
    } clicks[] = {{"right", 3}, {"left", 1}, {"right again", 3}};
    for (const auto& click : clicks) {
        // Back on the screen as the window manager shows it, before it is minimised again.
        ASSERT_TRUE(waitFor([this] { return window->isActiveWindow(); })) << click.name;
        ASSERT_TRUE(minimise(window.get())) << click.name;
        ASSERT_TRUE(waitFor([this] { return inTray(*window); })) << click.name << ": not hidden in the tray";
        ASSERT_TRUE(clickIcon(*window, click.button)) << click.name << ": the icon got no click";
        EXPECT_TRUE(waitFor([this] { return shown(window.get()); })) << click.name;
        EXPECT_TRUE(waitFor([this] { return !window->Tray().IsIconShown(); })) << click.name;
    }
}

// Minimised while the entry editor is open, the window waits with the tray until the editor has
// closed: hidden, it would take the editor along, whose modality then blocks the icon's clicks.
TEST_F(TrayTest, MinimisingWithTheEditorOpenGoesToTheTrayAfterTheEditorClosed)
{
    startInFront();
    bool editorStayed = false;
    bool windowStayed = false;
    QTimer::singleShot(0, [this, &editorStayed, &windowStayed] {
        QWidget* editor = QApplication::activeModalWidget();
        if (!waitFor([&editor] { return (editor = QApplication::activeModalWidget()) && editor->isActiveWindow(); })) {
            ADD_FAILURE() << "the editor did not come up";
            return;
        }
        (void)minimise(window.get());
        (void)waitFor([this] { return window->isMinimized() || !window->isVisible(); });
        // Going to the tray hides the window on the next turn of the event loop.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        editorStayed = editor->isVisible();
        windowStayed = window->isVisible();
        static_cast<QDialog*>(editor)->reject();
    });
    window->NewEntryCommand();
    EXPECT_TRUE(editorStayed) << "the editor was hidden with the main window";
    EXPECT_TRUE(windowStayed) << "the window went to the tray over the open editor";
    ASSERT_TRUE(waitFor([this] { return inTray(*window); })) << "not in the tray after the editor closed";
    ASSERT_TRUE(clickIcon(*window)) << "the icon got no click";
    EXPECT_TRUE(waitFor([this] { return shown(window.get()); }));
}

// Going to another virtual desktop takes the window off the screen, as minimising does for Qt, but
// the user asked for no minimise: the window waits on its desktop, out of the tray.
TEST_F(TrayTest, AnotherDesktopLeavesTheWindowOutOfTheTray)
{
    startInFront();
    OtherDesktop desktop;
    ASSERT_TRUE(desktop.enter()) << "the window manager did not switch desktops";
    ASSERT_TRUE(waitFor([this] { return !window->windowHandle()->isExposed(); }));
    ASSERT_TRUE(desktop.leave());
    EXPECT_TRUE(waitExposed(window.get())) << "the window did not come back with its desktop";
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Tray().IsIconShown());
}

// Window managers that follow the ICCCM to the letter mark a window on a desktop the user has left
// as iconic, and Qt then reports it minimised where the manager does not say that it hid it:
// the window is minimised while its desktop is not the user's. No minimise the user asked for.
TEST_F(TrayTest, MinimisedOnADesktopTheUserLeftStaysOutOfTheTray)
{
    startInFront();
    OtherDesktop desktop;
    ASSERT_TRUE(desktop.enter()) << "the window manager did not switch desktops";
    ASSERT_TRUE(waitFor([this] { return !window->windowHandle()->isExposed(); }));
    window->setWindowState(Qt::WindowMinimized);
    // Going to the tray hides the window on the next turn of the event loop.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Tray().IsIconShown());
}

}  // namespace
