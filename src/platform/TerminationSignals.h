#pragma once

#include <QObject>

#include <csignal>
#include <iterator>

class QSocketNotifier;

// Catches the signals that ask the program to end while it lives: SIGTERM (a logout, a shutdown,
// `kill`), SIGHUP (its terminal went away) and SIGINT (Strg+C in the terminal), and reports them
// from the event loop, where the program may ask its questions before it ends. A signal handler may
// not call Qt, nor anything that takes a lock: it only writes the signal's number into a pipe, and
// a notifier reads it in the event loop. One set of handlers for the process: the one made last
// gets the signals, and its end gives them back to the handlers it found. A signal ignored when it
// is made stays ignored, as a program started with nohup expects.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe could not be made: the signals then end the process as without this.
    [[nodiscard]] bool IsCatching() const { return notifier_ != nullptr; }

    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

signals:
    // Once for the signals that came since the last report (a second kill while the first is
    // answered asks nothing twice); `signalNumber` is the first of them.
    void Received(int signalNumber);

private:
    void ReadPending();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    int previousWriteEnd_ = -1;
    struct sigaction previousActions_[std::size(kSignals)] = {};
    QSocketNotifier* notifier_ = nullptr;
};
