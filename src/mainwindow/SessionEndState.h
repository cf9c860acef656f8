#pragma once

#include <QtGlobal>

#include <optional>
#include <utility>

// Where the end of the program stands, for every door that asks it to end: the close box, a
// termination signal and the session manager read and change this one state. The close questions
// may be up now (asking); the session manager's request may have been answered with leave to end
// (every question of the close answered), which lets the manager's own end pass without asking,
// and only while the card index is as it was then, at its change count: a change made after the
// answer is asked about again. A checkpoint asks as a logout does and ends nothing, so the
// user's own close and a signal ask as usual. A request of the
// session manager that came while a command was in progress cancelled the logout, which the user is
// told once the close can ask.
class SessionEndState
{
public:
    [[nodiscard]] bool Asking() const { return asking_; }
    // While it lives the close questions are being asked.
    class AskingNow
    {
    public:
        explicit AskingNow(SessionEndState& state) : state_(state), before_(state.asking_) { state_.asking_ = true; }
        ~AskingNow() { state_.asking_ = before_; }
        AskingNow(const AskingNow&) = delete;
        AskingNow& operator=(const AskingNow&) = delete;

    private:
        SessionEndState& state_;
        bool before_;
    };

    // The session manager's request was answered with leave to end; `changeCount` is the card
    // index's change count as it was answered. A request answered otherwise forgets the answer.
    void Answered(std::optional<quint64> changeCount) { answeredAt_ = changeCount; }
    // Whether an answer holds for the card index at `changeCount`: nothing changed since.
    [[nodiscard]] bool AnsweredFor(quint64 changeCount) const { return answeredAt_ == changeCount; }

    // The session manager ends the program now: only this close may pass on its answer. A
    // checkpoint's answer lets no other close pass (the user's, a signal's).
    void ManagerEnds() { managerEnds_ = true; }
    // Whether the close carried out now is the session manager's end; true once.
    [[nodiscard]] bool TakeManagersEnd() { return std::exchange(managerEnds_, false); }

    void LogoutCancelled() { logoutCancelled_ = true; }
    // Whether the user is still to be told that the logout was cancelled; true once.
    [[nodiscard]] bool TakeLogoutCancelled() { return std::exchange(logoutCancelled_, false); }

private:
    bool asking_ = false;
    std::optional<quint64> answeredAt_;
    bool managerEnds_ = false;
    bool logoutCancelled_ = false;
};
