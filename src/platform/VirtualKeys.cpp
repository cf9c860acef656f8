/*
 * Translates hot keys stored as a modifier mask and a virtual-key code into Qt key combinations
 * and back. Digits, letters, keypad digits and function keys are computed from ranges; everything
 * else goes through kTable, and fromQtKey also tries kShiftedKeys. The keypad flag travels as
 * Qt::KeypadModifier, which keeps apart the two codes of one Qt key, such as Key_Plus at 0x6B and
 * 0xBB.
 */
#include "platform/VirtualKeys.h"

#include <utility>

namespace {

// One row of kTable; `keypad` marks the code of a keypad key, which fromQtKey prefers when the
// combination carries the keypad modifier.
struct KeyPair {
    int virtualKey;
    Qt::Key key;
    bool keypad;
};

// One row per virtual-key code that has a Qt key; letters, digits and function keys follow.
constexpr KeyPair kTable[] = {
    {0x08, Qt::Key_Backspace, false},
    {0x09, Qt::Key_Tab, false},
    {0x0C, Qt::Key_Clear, false},
    {0x0D, Qt::Key_Return, false},
    {0x13, Qt::Key_Pause, false},
    {0x14, Qt::Key_CapsLock, false},
    {0x1B, Qt::Key_Escape, false},
    {0x20, Qt::Key_Space, false},
    {0x21, Qt::Key_PageUp, false},
    {0x22, Qt::Key_PageDown, false},
    {0x23, Qt::Key_End, false},
    {0x24, Qt::Key_Home, false},
    {0x25, Qt::Key_Left, false},
    {0x26, Qt::Key_Up, false},
    {0x27, Qt::Key_Right, false},
    {0x28, Qt::Key_Down, false},
    {0x29, Qt::Key_Select, false},
    {0x2A, Qt::Key_Printer, false},
    {0x2B, Qt::Key_Execute, false},
    {0x2C, Qt::Key_Print, false},
    {0x2D, Qt::Key_Insert, false},
    {0x2E, Qt::Key_Delete, false},
    {0x2F, Qt::Key_Help, false},
    {0x5B, Qt::Key_Meta, false},
    {0x5D, Qt::Key_Menu, false},
    {0x5F, Qt::Key_Sleep, false},
    {0x6A, Qt::Key_Asterisk, true},
    {0x6B, Qt::Key_Plus, true},
    {0x6C, Qt::Key_Comma, true},
    {0x6D, Qt::Key_Minus, true},
    {0x6E, Qt::Key_Period, true},
    {0x6F, Qt::Key_Slash, true},
    {0x90, Qt::Key_NumLock, false},
    {0x91, Qt::Key_ScrollLock, false},
    {0xA6, Qt::Key_Back, false},
    {0xA7, Qt::Key_Forward, false},
    {0xAD, Qt::Key_VolumeMute, false},
    {0xAE, Qt::Key_VolumeDown, false},
    {0xAF, Qt::Key_VolumeUp, false},
    {0xB0, Qt::Key_MediaNext, false},
    {0xB1, Qt::Key_MediaPrevious, false},
    {0xB3, Qt::Key_MediaPlay, false},
    // Punctuation as on the German keyboard.
    {0xBA, Qt::Key_Udiaeresis, false},
    {0xBB, Qt::Key_Plus, false},
    {0xBC, Qt::Key_Comma, false},
    {0xBD, Qt::Key_Minus, false},
    {0xBE, Qt::Key_Period, false},
    {0xBF, Qt::Key_NumberSign, false},
    {0xC0, Qt::Key_Odiaeresis, false},
    {0xDB, Qt::Key_ssharp, false},
    {0xDC, Qt::Key_Dead_Circumflex, false},
    {0xDD, Qt::Key_Dead_Acute, false},
    {0xDE, Qt::Key_Adiaeresis, false},
    {0xE2, Qt::Key_Less, false},
};

// Keys Qt reports for a shifted German punctuation key (so Ctrl+Shift+"+" is found as 187), and
// the non-dead forms of the dead keys.
constexpr std::pair<Qt::Key, int> kShiftedKeys[] = {
    {Qt::Key_Asterisk, 0xBB}, {Qt::Key_Underscore, 0xBD},  {Qt::Key_Semicolon, 0xBC},
    {Qt::Key_Colon, 0xBE},    {Qt::Key_Apostrophe, 0xBF},  {Qt::Key_Greater, 0xE2},
    {Qt::Key_Backtab, 0x09},  {Qt::Key_AsciiCircum, 0xDC}, {Qt::Key_Dead_Grave, 0xDD}};

// 0x70 to 0x87 map onto Key_F1 to Key_F24, and 0x60 to 0x69 onto Key_0 to Key_9.
constexpr int kFirstFunctionKey = 0x70;  // F1 .. F24
constexpr int kFunctionKeyCount = 24;
constexpr int kFirstKeypadDigit = 0x60;

}  // namespace

Qt::Key VirtualKeys::toQtKey(int virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return Qt::Key(virtualKey);  // Qt uses the same codes for digits and capital letters
    // Keypad digits come out as plain digit keys: 0x63 gives Key_3, and toQt adds the keypad
    // modifier.
    if (virtualKey >= kFirstKeypadDigit && virtualKey < kFirstKeypadDigit + 10)
        return Qt::Key(Qt::Key_0 + virtualKey - kFirstKeypadDigit);
    if (virtualKey >= kFirstFunctionKey && virtualKey < kFirstFunctionKey + kFunctionKeyCount)
        return Qt::Key(Qt::Key_F1 + virtualKey - kFirstFunctionKey);
    for (const KeyPair& pair : kTable) {
        if (pair.virtualKey == virtualKey)
            return pair.key;
    }
    return Qt::Key_unknown;
}

// Tries the ranges first, then an exact match of key and keypad flag, then the shifted forms, then
// a row for the other keypad side; the result is 0 when nothing matches.
int VirtualKeys::fromQtKey(int qtKey, bool keypad)
{
    // With `keypad`, Key_3 gives 0x63; without it, 0x33, the same code Qt uses.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? kFirstKeypadDigit + qtKey - Qt::Key_0 : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeyCount)
        return kFirstFunctionKey + qtKey - Qt::Key_F1;
    // Enter has no row of its own and shares the code of the Return row.
    if (qtKey == Qt::Key_Enter)
        return 0x0D;
    for (const KeyPair& pair : kTable) {
        if (pair.key == qtKey && pair.keypad == keypad)
            return pair.virtualKey;
    }
    // Reached only when no row matches the keypad flag: Key_Asterisk without the keypad flag gives
    // 0xBB, the shifted key, not the keypad's 0x6A.
    for (const auto& [key, virtualKey] : kShiftedKeys) {
        if (key == qtKey)
            return virtualKey;
    }
    // A key that has a row only on the other side of the keypad.
    for (const KeyPair& pair : kTable) {
        // Key_Tab with the keypad flag finds no exact row and no shifted form, so it falls back to
        // 0x09.
        if (pair.key == qtKey)
            return pair.virtualKey;
    }
    return 0;
}

Qt::KeyboardModifiers VirtualKeys::toQtModifiers(int hotKeyModifiers)
{
    Qt::KeyboardModifiers modifiers;
    // Each hot-key bit sets its own Qt flag; no other Qt modifier is set here.
    modifiers.setFlag(Qt::ShiftModifier, hotKeyModifiers & kShift);
    modifiers.setFlag(Qt::ControlModifier, hotKeyModifiers & kCtrl);
    modifiers.setFlag(Qt::AltModifier, hotKeyModifiers & kAlt);
    return modifiers;
}

int VirtualKeys::fromQtModifiers(Qt::KeyboardModifiers modifiers)
{
    // Meta and the keypad flag are dropped, since only Shift, Ctrl and Alt have hot-key bits.
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShift : 0) | (modifiers.testFlag(Qt::ControlModifier) ? kCtrl : 0)
           | (modifiers.testFlag(Qt::AltModifier) ? kAlt : 0);
}

QKeyCombination VirtualKeys::toQt(int hotKeyModifiers, int virtualKey)
{
    const Qt::Key key = toQtKey(virtualKey);
    if (key == Qt::Key_unknown)
        return QKeyCombination(Qt::Key_unknown);
    // 0x60 to 0x6F covers the keypad digits and kTable's keypad rows, from Key_Asterisk at 0x6A to
    // Key_Slash at 0x6F.
    const bool keypad = virtualKey >= kFirstKeypadDigit && virtualKey <= 0x6F;
    Qt::KeyboardModifiers modifiers = toQtModifiers(hotKeyModifiers);
    modifiers.setFlag(Qt::KeypadModifier, keypad);
    return QKeyCombination(modifiers, key);
}

bool VirtualKeys::fromQt(QKeyCombination combination, int& hotKeyModifiers, int& virtualKey)
{
    // The keypad modifier picks between a key's two codes; the other modifiers are mapped
    // separately.
    const int code = fromQtKey(combination.key(), combination.keyboardModifiers().testFlag(Qt::KeypadModifier));
    // On failure the out parameters are left as they were.
    if (code == 0)
        return false;
    hotKeyModifiers = fromQtModifiers(combination.keyboardModifiers());
    virtualKey = code;
    return true;
}
