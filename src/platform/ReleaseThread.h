#pragma once

#include <memory>
#include <utility>

// Takes large structures apart on a thread of its own. Freeing a card index of a million entries
// means a few million blocks given back one by one, most of a second that nobody needs to wait
// for: whoever replaces such a structure hands the old one over and goes on at once. Everything
// handed over is gone once WaitUntilIdle returns, and at the latest when the process ends.
class ReleaseThread
{
public:
    // Destroys `object` on the release thread, after everything handed over before it.
    template <typename T>
    static void Drop(T&& object)
    {
        Post(std::make_shared<std::decay_t<T>>(std::forward<T>(object)));
    }
    // Returns once everything handed over so far has been destroyed.
    static void WaitUntilIdle();

private:
    static void Post(std::shared_ptr<void> held);
};
