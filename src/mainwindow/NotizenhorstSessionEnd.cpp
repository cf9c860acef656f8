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
    return {[this] { RequestEnd(); }, [this] { return AskToEnd(); }, [this] { EndForSessionManager(); }};
}

void Notizenhorst::EndForSessionManager()
{
    // The close questions up now (a signal's or the user's close) answer the end, as they answer any
    // request: marked, it would outlive an "Abbrechen" there and let a later close pass unasked.
    if (endState_.Asking())
        return;
    endState_.ManagerEnds();
    RequestEnd();
}

bool Notizenhorst::OnCloseQuery()
{
    // The program never ends under a modal window: what it holds (the editor's typed work) would
    // go, or its own end would ask questions beneath it. The modal window comes to the front, with
    // the keyboard where the user closed the program from within it, so the user sees what keeps the
    // program open. A request from outside that this close carries stays noted (RequestEnd): what
    // the user types elsewhere never reaches the window.
    if (QApplication::activeModalWidget()) {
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
    // The session manager's own end, after its request was answered for the card index as it is:
    // what was answered is carried out, and nobody is there to answer anything more.
    if (endState_.TakeManagersEnd() && endState_.AnsweredFor(daten_.ChangeCount()))
        return !CarryOutEnd(MessageBox::Report::ToErrorOutput);
    const SessionEndState::AskingNow asking(endState_);
    TellWhyTheLogoutWasCancelled();
    return !AskEndQuestions() || !CarryOutEnd(MessageBox::Report::InBox);
}

bool Notizenhorst::AskEndQuestions()
{
    // A save that was cancelled or failed keeps the program open with its changes.
    if (!OfferToSaveChanges(QStringLiteral("Beenden"),
                            QStringLiteral("Sollen die Änderungen vorm Beenden gespeichert werden?")))
        return false;
    if (!children_.OfferToSaveResults())
        return false;
    if (!SaveBookmarksOfLeftFile(UnsavedBookmarks::AskBeforeQuit))
        return false;
    return !settings_.MajorBackup || MakeExtraBackup();
}

bool Notizenhorst::CarryOutEnd(MessageBox::Report report)
{
    // One place decides for every box to come, those of the other windows' own closes too.
    const MessageBox::Reporting reporting(report);
    children_.DropUnsavedResults();
    // Before the settings are written, so what the other windows keep in them is written too.
    if (!children_.CloseAll())
        return false;
    // The questions wrote the bookmarks; the manager's end writes those set since its request too.
    if (report == MessageBox::Report::ToErrorOutput)
        (void)SaveBookmarksOfLeftFile();
    SaveWindowSettings();
    FinishBackupsAtClose();
    return true;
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
    // The request comes from outside, maybe while the user types in another program or in this one:
    // noted before anything is shown, so the window that holds the end and the close's questions come
    // without the keyboard and ask for attention, and no key typed meanwhile answers them.
    WorkEndWhileAway::NoteRequestFromOutside();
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
    // The close questions are up already (a signal's or the user's close): the request joins them.
    // It cannot wait for their answer (Qt answers the manager when this returns), so the logout is
    // cancelled, and that answer alone decides: "Abbrechen" there keeps the program, nothing more.
    if (endState_.Asking()) {
        endState_.Answered(std::nullopt);
        return false;
    }
    // The session manager's request, from outside: its questions, and the window that holds it, come
    // without the keyboard (WorkEndWhileAway).
    WorkEndWhileAway::NoteRequestFromOutside();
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
    // Every question of the close is asked here: the manager's end that follows asks nothing more.
    const SessionEndState::AskingNow asking(endState_);
    const bool mayEnd = AskEndQuestions();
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
        FocusReturn::ShowInFront(modal);
}
