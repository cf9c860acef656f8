// Where the keyboard goes when a dialog or message box closes on a real desktop: back to the window
// the user worked in (or the main window when that one has gone), so the hot keys work at once
// without a click. Driven with real clicks and keys, the boxes answered through their windows.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/RealInput.h"
#include "realdisplay/WindowState.h"

#include "controls/ExtendedRTB.h"
#include "exchange/FormExport.h"
#include "exchange/FormExportType.h"
#include "lists/FormStichliste.h"
#include "lists/ListOutput.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "search/FormShow.h"
#include "search/FormSuchen.h"
#include "services/FormStarthinweis.h"
#include "support/CardIndexFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace realinput;

// Presses the box's "OK" button with a real click once it is up.
void clickOkWhenBoxComes(QObject* context, QString* text)
{
    whenDialog<QMessageBox>(
        [text](QMessageBox* box) {
            *text = box->text();
            QAbstractButton* ok = box->buttons().value(0);
            ASSERT_NE(ok, nullptr);
            const QPointer<QMessageBox> open(box);
            ASSERT_TRUE(clickOn(ok));
            ASSERT_TRUE(waitFor([open] { return !open || !open->isVisible(); }));
        },
        context);
}

class FocusOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dir.filePath("user")));
        ASSERT_TRUE(fixtures::writeDataFile(dir.filePath("kartei.nhn"), 3));
        window = std::make_unique<Notizenhorst>(dir.filePath("user"));
        ASSERT_TRUE(window->Create(CommandLine::FromArguments({dir.filePath("kartei.nhn")})));
        window->setGeometry(100, 100, 900, 700);
        ASSERT_TRUE(showActive(window.get()));
        ASSERT_TRUE(hasKeyboard(window.get()));
    }

    // A hot key pressed now reaches the main window: Strg+Bild-ab shows the last entry, Strg+Bild-auf
    // the first.
    void expectHotKeysReachTheMainWindow()
    {
        ASSERT_TRUE(key(QStringLiteral("ctrl+Next")));
        EXPECT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 3; }));
        ASSERT_TRUE(key(QStringLiteral("ctrl+Prior")));
        EXPECT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 1; }));
    }

    // "Verweise erstellen" runs a job that waits for `ending` (or the wait limit), then ends as `step`.
    void holdReferenceJob(QSemaphore& ending, JobStep step)
    {
        window->Children().JobWindow().Runner().SetBodies(JobBuildReferences, {[&ending, step](JobContext&) {
                                                              (void)ending.tryAcquire(1, waitLimitMs);
                                                              return step;
                                                          }});
    }

    QTemporaryDir dir;
    std::unique_ptr<Notizenhorst> window;
};

// The job window refuses the build with a message; after its OK the main window has the keyboard.
TEST_F(FocusOnScreen, TheMainWindowHasTheKeyboardAfterARefusedJob)
{
    window->Children().JobWindow().Runner().SetBodies(
        JobBuildReferences, {[](JobContext& context) {
            context.message = {QStringLiteral("Verweise erstellen"), QStringLiteral("Zu viele Verweise.")};
            return JobStep::Failed;
        }});
    QString told;
    clickOkWhenBoxComes(window.get(), &told);
    ASSERT_TRUE(key(QStringLiteral("ctrl+t")));  // "Verweise erstellen"
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringLiteral("Zu viele Verweise."));

    EXPECT_TRUE(hasKeyboard(window.get()));
    expectHotKeysReachTheMainWindow();
}

// "Einträge exportieren", then CSV, the real file dialog and the closing message done with the mouse:
// three windows close one after the other, and the keyboard is back in the main window.
TEST_F(FocusOnScreen, TheMainWindowHasTheKeyboardAfterAnExportDoneWithTheMouse)
{
    const QString target = dir.filePath("export.csv");
    QString told;
    bool filed = false;
    // The entries' choice: its OK.
    whenDialog<FormExport>(
        [&](FormExport* choice) {
            // The format dialog, opened over the choice.
            whenDialog<FormExportType>(
                [&](FormExportType* format) {
                    auto* kind = format->findChild<QComboBox*>(QStringLiteral("combo_1"));
                    ASSERT_NE(kind, nullptr);
                    kind->setCurrentIndex(1);
                    // The file dialog: the name typed, then its "Speichern" clicked.
                    whenDialog<QFileDialog>(
                        [&](QFileDialog* files) {
                            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                            ASSERT_NE(name, nullptr);
                            name->setText(target);
                            clickOkWhenBoxComes(window.get(), &told);
                            const auto* buttons = files->findChild<QDialogButtonBox*>();
                            ASSERT_NE(buttons, nullptr);
                            filed =
                                pressButton(files, buttons->button(QDialogButtonBox::Save) ? QDialogButtonBox::Save
                                                                                           : QDialogButtonBox::Open);
                        },
                        window.get());
                    ASSERT_TRUE(clickOn(format->findChild<QPushButton*>(QStringLiteral("cb_1"))));
                    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
                },
                window.get());
            ASSERT_TRUE(clickOn(choice->findChild<QPushButton*>(QStringLiteral("cb_1"))));
            ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
        },
        window.get());
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+x")));  // "Einträge exportieren"; back when all has closed
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    EXPECT_TRUE(filed);
    EXPECT_EQ(told, QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    EXPECT_TRUE(QFileInfo::exists(target));

    EXPECT_TRUE(hasKeyboard(window.get()));
    expectHotKeysReachTheMainWindow();
}

// With "Lesezeichenfenster beim Start öffnen" on, a change that leaves bookmarks opens the bookmark
// window by itself: it comes up beside the main window and leaves the keyboard there.
TEST_F(FocusOnScreen, TheBookmarkWindowOpeningByItselfLeavesTheKeyboardWhereItWas)
{
    window->Settings().LZAutoPop = true;
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+z")));  // "Lesezeichen setzen / entfernen"
    FormLesezeichen& marks = window->Children().BookmarkWindow();
    ASSERT_TRUE(waitExposed(&marks));

    // The window manager hands the keyboard over as it maps a window, so before it is exposed.
    EXPECT_TRUE(hasKeyboard(window.get()));
    EXPECT_FALSE(marks.isActiveWindow());
    expectHotKeysReachTheMainWindow();
}

// The main window's hot keys work while the bookmark window has the keyboard: Strg+S saves.
TEST_F(FocusOnScreen, TheMainWindowsHotKeysWorkInTheBookmarkWindow)
{
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+z")));
    ASSERT_TRUE(waitFor([this] { return window->Bookmarks().GetBookmarkCount() == 1; }));
    window->CommandAction(MainCommands::Id(MainCommands::MainCommand::ShowBookmarks))->trigger();
    FormLesezeichen& marks = window->Children().BookmarkWindow();
    ASSERT_TRUE(waitExposed(&marks));
    ASSERT_TRUE(clickOn(marks.findChild<QListWidget*>(QStringLiteral("lb_1"))));
    ASSERT_TRUE(hasKeyboard(&marks));

    window->Settings().dataChanged = true;
    window->ShowCurrentEntry();  // as after every change: "Speichern" is on
    ASSERT_TRUE(key(QStringLiteral("ctrl+s")));
    EXPECT_TRUE(waitFor([this] { return !window->Settings().dataChanged; }));
    ASSERT_TRUE(key(QStringLiteral("ctrl+Next")));
    EXPECT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 3; }));
    EXPECT_TRUE(marks.isActiveWindow());
}

// The bookmarks with the keyboard alone: the menu's letters open the window, whose first line is
// selected; Return shows that line's entry, and the keyboard stays in the list.
TEST_F(FocusOnScreen, TheBookmarkWindowWorksWithTheKeyboardAlone)
{
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+z")));  // entry 1 bookmarked
    ASSERT_TRUE(key(QStringLiteral("ctrl+Next")));
    ASSERT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 3; }));
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+z")));
    ASSERT_TRUE(waitFor([this] { return window->Bookmarks().GetBookmarkCount() == 2; }));
    ASSERT_TRUE(key(QStringLiteral("alt+l")));  // "&Lesezeichen"
    ASSERT_TRUE(key(QStringLiteral("a")));      // "&Anzeigen"
    FormLesezeichen& marks = window->Children().BookmarkWindow();
    ASSERT_TRUE(waitExposed(&marks));
    auto* list = marks.findChild<QListWidget*>(QStringLiteral("lb_1"));
    ASSERT_TRUE(hasKeyboard(&marks));
    ASSERT_TRUE(waitFor([list] { return list->hasFocus(); }));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first()->text(), QStringLiteral("1"));
    EXPECT_EQ(window->CardIndex().GetCurrentEntry(), 3u) << "opening shows no entry";

    ASSERT_TRUE(key(QStringLiteral("Return")));
    EXPECT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 1; }));
    EXPECT_TRUE(waitFor([list] { return list->hasFocus() && list->isActiveWindow(); }));
    ASSERT_TRUE(key(QStringLiteral("Down")));
    EXPECT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 3; }));
    ASSERT_TRUE(key(QStringLiteral("ctrl+Prior")));  // the main window's hot key, from the list
    ASSERT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 1; }));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    EXPECT_TRUE(waitFor([this] { return window->CardIndex().GetCurrentEntry() == 3; }));
}

// The keyword list opens with the keyboard in its search box, as the author list does.
TEST_F(FocusOnScreen, TheKeywordListOpensWithTheKeyboardInItsSearchBox)
{
    QString typed = QStringLiteral("(the list was not looked at)");
    QPointer<FormStichliste> list;
    // Looked at once it has built its contents: the build runs in an event loop of its own, which a
    // dialog's drive must not hold up.
    whenReady(
        [&list] {
            list = qobject_cast<FormStichliste*>(QApplication::activeModalWidget());
            const auto* search = list ? list->findChild<QLineEdit*>(QStringLiteral("textb_1")) : nullptr;
            const auto* bar = list ? list->findChild<QProgressBar*>(QStringLiteral("progb_1")) : nullptr;
            return search && search->isEnabled() && bar && !bar->isVisible() && list->isActiveWindow();
        },
        [&list, &typed] {
            auto* search = list->findChild<QLineEdit*>(QStringLiteral("textb_1"));
            ASSERT_TRUE(realinput::type(QStringLiteral("b")));
            (void)waitFor([search] { return !search->text().isEmpty(); }, 2000);
            typed = search->text();
        },
        [&list] {
            if (list)
                list->reject();
        },
        window.get());
    ASSERT_TRUE(key(QStringLiteral("ctrl+l")));  // "Stichwortliste"; back when the list has closed
    EXPECT_EQ(typed, QStringLiteral("b"));
}

// Strg+F, a word and Return: the result window the search opens comes up in front with the keyboard,
// the first time and when it is open already behind the main window.
TEST_F(FocusOnScreen, TheResultWindowOfASearchHasTheKeyboard)
{
    for (const char* when : {"opened by the search", "open already"}) {
        whenDialog<FormSuchen>(
            [](FormSuchen* search) {
                ASSERT_TRUE(realinput::type(QStringLiteral("Text")));
                ASSERT_TRUE(key(QStringLiteral("Return")));
                ASSERT_TRUE(waitFor([search] { return !search->isVisible(); }));
            },
            window.get());
        ASSERT_TRUE(key(QStringLiteral("ctrl+f")));  // "Suchen"; back when the search has run
        FormShow& results = window->Children().ResultWindow();
        ASSERT_TRUE(waitExposed(&results)) << when;
        EXPECT_TRUE(hasKeyboard(&results)) << when;
        ASSERT_TRUE(showActive(window.get()));
    }
}

// While the user works in another program, a window of ours that closes leaves the keyboard there:
// a dialog closed through the window manager (its close request) and a job window ending by itself.
TEST_F(FocusOnScreen, AWindowClosingWhileAnotherProgramIsInFrontLeavesItTheKeyboard)
{
    AnotherProgram other;
    ASSERT_TRUE(showActive(window.get()));  // back from the new program, which the window manager put in front
    {
        SCOPED_TRACE("a dialog closed through the window manager");
        whenDialog<FormSuchen>(
            [&other](FormSuchen* search) {
                ASSERT_TRUE(other.toFront());
                search->close();
            },
            window.get());
        ASSERT_TRUE(key(QStringLiteral("ctrl+f")));  // "Suchen"; back when it has closed
        EXPECT_TRUE(other.keepsKeyboard());
    }
    ASSERT_TRUE(showActive(window.get()));
    {
        SCOPED_TRACE("a job window ending by itself");
        QSemaphore ending;
        holdReferenceJob(ending, JobStep::Stopped);  // ends saying nothing
        whenReady([] { return qobject_cast<FormStarthinweis*>(QApplication::activeModalWidget()) != nullptr; },
                  [&other] { EXPECT_TRUE(other.toFront()); }, [&ending] { ending.release(); }, window.get());
        ASSERT_TRUE(key(QStringLiteral("ctrl+t")));  // "Verweise erstellen"; back when the job has ended
        EXPECT_TRUE(other.keepsKeyboard());
    }
}

// A job that ends while the user works in another program: its "Fertig" comes up without the
// keyboard and asks for attention, so a Return meant for that program never closes it; the user
// finds it on coming back. It used to take the keyboard from the program in front.
TEST_F(FocusOnScreen, AJobEndingWhileAnotherProgramIsInFrontLeavesItTheKeyboard)
{
    AnotherProgram other;
    ASSERT_TRUE(showActive(window.get()));  // back from the new program, which the window manager put in front
    QSemaphore ending;
    holdReferenceJob(ending, JobStep::Done);
    whenReady([] { return qobject_cast<FormStarthinweis*>(QApplication::activeModalWidget()) != nullptr; },
              [&other] { EXPECT_TRUE(other.toFront()); }, [&ending] { ending.release(); }, window.get());
    QString told;
    whenReady([] { return shownBox() != nullptr; },
              [&] {
                  QMessageBox* box = shownBox();
                  told = box->text();
                  // The keys go on to the other program.
                  EXPECT_TRUE(other.keepsInputFocus());
                  // The user comes back to it (its entry in the task bar).
                  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QString::number(box->winId())}));
                  ASSERT_TRUE(hasKeyboard(box));
                  const QPointer<QMessageBox> open(box);
                  ASSERT_TRUE(key(QStringLiteral("Return")));
                  EXPECT_TRUE(waitFor([open] { return !open || !open->isVisible(); }));
              },
              [] {
                  if (QMessageBox* box = shownBox())
                      box->reject();
              },
              window.get());
    ASSERT_TRUE(key(QStringLiteral("ctrl+t")));  // "Verweise erstellen"; back when its "Fertig" has closed
    EXPECT_EQ(told, QStringLiteral("Die Verweise auf die Einträge wurden erstellt."));
    EXPECT_TRUE(hasKeyboard(window.get()));
}

// A job window that comes up once the user has gone on to another program (the command was given just
// before, or something ahead of the job took a while) leaves the keyboard with that program, so keys
// meant for it never reach the job (Escape would stop it). It used to take the keyboard back.
TEST_F(FocusOnScreen, AJobWindowComingUpWhileAnotherProgramIsInFrontLeavesItTheKeyboard)
{
    AnotherProgram other;
    ASSERT_TRUE(showActive(window.get()));  // back from the new program, which the window manager put in front
    QSemaphore ending;
    holdReferenceJob(ending, JobStep::Stopped);  // ends saying nothing
    bool keptKeyboard = false;
    whenReady(
        [] {
            auto* job = qobject_cast<FormStarthinweis*>(QApplication::activeModalWidget());
            return job && job->windowHandle() && job->windowHandle()->isExposed();
        },
        [&] { keptKeyboard = other.keepsInputFocus(); }, [&ending] { ending.release(); }, window.get());
    ASSERT_TRUE(other.toFront());
    window->RebuildLinksCommand();  // back when the job has ended
    EXPECT_TRUE(keptKeyboard) << "the job window took the keyboard";
    EXPECT_TRUE(other.keepsInputFocus()) << "the keyboard went back to the main window";
}

// The user goes on to another program right after "Verweise erstellen", before the job's window is
// on the screen and before this program has seen the switch (it sees it only once its event loop runs
// again): the job window and its "Fertig" leave the keyboard with that program, and so does the main
// window once they have closed.
TEST_F(FocusOnScreen, ASwitchMadeBeforeTheJobWindowIsShownIsSeen)
{
    AnotherProgram other;
    ASSERT_TRUE(showActive(window.get()));  // back from the new program, which the window manager put in front
    QSemaphore ending;
    holdReferenceJob(ending, JobStep::Done);
    bool jobWindowKept = false;
    whenReady(
        [] {
            auto* job = qobject_cast<FormStarthinweis*>(QApplication::activeModalWidget());
            return job && job->windowHandle() && job->windowHandle()->isExposed();
        },
        [&] { jobWindowKept = other.keepsInputFocus(); }, [&ending] { ending.release(); }, window.get());
    QString told;
    bool doneBoxKept = false;
    bool doneBoxAsked = false;
    whenReady([] { return shownBox() != nullptr; },
              [&] {
                  told = shownBox()->text();
                  doneBoxKept = other.keepsInputFocus();
                  doneBoxAsked = demandsAttention(shownBox());
              },
              [] {
                  if (QMessageBox* box = shownBox())
                      box->reject();
              },
              window.get());
    ASSERT_TRUE(other.toFrontUnseen());
    window->RebuildLinksCommand();  // back when its "Fertig" has closed
    EXPECT_TRUE(jobWindowKept) << "the job window took the keyboard";
    EXPECT_EQ(told, QStringLiteral("Die Verweise auf die Einträge wurden erstellt."));
    EXPECT_TRUE(doneBoxKept) << "\"Fertig\" took the keyboard";
    EXPECT_TRUE(doneBoxAsked) << "\"Fertig\" did not ask for attention";
    EXPECT_TRUE(other.keepsInputFocus()) << "the keyboard went back to the main window";
}

// Runs `act` once, as the first job window is about to be mapped: the program has decided how to show
// it, and the window system has not seen it yet.
class AsTheJobWindowIsMapped : public QObject
{
public:
    explicit AsTheJobWindowIsMapped(std::function<void()> act) : act_(std::move(act)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget hears of its show before its native window is mapped.
        if (act_ && event->type() == QEvent::Show && qobject_cast<FormStarthinweis*>(watched))
            std::exchange(act_, nullptr)();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> act_;
};

// The user goes on to another program after the job window was asked for, before the window system
// maps it (on a loaded machine seconds may lie between): the job window leaves the keyboard with that
// program. A user who stays finds the keyboard in the job window, as always.
TEST_F(FocusOnScreen, ASwitchMadeAsTheJobWindowIsMappedIsSeen)
{
    AnotherProgram other;
    ASSERT_TRUE(showActive(window.get()));  // back from the new program, which the window manager put in front
    struct Row {
        const char* name;
        bool userSwitches;
    };
    for (const Row row : {Row{"the user stays", false}, Row{"the user goes on to another program", true}}) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(showActive(window.get()));
        bool switched = false;
        const AsTheJobWindowIsMapped switchNow([&] { switched = !row.userSwitches || other.toFrontUnseen(); });
        QSemaphore ending;
        holdReferenceJob(ending, JobStep::Stopped);  // ends saying nothing
        bool otherKept = false;
        bool jobWindowHadKeyboard = false;
        whenReady(
            [] {
                auto* job = qobject_cast<FormStarthinweis*>(QApplication::activeModalWidget());
                return job && job->windowHandle() && job->windowHandle()->isExposed();
            },
            [&] {
                if (row.userSwitches)
                    otherKept = other.keepsInputFocus();
                else
                    jobWindowHadKeyboard = hasKeyboard(QApplication::activeModalWidget());
            },
            [&ending] { ending.release(); }, window.get());
        window->RebuildLinksCommand();  // back when the job has ended
        ASSERT_TRUE(switched);
        if (row.userSwitches)
            EXPECT_TRUE(otherKept) << "the job window took the keyboard";
        else
            EXPECT_TRUE(jobWindowHadKeyboard) << "the job window did not get the keyboard";
    }
}

// A list's print runs in the window's own thread; the user going on to another program meanwhile
// finds its failure told there on coming back, and the keys typed meanwhile reach that program.
TEST_F(FocusOnScreen, AListPrintFailingWhileAnotherProgramIsInFrontLeavesItTheKeyboard)
{
    AnotherProgram other;
    ASSERT_TRUE(showActive(window.get()));  // back from the new program, which the window manager put in front
    const ListOutput::PrintDialog keptDialog =
        ListOutput::SetPrintDialog([&](QWidget*, const QString&, QPrinter& printer, unsigned) {
            EXPECT_TRUE(other.toFront());  // the user goes on to another program while the print runs
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath("fehlt/liste.pdf"));  // a folder that is not there
            return true;
        });
    // The font question first: "Nein", the list's own font.
    whenDialog<QMessageBox>(
        [](QMessageBox* question) {
            for (QAbstractButton* button : question->buttons())
                if (question->buttonRole(button) == QMessageBox::NoRole)
                    button->click();
        },
        window.get());
    bool keptKeyboard = false;
    QString told;
    const QString fontQuestion = QStringLiteral("Eine andere Schrift?");
    whenReady([&fontQuestion] { return shownBox() && shownBox()->text() != fontQuestion; },
              [&] {
                  QMessageBox* box = shownBox();
                  told = box->text();
                  keptKeyboard = other.keepsInputFocus();
                  box->reject();
              },
              [] {
                  if (QMessageBox* box = shownBox())
                      box->reject();
              },
              window.get());
    ExtendedRTB list(window.get());
    list.hide();
    list.setPlainText(QStringLiteral("bau (2)\nkonzept (1)"));
    const ListOutput::Texts texts{QStringLiteral("Liste speichern"), QStringLiteral("Fehler"),
                                  QStringLiteral("Schriftart"),      fontQuestion,
                                  QStringLiteral("Schrift"),         QStringLiteral("Liste drucken")};
    ListOutput::Print(window.get(), list, texts, dir.filePath("kartei.nhn"));
    (void)ListOutput::SetPrintDialog(keptDialog);
    EXPECT_FALSE(told.isEmpty()) << "no failure told";
    EXPECT_TRUE(keptKeyboard) << "the failure's box took the keyboard";
}

// Work that ends before the user was ever in the program (the load it starts with) finds the user
// waiting for it; only a user who was here and went on to another program is away.
TEST(StartOnScreen, OnlyAUserWhoWasInTheProgramSinceItsStartIsAway)
{
    AnotherProgram other;
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    ASSERT_TRUE(showActive(&window));
    // The other program in front, as the terminal or launcher the program is started from.
    ASSERT_TRUE(other.toFront());
    WorkEndWhileAway::Start();
    WorkEndWhileAway::Note();
    EXPECT_FALSE(WorkEndWhileAway::Holds()) << "before the user was in the program";

    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(other.toFront());
    WorkEndWhileAway::Note();
    EXPECT_TRUE(WorkEndWhileAway::Holds()) << "after the user went on to another program";
    WorkEndWhileAway::Forget();
}

// A start with a backup copy: its question, the first window of the program, comes with the keyboard.
// Nothing of the program had it before, so no other program was left for it.
TEST(StartOnScreen, TheStartsFirstQuestionHasTheKeyboard)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("user")));
    ASSERT_TRUE(fixtures::writeDataFile(dir.filePath("U.NHB"), 3));
    QObject context;
    bool asked = false;
    whenDialog<QMessageBox>(
        [&asked](QMessageBox* question) {
            asked = true;
            EXPECT_TRUE(hasKeyboard(question));
            EXPECT_TRUE(key(QStringLiteral("n")));  // "Nein": the data file's name
        },
        &context);
    Notizenhorst window(dir.filePath("user"));
    ASSERT_TRUE(window.Create(CommandLine::FromArguments({dir.filePath("U.NHB")})));
    EXPECT_TRUE(asked);
}

// A window that an application-modal window blocks can hold the keyboard: the window manager need not
// give it to the modal window (here the modal window comes up taking none, and takes it from then on
// when asked). The user going on to another program from there leaves this program inactive, so a
// window of ours that closes then leaves the keyboard with the other program.
TEST(BlockedWindowOnScreen, AnotherProgramThatTookTheKeyboardFromABlockedWindowKeepsIt)
{
    AnotherProgram other;
    QMainWindow main;
    main.setGeometry(100, 100, 600, 400);
    ASSERT_TRUE(showActive(&main));
    QDialog beside(&main);
    beside.setGeometry(150, 150, 300, 200);
    ASSERT_TRUE(showActive(&beside));
    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    modal.setGeometry(200, 200, 300, 200);
    modal.show();
    ASSERT_TRUE(waitExposed(&modal));
    ASSERT_EQ(focusedXWindow(), beside.winId()) << "the modal window took the keyboard";
    modal.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);

    EXPECT_TRUE(other.toFront());
    beside.hide();
    EXPECT_TRUE(other.keepsKeyboard()) << "X focus " << focusedXWindow() << " (the modal window is " << modal.winId()
                                       << "), this program "
                                       << (QGuiApplication::applicationState() == Qt::ApplicationActive ? "active"
                                                                                                        : "inactive");
}

}  // namespace
