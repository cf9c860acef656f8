// The end of the program: the close of its main window with its questions, and the system's end
// of the session through it (a termination signal, the session manager's request to commit and its
// end). A request is kept until the program is between commands, and is carried out by the
// main window's own close, with its questions. Nothing here waits in an event loop of its own: a
// wait above another local one (a job's, a list's build, a question's) would hold that one until
// it returned, and what it waits for could never come.
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/BetweenCommands.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WorkEndWhileAway.h"

#include "services/WindowWorker.h"

#include <QApplication>

namespace {

// How soon a close that waits for a command in progress or a list window's build looks again.
constexpr std::chrono::milliseconds kCloseRetry{50};

}  // namespace

SessionEnd::Program Notizenhorst::SessionEndProgram()
{
    return {[this] { RequestEnd(); }, [this] { return AskToEnd(); }};
}

bool Notizenhorst::OnCloseQuery()
{
    // The program never ends under a modal window: what it holds (the editor's typed work) would
    // go, or its own end would ask questions beneath it. The modal window comes to the front with
    // the keyboard, so the user sees what keeps the program open.
    if (QApplication::activeModalWidget()) {
        WorkEndWhileAway::Forget();  // the close is the user's own request, not the end of work
        BringHoldingWindowToUser();
        return true;
    }
    // A command still in progress beneath this close (its box answered and gone, its change not yet
    // made), or a list window still building: the end comes once it is over, asked then, so the
    // command's own questions come first and the program never stays behind with its windows gone.
    if (EndIsHeld()) {
        RetryCloseLater();
        return true;
    }
    const SessionEndState::AskingNow asking(endState_);
    TellWhyTheLogoutWasCancelled();
    // A save that was cancelled or failed keeps the program open with its changes.
    if (!OfferToSaveBeforeEnd())
        return true;
    // Before the settings are written, so what the other windows keep in them is written too.
    if (!children_.CloseAll())
        return true;
    SaveWindowSettings();
    if (!SaveBookmarksOfLeftFile(UnsavedBookmarks::AskBeforeQuit))
        return true;
    if (settings_.MajorBackup && !MakeExtraBackup())
        return true;
    FinishBackupsAtClose();
    return false;
}

bool Notizenhorst::OfferToSaveBeforeEnd()
{
    // The session manager's request asked already, and nothing has changed since.
    if (endState_.AnsweredFor(daten_.ChangeCount()))
        return true;
    return OfferToSaveChanges(QStringLiteral("Beenden"),
                              QStringLiteral("Sollen die Änderungen vorm Beenden gespeichert werden?"));
}

bool Notizenhorst::EndIsHeld()
{
    return !BetweenCommands::Now() || WindowWorker::AnyBusy();
}

void Notizenhorst::RequestEnd()
{
    // The close questions up now answer this request as well: a second signal asks nothing twice.
    if (endState_.Asking())
        return;
    BringHoldingWindowToUser();
    CloseRequest().Run();
}

void Notizenhorst::RetryCloseLater()
{
    CloseRequest().RunLater();
}

BetweenCommands& Notizenhorst::CloseRequest()
{
    // One request kept, however often it comes: the close runs once the program is between commands.
    if (!closeRetry_)
        closeRetry_ = new BetweenCommands(
            this, kCloseRetry, [this] { close(); }, QStringLiteral("closeRetry"));
    return *closeRetry_;
}

bool Notizenhorst::AskToEnd()
{
    // Qt answers the session manager as soon as this returns. With a command in progress (a job, a
    // list's build, a question or the editor open) the questions cannot be asked now: the card index
    // is not what the command will leave, and a wait here would hold the command's own. The logout
    // is cancelled, the request kept as a signal's is, and the user told why once the close asks.
    if (EndIsHeld()) {
        endState_.Answered(std::nullopt);
        endState_.LogoutCancelled();
        BringHoldingWindowToUser();
        CloseRequest().Run();
        return false;
    }
    const SessionEndState::AskingNow asking(endState_);
    const bool mayEnd = OfferToSaveBeforeEnd();
    // What the answer holds for: a change after it is asked about at the end.
    endState_.Answered(mayEnd ? std::optional(daten_.ChangeCount()) : std::nullopt);
    return mayEnd;
}

void Notizenhorst::TellWhyTheLogoutWasCancelled()
{
    if (!endState_.TakeLogoutCancelled())
        return;
    MessageBox::information(this, QStringLiteral("Abmelden abgebrochen"),
                            QStringLiteral("Das Abmelden oder Herunterfahren wurde abgebrochen, weil Notizenhorst "
                                           "noch mit einer Arbeit, einer Frage oder einem Fenster beschäftigt war. "
                                           "Notizenhorst wird jetzt beendet; danach kann erneut abgemeldet "
                                           "werden."));
}

void Notizenhorst::BringHoldingWindowToUser()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        FocusReturn::ShowInFront(modal, FocusReturn::Restore::WhenMinimised);
}
