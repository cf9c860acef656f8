#pragma once

#include <QHash>
#include <QObject>
#include <QTextCursor>

class QKeyEvent;
class QTextEdit;

// Where each key that is still down typed its character. The writing aids run when a key comes up,
// but with key rollover further keys have typed since and the caret has moved on: the aids work at
// the place the released key's own character went in. A key that typed nothing (arrows, Ctrl+Z,
// Enter in a one-line box, a full box) has no place, so the aids leave the text alone after it.
class TypedKeyPlaces : public QObject
{
public:
    // What a released key typed: a cursor right behind its character, and its virtual-key code.
    struct Typed {
        QTextCursor behind;
        unsigned virtualKey = 0;
        bool isValid() const { return !behind.isNull(); }
    };

    // Notes the changes typed into the document of `box`.
    void Watch(QTextEdit* box);
    // A key goes down in `box` (before the box takes it).
    void KeyDown(QTextEdit* box, const QKeyEvent& event);
    // A key comes up in `box`: what it typed there; not valid when it typed nothing, typed in
    // another box, or its character has gone since.
    [[nodiscard]] Typed KeyUp(QTextEdit* box, const QKeyEvent& event);

    // The virtual-key code of a key event, keypad keys told apart.
    [[nodiscard]] static unsigned VirtualKeyOf(const QKeyEvent& event);

private:
    struct Place {
        QTextEdit* box = nullptr;
        QTextCursor at;  // on the typed character, so typing behind it leaves it where it is
        QChar character;
        unsigned virtualKey = 0;
    };
    // The key that is being typed, between its press and the change it makes.
    struct Pending {
        QTextEdit* box = nullptr;
        quint32 key = 0;
        unsigned virtualKey = 0;
    };

    void OnContentsChange(QTextEdit* box, int position, int added);
    [[nodiscard]] static quint32 KeyId(const QKeyEvent& event);
    [[nodiscard]] static bool Types(const QKeyEvent& event);

    Pending pending_;
    QHash<quint32, Place> places_;
};
