#pragma once

#include <QKeyCombination>

// Windows virtual-key codes, as the hot-key file stores them, and Qt keys. The punctuation keys
// follow the German keyboard (the program's own), so 187 is the "+" key and 189 the "-" key.
// Hot-key modifier bits: 1 Shift, 2 Ctrl, 4 Alt.
class VirtualKeys
{
public:
    static constexpr int kShift = 1;
    static constexpr int kCtrl = 2;
    static constexpr int kAlt = 4;

    // The Qt key of a virtual-key code; Qt::Key_unknown for a code without one (and for 0).
    // Number-pad codes give the digit or operator key; toQt adds the keypad modifier.
    [[nodiscard]] static Qt::Key toQtKey(int virtualKey);
    // The virtual-key code of a Qt key, 0 when there is none.
    [[nodiscard]] static int fromQtKey(int qtKey, bool keypad = false);

    [[nodiscard]] static Qt::KeyboardModifiers toQtModifiers(int hotKeyModifiers);
    [[nodiscard]] static int fromQtModifiers(Qt::KeyboardModifiers modifiers);

    // A whole hot key; an empty combination (Qt::Key_unknown) for key 0 or an unknown code.
    [[nodiscard]] static QKeyCombination toQt(int hotKeyModifiers, int virtualKey);
    // False when the key has no virtual-key code.
    [[nodiscard]] static bool fromQt(QKeyCombination combination, int& hotKeyModifiers, int& virtualKey);
};
