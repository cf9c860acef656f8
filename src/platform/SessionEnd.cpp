#include "platform/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>

SessionEnd::SessionEnd(std::function<bool()> close, QObject* parent) : QObject(parent), close_(std::move(close))
{
    // A signal that comes while the close asks its questions changes nothing: Qt runs one close of a
    // window at a time.
    connect(&terminationSignals_, &TerminationSignals::Received, this, [this] { (void)close_(); });
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) { AnswerCommitData(manager); });
}
