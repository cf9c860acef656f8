// The system's end of the session: a termination signal, the session manager's request to commit
// and its end. A request is kept until the windows that hold it have closed, and is carried out by
// the main window's own close, with its questions.
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/WhenNoModalWindow.h"

#include "services/WindowWorker.h"

#include <QApplication>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace {

// How soon a close that waits for a list window's build, or for a modal window, looks again.
constexpr std::chrono::milliseconds kCloseRetry{50};

// A window the user answers first (the editor, a question, the file dialog, a job's window), or a
// list window still building: the program cannot end before they have.
bool endIsHeld()
{
    return QApplication::activeModalWidget() != nullptr || WindowWorker::AnyBusy();
}

}  // namespace

SessionEnd::Program Notizenhorst::SessionEndProgram()
{
    return {[this] { RequestEnd(); }, [this] { return AskToEnd(); }, [this] { EndAsAnswered(); }};
}

void Notizenhorst::RequestEnd()
{
    // The close that asks now answers this request as well: a second signal asks nothing twice.
    if (endAsking_)
        return;
    BringHoldingWindowToUser();
    CloseRequest().Run();
}

void Notizenhorst::RetryCloseLater()
{
    CloseRequest().RunLater();
}

WhenNoModalWindow& Notizenhorst::CloseRequest()
{
    // One request kept, however often it comes: the close runs once no modal window is open.
    if (!closeRetry_)
        closeRetry_ = new WhenNoModalWindow(
            this, kCloseRetry, [this] { close(); }, QStringLiteral("closeRetry"));
    return *closeRetry_;
}

bool Notizenhorst::AskToEnd()
{
    const QScopedValueRollback asking(endAsking_, true);
    // Qt answers the session manager as soon as this returns, so the wait for what holds the end
    // runs here, the user's work going on meanwhile. A close the user asked for that is asking now
    // is waited for too: its answer is not the session manager's.
    if (endIsHeld()) {
        BringHoldingWindowToUser();
        QEventLoop wait;
        QTimer look;
        look.setInterval(kCloseRetry);
        connect(&look, &QTimer::timeout, &wait, [&wait] {
            if (!endIsHeld())
                wait.quit();
        });
        look.start();
        wait.exec();
    }
    return OfferToSaveBeforeEnd();
}

void Notizenhorst::EndAsAnswered()
{
    endAnswered_ = true;
    CloseRequest().Run();
}

void Notizenhorst::BringHoldingWindowToUser()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    FocusReturn::ShowInFront(modal, FocusReturn::Restore::WhenMinimised);
    // The window manager may leave the keyboard with the program the user works in: the window then
    // asks for attention until the user comes to it.
    QApplication::alert(modal);
}
