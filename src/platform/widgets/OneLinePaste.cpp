#include "platform/widgets/OneLinePaste.h"

#include "platform/LineEnds.h"
#include "platform/widgets/TypingBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// Ends the box's current undo step. Its undo takes back a run of insertions as one step, and only a
// move of the caret (or removing a selection, which starts a step of its own) ends the run; the box
// has no other public way to end it.
void endUndoStep(QLineEdit* box)
{
    if (box->hasSelectedText())
        return;
    const int at = box->cursorPosition();
    const int beside = at > 0 ? at - 1 : at + 1;
    if (beside > box->text().size())
        return;  // an empty box: nothing to join
    box->setCursorPosition(beside);
    box->setCursorPosition(at);
}

// Puts the first line of `pasted` in place of the selection, as one undo step as the box's own paste
// makes it; a box with a validator or an input mask judges the line as it judges its own paste (what
// it refuses stays out). False when `pasted` is one line as the user could type it: the box's own
// paste takes it as it is.
bool insertFirstLine(QLineEdit* box, const QString& pasted)
{
    if (LineEnds::isOneTypedLine(pasted))
        return false;
    const QString line = LineEnds::firstLineOf(pasted);
    if (line.isEmpty() && !box->hasSelectedText())
        return true;
    endUndoStep(box);
    box->insert(line);
    endUndoStep(box);
    return true;
}

bool pasteKey(QLineEdit* box, const QKeyEvent* key)
{
    if (!key->matches(QKeySequence::Paste))
        return false;
    // As the box does: on X11 Strg+Umschalt+Einfg pastes the selection.
    const bool selection = key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                           && QApplication::clipboard()->supportsSelection();
    return insertFirstLine(box,
                           QApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
}

// The middle button pastes the selection where the press put the caret.
bool pasteSelection(QLineEdit* box, const QMouseEvent* release)
{
    if (release->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
        return false;
    const QString pasted = QApplication::clipboard()->text(QClipboard::Selection);
    if (LineEnds::isOneTypedLine(pasted))
        return false;
    box->deselect();
    return insertFirstLine(box, pasted);
}

// The box takes the drop as it would, with the first line as the dropped text, as a step of its own.
bool dropFirstLine(QLineEdit* box, QDropEvent* drop)
{
    const QMimeData* data = drop->mimeData();
    if (!data || !data->hasText() || LineEnds::isOneTypedLine(data->text()))
        return false;
    QMimeData firstLine;
    firstLine.setText(LineEnds::firstLineOf(data->text()));
    QDropEvent cut(drop->position(), drop->possibleActions(), &firstLine, drop->buttons(), drop->modifiers());
    cut.setDropAction(drop->dropAction());
    endUndoStep(box);
    QApplication::sendEvent(box, &cut);
    endUndoStep(box);
    drop->setDropAction(cut.dropAction());
    drop->setAccepted(cut.isAccepted());
    return true;
}

// The "Einfügen" item of the box's own menu pastes through here.
void takeOverMenuPaste(QMenu* menu)
{
    QLineEdit* box = TypingBox::LineOf(menu->parentWidget());
    if (!box || menu->objectName() != u"qt_edit_menu")
        return;
    for (QAction* item : menu->actions()) {
        // Qt 6.4 connects it by name, later versions by member pointer.
        const bool wasPaste = QObject::disconnect(item, &QAction::triggered, box, &QLineEdit::paste)
                              || QObject::disconnect(item, SIGNAL(triggered()), box, SLOT(paste()));
        if (wasPaste)
            QObject::connect(item, &QAction::triggered, box, [box] {
                if (!insertFirstLine(box, QApplication::clipboard()->text()))
                    box->paste();
            });
    }
}

}  // namespace

bool OneLinePaste::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees every event of the application: the type first, then the box.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (QLineEdit* box = TypingBox::LineOf(watched))
            return pasteKey(box, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (QLineEdit* box = TypingBox::LineOf(watched); box && box == watched)
            return pasteSelection(box, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Drop:
        if (QLineEdit* box = TypingBox::LineOf(watched); box && box == watched)
            return dropFirstLine(box, static_cast<QDropEvent*>(event));
        break;
    case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched))
            takeOverMenuPaste(menu);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
