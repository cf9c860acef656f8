// A later start brings the program forward as the user's request does, at the time of the act it
// answers: the launcher's (its startup id) or the time the start began. Keys the user typed in another
// program after that act stay there; a dialog open in the program is what comes forward, and the file's
// question follows it.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/KeysReachingUs.h"
#include "realdisplay/OtherDesktop.h"
#include "realdisplay/RealInput.h"

#include "editor/FormNeueingabe.h"
#include "mainwindow/Notizenhorst.h"
#include "mainwindow/SingleInstance.h"
#include "platform/StartActivation.h"
#include "platform/widgets/XConnection.h"
#include "support/CardIndexFixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

using namespace realinput;

// The question a start with a file asks ("Datei hinzufügen/öffnen"), on the screen; null while it is not.
QDialog* fileQuestionUp()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window);
            dialog && dialog->isVisible() && dialog->objectName() == QStringLiteral("ID_FormDropFrage")
            && dialog->windowHandle() && dialog->windowHandle()->isExposed())
            return dialog;
    return nullptr;
}

FormNeueingabe* editorUp()
{
    auto* editor = qobject_cast<FormNeueingabe*>(QApplication::activeModalWidget());
    return editor && editor->windowHandle() && editor->windowHandle()->isExposed() ? editor : nullptr;
}

class LaterStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("user"))));
        QFile settings(file(QStringLiteral("user/notizenhorst.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Einstellungen]\r\nOneInstance=1\r\nVerweisabfrage=0\r\n");
        settings.close();
        ASSERT_TRUE(fixtures::writeDataFile(file(QStringLiteral("a.nhn")), 3));
        ASSERT_TRUE(fixtures::writeDataFile(file(QStringLiteral("b.nhn")), 2));
        window = std::make_unique<Notizenhorst>(file(QStringLiteral("user")));
        ASSERT_TRUE(window->Create(CommandLine::FromArguments({file(QStringLiteral("a.nhn"))})));
        ASSERT_TRUE(window->IsReceivingStarts());
        window->setGeometry(100, 100, 900, 700);
        ASSERT_TRUE(showActive(window.get()));
    }

    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // A later start of the program for `b.nhn`, launched by the user's act at `actTime`: by a desktop
    // launcher (its startup id tells the time) or by a script (the start's own time). Returns once the
    // running program has taken it.
    ::testing::AssertionResult laterStart(std::uint32_t actTime, bool byLauncher)
    {
        StartActivation activation;
        if (byLauncher)
            activation.startupId = "realdisplay-launcher_TIME" + QByteArray::number(actTime);
        else
            activation.startTime = actTime;
        const QStringList arguments{file(QStringLiteral("b.nhn"))};
        std::future<bool> taken = std::async(std::launch::async, [this, arguments, activation] {
            SingleInstance start(SingleInstance::SocketPathFor(file(QStringLiteral("user"))));
            return start.HandOverOrListen(arguments, activation);
        });
        if (::testing::AssertionResult done =
                waitFor([&] { return taken.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
            !done)
            return done << " (the start was not handed over)";
        return taken.get() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the start was refused";
    }

    QTemporaryDir dir;
    std::unique_ptr<Notizenhorst> window;
};

// The user typed on in another program after the act that started the program again: the keys stay
// there, and the file's question waits, unanswered, asking for attention.
TEST_F(LaterStart, KeysTypedInAnotherProgramAfterTheActStayThere)
{
    const struct {
        const char* name;
        bool byLauncher;
    } rows[] = {
        {"a later start with a startup id", true},
        {"a later start without one", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AnotherProgram other;
        ASSERT_TRUE(other.toFront());
        const std::uint32_t actTime = XConnection::ServerTimeNow();
        ASSERT_TRUE(
            xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("h"),
                     QStringLiteral("a"), QStringLiteral("l"), QStringLiteral("l"), QStringLiteral("o")}));
        bool looked = false;
        int keysReached = -1;
        bool keptFocus = false;
        bool stillUp = false;
        QObject scope;
        whenReady([] { return fileQuestionUp() != nullptr; },
                  [&] {
                      ASSERT_TRUE(windowManagerCaughtUp());
                      const KeysReachingUs reaching;
                      ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                                           QStringLiteral("n"), QStringLiteral("Return")}));
                      ASSERT_TRUE(windowManagerCaughtUp());
                      keysReached = reaching.count();
                      keptFocus = other.keepsInputFocus();
                      stillUp = fileQuestionUp() != nullptr;
                      looked = true;
                  },
                  [] {
                      if (QDialog* question = fileQuestionUp())
                          question->reject();
                  },
                  &scope);
        ASSERT_TRUE(laterStart(actTime, row.byLauncher));
        ASSERT_TRUE(waitFor([&] { return looked; }));
        EXPECT_TRUE(keptFocus) << "the keyboard left the other program";
        EXPECT_EQ(keysReached, 0) << "keys typed in the other program reached this one";
        EXPECT_TRUE(stillUp) << "the keys answered the file's question";
        EXPECT_TRUE(waitFor([] { return fileQuestionUp() == nullptr; }));
        EXPECT_EQ(window->Settings().Datenpfad, file(QStringLiteral("a.nhn")));
    }
}

// Nothing typed since the act: the program comes with the keyboard, also fetched from the desktop the
// user left; with a dialog open the dialog comes, and the file's question follows once it is closed.
TEST_F(LaterStart, TheWindowThatHoldsTheProgramComesForTheAct)
{
    enum class Where {
        InFront,      // the main window waits behind the other program
        DialogOpen,   // the editor is open in it
        OtherDesktop  // the user is on another desktop
    };
    const struct {
        const char* name;
        Where where;
    } rows[] = {
        {"a later start with a startup id: the main window, then the file's question", Where::InFront},
        {"a later start while a dialog is open: the dialog comes forward, the file's question follows",
         Where::DialogOpen},
        {"a later start from another desktop: the main window is fetched, the file's question follows",
         Where::OtherDesktop},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AnotherProgram other;
        ASSERT_TRUE(showActive(window.get()));  // the user works in the program, then goes elsewhere
        bool questionHadKeyboard = false;
        QObject scope;
        const auto watchTheQuestion = [&] {
            whenReady([] { return fileQuestionUp() != nullptr; },
                      [&] { questionHadKeyboard = bool(hasKeyboard(fileQuestionUp())); },
                      [] {
                          if (QDialog* question = fileQuestionUp())
                              question->reject();
                      },
                      &scope);
        };
        OtherDesktop desktop;
        if (row.where == Where::DialogOpen) {
            bool dialogHadKeyboard = false;
            whenReady([] { return editorUp() != nullptr && editorUp()->isActiveWindow(); },
                      [&] {
                          ASSERT_TRUE(other.toFront());
                          ASSERT_TRUE(laterStart(XConnection::ServerTimeNow(), true));
                          dialogHadKeyboard = bool(hasKeyboard(editorUp()));
                          EXPECT_EQ(fileQuestionUp(), nullptr) << "a question over the open dialog";
                      },
                      [] {
                          if (FormNeueingabe* editor = editorUp())
                              editor->EndDialog(0);
                      },
                      &scope);
            window->CommandAction(MainCommands::Id(MainCommands::MainCommand::NewEntry))->trigger();
            EXPECT_TRUE(dialogHadKeyboard) << "the open dialog did not come forward with the keyboard";
            watchTheQuestion();
        } else {
            ASSERT_TRUE(row.where == Where::OtherDesktop ? desktop.enter() : other.toFront());
            watchTheQuestion();
            ASSERT_TRUE(laterStart(XConnection::ServerTimeNow(), true));
        }
        EXPECT_TRUE(waitFor([&] { return questionHadKeyboard; })) << "the file's question came without the keyboard";
        EXPECT_TRUE(waitFor([] { return fileQuestionUp() == nullptr; }));
    }
}

}  // namespace
