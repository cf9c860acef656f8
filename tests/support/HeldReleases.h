#pragma once

#include "platform/ReleaseThread.h"

#include <future>

// Holds the release thread until the test opens it (at the latest as it goes), so a test sees
// what a caller leaves to that thread still alive afterwards.
class HeldReleases
{
public:
    HeldReleases() { ReleaseThread::Drop(Held(open_.get_future().share())); }
    ~HeldReleases() { open(); }
    HeldReleases(const HeldReleases&) = delete;
    HeldReleases& operator=(const HeldReleases&) = delete;

    void open()
    {
        if (!opened_)
            open_.set_value();
        opened_ = true;
    }

private:
    // Its destruction on the release thread waits for the gate.
    struct Held {
        explicit Held(std::shared_future<void> gate) : gate(std::move(gate)) {}
        Held(Held&&) noexcept = default;
        ~Held()
        {
            if (gate.valid())
                gate.wait();
        }
        std::shared_future<void> gate;
    };

    std::promise<void> open_;
    bool opened_ = false;
};
