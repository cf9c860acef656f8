// Single instance: a later start hands its command line to this program and ends.
#include "mainwindow/Notizenhorst.h"
#include "mainwindow/SingleInstance.h"
#include "platform/FilePlace.h"
#include "platform/IniFile.h"
#include "platform/widgets/BetweenCommands.h"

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
    if (singleInstance_->HandOverOrListen(arguments)) {
        singleInstance_.reset();
        return true;
    }
    connect(singleInstance_.get(), &SingleInstance::ArgumentsReceived, this, &Notizenhorst::OnNewInstance);
    return false;
}

bool Notizenhorst::IsReceivingStarts() const
{
    return singleInstance_ && singleInstance_->IsListening();
}

void Notizenhorst::OnNewInstance(const QStringList& arguments)
{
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
}

void Notizenhorst::TakeStart(const CommandLine& start)
{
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
