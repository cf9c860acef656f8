#include "editor/TypedKeyPlaces.h"

#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The character a typed line end leaves in the document.
bool isLineEnd(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

}  // namespace

void TypedKeyPlaces::Watch(QTextEdit* box)
{
    connect(box->document(), &QTextDocument::contentsChange, this,
            [this, box](int position, int, int added) { OnContentsChange(box, position, added); });
}

quint32 TypedKeyPlaces::KeyId(const QKeyEvent& event)
{
    // The physical key where the platform gives it: the Qt key of a release can differ from its
    // press when a modifier came up first (Shift+1 goes down as "!" and up as "1").
    return event.nativeScanCode() != 0 ? event.nativeScanCode() : quint32(event.key());
}

bool TypedKeyPlaces::Types(const QKeyEvent& event)
{
    // With Ctrl the key is a command (Ctrl+Z undoes), whatever text the event carries.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && (text.at(0).isPrint() || text == u"\r" || text == u"\t");
}

unsigned TypedKeyPlaces::VirtualKeyOf(const QKeyEvent& event)
{
    return unsigned(VirtualKeys::fromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier)));
}

void TypedKeyPlaces::KeyDown(QTextEdit* box, const QKeyEvent& event)
{
    // A held key's repeats type again; the place of its first character counts.
    pending_ = {};
    if (!Types(event) || event.isAutoRepeat())
        return;
    places_.remove(KeyId(event));
    pending_ = {box, KeyId(event), VirtualKeyOf(event)};
}

void TypedKeyPlaces::OnContentsChange(QTextEdit* box, int position, int added)
{
    if (pending_.box != box)
        return;
    // The box's caret stands right behind what the key typed once the change is made.
    const int behind = box->textCursor().position();
    if (added <= 0 || behind <= position || behind > position + added)
        return;
    const Pending typing = pending_;
    pending_ = {};
    QTextCursor at(box->document());
    at.setPosition(behind - 1);
    places_.insert(typing.key, {box, at, box->document()->characterAt(behind - 1), typing.virtualKey});
}

TypedKeyPlaces::Typed TypedKeyPlaces::KeyUp(QTextEdit* box, const QKeyEvent& event)
{
    const quint32 key = KeyId(event);
    if (pending_.key == key)
        pending_ = {};
    const Place place = places_.take(key);
    if (place.box != box)
        return {};
    // Deleted or typed over in the meantime: that character ends no word any more.
    const QChar now = box->document()->characterAt(place.at.position());
    if (now != place.character && !(isLineEnd(now) && isLineEnd(place.character)))
        return {};
    QTextCursor behind(box->document());
    behind.setPosition(place.at.position() + 1);
    return {behind, place.virtualKey};
}
