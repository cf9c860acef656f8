#include "platform/SessionEnd.h"

#include "platform/SessionManagerLoss.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include <utility>

SessionEnd::SessionEnd(Program program, QObject* parent) : QObject(parent), program_(std::move(program))
{
    connect(&terminationSignals_, &TerminationSignals::Received, this, [this] { program_.requestEnd(); });
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) { AnswerCommitData(manager); });
    qGuiApp->installEventFilter(this);
    // A manager that goes away ends the session's end through it, not the program.
    SessionManagerLoss::GoOnWithout();
}

SessionEnd::~SessionEnd()
{
    qGuiApp->removeEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Quit || watched != qGuiApp)  // the type first: it sees every event
        return QObject::eventFilter(watched, event);
    // Qt's own quit would close every window in turn, the main window's questions among them: the
    // program ends through its main window's close instead, which closes the others.
    program_.endSession();
    return true;
}
