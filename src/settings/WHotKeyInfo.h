#pragma once

#include <QtGlobal>

// One hot key: modifier bits (1 Shift, 2 Ctrl, 4 Alt) and a Windows virtual-key code, 0 for none.
struct WHotKeyInfo {
    qint32 modifiers = 0;
    qint32 key = 0;

    bool operator==(const WHotKeyInfo& other) const = default;
};
