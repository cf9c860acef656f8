#pragma once

class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

// The box that takes the text typed into a control: the control itself for a box of one or several
// lines, a spin box or an editable combo box; for a completion list, which has the keyboard while it
// is open, the box it hands what is typed on to (its focus proxy). Read-only boxes take none. One
// answer for the rules that act on typed text (AltKeyText, OneLinePaste, HeldKeys), Qt's dialogs'
// boxes included.
class TypingBox
{
public:
    // The box behind `receiver`, null when it takes no typed text.
    [[nodiscard]] static QWidget* Of(QObject* receiver);
    // The one-line box in which the box behind `receiver` edits (itself, an editable combo box's or a
    // spin box's); null for a box of several lines and where Of is null.
    [[nodiscard]] static QLineEdit* LineOf(QObject* receiver);
    // Whether `key` writes: its text is a printable character.
    [[nodiscard]] static bool Writes(const QKeyEvent& key);
};
