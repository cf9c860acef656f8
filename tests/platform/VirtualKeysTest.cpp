/*
 * Checks VirtualKeys, which maps the virtual-key codes and modifier numbers stored in the hot-key
 * file to Qt keys and key combinations and back. Single keys must map both ways, and codes it does
 * not know give Qt::Key_unknown. Keypad codes carry Qt::KeypadModifier. A whole hot key, a
 * modifier number plus a key code, must survive the trip through toQt and back through fromQt.
 */
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualKeys, MapsTheCodesTheHotKeyFileHolds)
{
    const struct {
        int virtualKey;
        Qt::Key key;
    } cases[] = {
        {'A', Qt::Key_A},           {'Z', Qt::Key_Z},           {'0', Qt::Key_0},
        {187, Qt::Key_Plus},        {189, Qt::Key_Minus},       {33, Qt::Key_PageUp},
        {34, Qt::Key_PageDown},     {112, Qt::Key_F1},          {114, Qt::Key_F3},
        {118, Qt::Key_F7},          {135, Qt::Key_F24},         {0x0D, Qt::Key_Return},
        {0x2E, Qt::Key_Delete},     {0x24, Qt::Key_Home},       {0x25, Qt::Key_Left},
        {0xBA, Qt::Key_Udiaeresis}, {0xC0, Qt::Key_Odiaeresis}, {0xDE, Qt::Key_Adiaeresis},
        {0xDB, Qt::Key_ssharp},     {0xBF, Qt::Key_NumberSign}, {0xDC, Qt::Key_Dead_Circumflex},
        {0xDD, Qt::Key_Dead_Acute}, {0xE2, Qt::Key_Less},
    };
    // Each pair must hold in both directions, so no two rows may share a virtual key or a Qt key.
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeys::toQtKey(c.virtualKey), c.key) << c.virtualKey;
        EXPECT_EQ(VirtualKeys::fromQtKey(c.key), c.virtualKey) << c.virtualKey;
    }
    // Codes outside the table give Qt::Key_unknown, among them zero, a negative number, and 136,
    // one past F24's 135. The reverse of Key_unknown is 0.
    for (int unknown : {0, 1, 0x07, 0xFF, 136, -5})
        EXPECT_EQ(VirtualKeys::toQtKey(unknown), Qt::Key_unknown) << unknown;
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_unknown), 0);
}

TEST(VirtualKeys, KeypadAndShiftedPunctuation)
{
    // The first argument is the modifier number. Keypad codes such as 0x60 and 0x6B add
    // KeypadModifier even when it is 0.
    EXPECT_EQ(VirtualKeys::toQt(0, 0x60), QKeyCombination(Qt::KeypadModifier, Qt::Key_0));
    EXPECT_EQ(VirtualKeys::toQt(0, 0x6B), QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus));
    // The second argument asks for the keypad code. For Enter this gives 0x0D, the same code as
    // Return.
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_5, true), 0x65);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Plus, true), 0x6B);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Enter, true), 0x0D);
    // Shift on the German "+" and "-" keys makes Qt report "*" and "_".
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Asterisk), 187);
    EXPECT_EQ(VirtualKeys::fromQtKey(Qt::Key_Underscore), 189);
}

TEST(VirtualKeys, WholeHotKeysRoundTrip)
{
    const struct {
        int modifiers;
        int virtualKey;
        QKeyCombination combination;
    } cases[] = {
        {2, 'O', QKeyCombination(Qt::ControlModifier, Qt::Key_O)},
        {3, 'S', QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S)},
        {7, 'V', QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, Qt::Key_V)},
        {6, 'N', QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_N)},
        {0, 112, QKeyCombination(Qt::Key_F1)},
        {2, 187, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeys::toQt(c.modifiers, c.virtualKey), c.combination) << c.virtualKey;
        // The outputs start at -1, so a call that writes nothing fails the comparison.
        int modifiers = -1;
        int virtualKey = -1;
        ASSERT_TRUE(VirtualKeys::fromQt(c.combination, modifiers, virtualKey));
        EXPECT_EQ(modifiers, c.modifiers);
        EXPECT_EQ(virtualKey, c.virtualKey);
    }
    // Key code 0 gives no key even with Control, and a combination without a known key cannot be
    // turned back.
    EXPECT_EQ(VirtualKeys::toQt(2, 0).key(), Qt::Key_unknown);
    int modifiers = 0;
    int virtualKey = 0;
    EXPECT_FALSE(VirtualKeys::fromQt(QKeyCombination(Qt::ControlModifier, Qt::Key_unknown), modifiers, virtualKey));
}

}  // namespace
