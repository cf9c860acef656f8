#pragma once

#include <xcb/xcb.h>

// The X server held for this program alone while it lives: no other client's request (the window
// manager's focus move for the user's switch, or its taking on of a new window) comes between what this
// program looks at and what it changes meanwhile. Released, and the release sent, on every path.
class XServerGrab
{
public:
    explicit XServerGrab(xcb_connection_t* x) : x_(x) { xcb_grab_server(x_); }
    ~XServerGrab()
    {
        xcb_ungrab_server(x_);
        xcb_flush(x_);
    }
    XServerGrab(const XServerGrab&) = delete;
    XServerGrab& operator=(const XServerGrab&) = delete;

private:
    xcb_connection_t* x_;
};
