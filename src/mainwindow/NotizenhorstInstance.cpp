// Single instance: a later start hands its command line to this program and ends.
#include "mainwindow/Notizenhorst.h"
#include "mainwindow/SingleInstance.h"
#include "platform/FilePlace.h"
#include "platform/IniFile.h"
#include "platform/StartActivation.h"
#include "platform/widgets/BetweenCommands.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/StartupNotification.h"
#include "platform/widgets/WorkEndWhileAway.h"

#include <QApplication>

namespace {

// Later starts wait while a modal window or a job is active; this often they look again.
constexpr std::chrono::milliseconds kPendingStartsRetry{250};

}  // namespace

bool Notizenhorst::ReadOneInstanceOption() const
{
    const QString value = IniFile::read(settings_.FilePath(), WSettings::kSection, QStringLiteral("OneInstance"),
                                        QStringLiteral("NOT_FOUND"));
    return value == QStringLiteral("1");
}

bool Notizenhorst::CheckOneInstance(const QStringList& arguments)
{
    singleInstance_ = std::make_unique<SingleInstance>(SingleInstance::SocketPathFor(userFolder_));
    // The act this start answers goes with it: the launcher's id, and the time the start began for a
    // start without one (a script's, a program's "open").
    if (singleInstance_->HandOverOrListen(arguments, StartActivation::OfThisStart())) {
        singleInstance_.reset();
        return true;
    }
    connect(singleInstance_.get(), &SingleInstance::StartReceived, this, &Notizenhorst::OnNewInstance);
    return false;
}

bool Notizenhorst::IsReceivingStarts() const
{
    return singleInstance_ && singleInstance_->IsListening();
}

void Notizenhorst::OnNewInstance(const QStringList& arguments, const StartActivation& activation)
{
    // The user's request from outside, at the time of the act the start answers: what holds the
    // program comes forward now, as the window manager decides for that act, even while a dialog is
    // open; the file's question follows it once the program is between commands, and is decided for
    // alike until the user acts in the program.
    startRequest_.emplace(activation.ActTime());
    BringForwardForStart();
    StartupNotification::Finish(this, activation.startupId);
    pendingStarts_.append(arguments);
    if (takingStarts_)
        return;  // the start being taken shows its questions; the next one follows it
    if (!pendingStartsWait_)
        pendingStartsWait_ = new BetweenCommands(this, kPendingStartsRetry, [this] { TakePendingStarts(); });
    pendingStartsWait_->Run();
}

void Notizenhorst::TakePendingStarts()
{
    takingStarts_ = true;
    while (!pendingStarts_.isEmpty())
        TakeStart(CommandLine::FromArguments(pendingStarts_.takeFirst()));
    takingStarts_ = false;
    startRequest_.reset();
}

void Notizenhorst::BringForwardForStart()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        ShowInFront(KeyboardFocus::Asked::FromOutside);
        return;
    }
    // The user's own command: the note of work ended while away ends, as in ShowInFront.
    WorkEndWhileAway::Forget();
    FocusReturn::ShowInFront(modal, KeyboardFocus::Asked::FromOutside);
}

void Notizenhorst::TakeStart(const CommandLine& start)
{
    // Brought forward as the start came; one that waited for a dialog may have been minimised since.
    if (!isVisible() || isMinimized())
        ShowInFront(KeyboardFocus::Asked::FromOutside);
    // Without a file there is nothing to open or add: the window only comes to the front.
    if (start.path().isEmpty())
        return;
    (void)OnDropFiles({start.path()});  // the question and every failure are shown there
    if (!FilePlace::SameFile(settings_.Datenpfad, start.path()))
        return;
    if (const auto entry = start.EntryWithin(daten_.GetEntryCount()))
        SetCurrentAndShow(*entry);
}
