#pragma once

#include "services/WindowWorker.h"

#include <QApplication>
#include <QSemaphore>
#include <QTimer>

#include <functional>

// Holds every window worker's body at its start while it lives: `waitUntilHeld` returns once a
// body stands there (the user-interface thread waits for that, no timing), `release` lets it go on.
class HeldWork
{
public:
    HeldWork()
        : previous_(WindowWorker::SetGate([this] {
              reached_.release();
              go_.acquire();
          }))
    {}
    ~HeldWork() { (void)WindowWorker::SetGate(previous_); }
    HeldWork(const HeldWork&) = delete;
    HeldWork& operator=(const HeldWork&) = delete;

    void waitUntilHeld() { reached_.acquire(); }
    void release() { go_.release(); }

    // Runs `act` on the user-interface thread while the modal `Window` is busy and its body held,
    // then lets the body go on.
    template <typename Window>
    void whileHeld(std::function<void(Window*)> act)
    {
        QTimer::singleShot(0, [this, act] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (window == nullptr || !window->IsBusy()) {
                whileHeld<Window>(act);
                return;
            }
            waitUntilHeld();
            act(window);
            release();
        });
    }

private:
    QSemaphore reached_;
    QSemaphore go_;
    WindowWorker::Gate previous_;
};
