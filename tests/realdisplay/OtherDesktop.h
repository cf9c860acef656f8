#pragma once

#include "platform/widgets/VirtualDesktop.h"
#include "realdisplay/RealInput.h"

#include <QString>

namespace realinput {

// The user on another virtual desktop of the window manager for as long as this lives; back on the
// first one at its end, where the next test's windows appear.
class OtherDesktop
{
public:
    // True once the window manager has switched to the second desktop.
    bool enter()
    {
        return xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")})
               && waitFor([] { return VirtualDesktop::Current() == 1u; });
    }
    // True once the window manager is back on the first desktop.
    bool leave()
    {
        return xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")})
               && waitFor([] { return VirtualDesktop::Current() == 0u; });
    }
    ~OtherDesktop() { (void)leave(); }
};

}  // namespace realinput
