#pragma once

#include <chrono>
#include <functional>

// Gives the freed heap back to the system once the windows that list the card index have all
// ended and none has opened for a while. Giving it back as each window ended made the next list
// pay the page faults of its whole heap again (where page faults are dear, as on a virtual
// machine, a keyword list of 100,000 entries reopened took 2-4 times as long); while the user goes
// from list to list the heap is reused, and once the program rests it holds about what it held
// after loading (bench/windows_memory_bench). Works on the user-interface thread.
class IdleHeapReturn
{
public:
    static constexpr std::chrono::milliseconds kIdleTime = std::chrono::seconds(60);

    // A window that lists the card index opens: a return still waiting is called off.
    static void Opening(const void* window);
    // It ended (or went without ending): once no such window is open, the freed heap goes back
    // after the idle time. A window that was not open changes nothing.
    static void Ended(const void* window);
    // A return waits for its time.
    [[nodiscard]] static bool IsPending();

    // For tests and benchmarks: the idle time (a waiting return waits it again from now on), and
    // what gives the heap back (HeapPolicy::ReturnFreed when empty). Each returns what it replaces.
    static std::chrono::milliseconds SetIdleTime(std::chrono::milliseconds idle);
    static std::function<void()> SetReturn(std::function<void()> giveBack);
};
