#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class CardIndexWriter;
class WDaten;
class WSettings;

// A change of the card index the user made. Every change marks the card index modified and asks
// for the backup copy at once: a crash then restores the change instead of undoing it, whichever
// window made it.
class DataChange
{
public:
    // What a window that changes the card index while it stays open calls after each change: the
    // main window's record, so the backup copy holds the change before the window closes. Such a
    // window takes it when it is built. It is made from a function object and has no empty state (no
    // default, no null pointer, no std::function that may be empty), so no window records nothing.
    class Recorder
    {
    public:
        template <typename Record>
            requires std::invocable<Record&> && (!std::same_as<std::remove_cvref_t<Record>, Recorder>)
                     && (!std::is_pointer_v<Record>) && (!std::same_as<Record, std::function<void()>>)
        Recorder(Record record) : record_(std::move(record))
        {}
        void operator()() const { record_(); }

    private:
        std::function<void()> record_;
    };

    // Sets the modified flag and asks `backups` (none: no copy) for the copy of `data`.
    static void Record(const WDaten& data, WSettings& settings, CardIndexWriter* backups);
};
