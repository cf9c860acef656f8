#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

#include <functional>

class QSessionManager;

// The system's end of the session goes through the program's own close, so its questions keep
// what is not saved: a termination signal closes as the user's close does, and so does the
// session manager's request before the session ends, where it lets the program ask; a close the
// user refuses ("Abbrechen") cancels the end of the session. Lives while the event loop runs.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    // `close` closes the program's main window with its questions; true when the program ends.
    explicit SessionEnd(std::function<bool()> close, QObject* parent = nullptr);

    // The session manager's request to commit the data. Without its leave to ask nothing is asked:
    // a question nobody may answer would hold up the logout, and a save nobody asked for would
    // change the file. `Manager` offers QSessionManager's allowsInteraction, release and cancel.
    template <typename Manager>
    void AnswerCommitData(Manager& manager)
    {
        if (!manager.allowsInteraction())
            return;
        if (close_())
            manager.release();
        else
            manager.cancel();
    }

private:
    std::function<bool()> close_;
    TerminationSignals terminationSignals_;
};
