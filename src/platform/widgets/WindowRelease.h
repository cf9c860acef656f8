#pragma once

#include <functional>

class WDialog;

// What a window needs only while it shows (its lists, tables and preview texts) goes when the
// window ends, closed rather than only hidden: its next opening builds all of it anew, and a list
// window kept for the run would otherwise hold its list of the card index as long as the program
// runs. What the window's caller reads afterwards, and the window itself, stay.
class WindowRelease
{
public:
    // Runs `release` each time `window` ends. The freed heap goes back to the system once no such
    // window has been open for a while (IdleHeapReturn; the C library would keep it for reuse).
    static void Attach(WDialog* window, std::function<void()> release);
};
