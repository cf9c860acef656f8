#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

#include <functional>

class QSessionManager;

// The system's end of the session goes through the program's own close, so its questions keep
// what is not saved. A termination signal asks the program to end as the user's close does. The
// session manager first asks the program to commit its data, where it may ask its questions and
// cancel the end with "Abbrechen", and ends it afterwards: the program ends only then, without
// asking again what its answer holds (the program keeps that answer). A manager that goes away
// ends nothing: the program goes on without it. Lives while the event loop runs.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    // What the program offers the end of the session.
    struct Program {
        // Asks the program to end, with its questions, once nothing holds it (a window the user
        // answers first, a command in progress): the program keeps the request until it can carry
        // it out, and asks nothing that an answer to `askToEnd` holds.
        std::function<void()> requestEnd;
        // Asks the close questions at once and ends nothing; true when the program may end. It never
        // waits: where a command is in progress it answers false and keeps the request to end.
        std::function<bool()> askToEnd;
        // The session manager ends the program after its request: the program ends as answered
        // there, asking nothing more where the answer holds.
        std::function<void()> endSession;
    };

    explicit SessionEnd(Program program, QObject* parent = nullptr);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The session manager's request to commit the data. Without its leave to ask nothing is asked:
    // a question nobody may answer would hold up the logout, and a save nobody asked for would
    // change the file. The program never ends here: Qt answers the manager when this returns, and
    // the manager ends the program afterwards, unless the user or another program cancelled.
    // `Manager` offers QSessionManager's allowsInteraction, release and cancel.
    template <typename Manager>
    void AnswerCommitData(Manager& manager)
    {
        if (!manager.allowsInteraction())
            return;
        if (program_.askToEnd())
            manager.release();
        else
            manager.cancel();
    }

protected:
    // The session manager's end reaches the application as its quit.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program program_;
    TerminationSignals terminationSignals_;
};
