/*
 * Shows a plain-text label as a link whose colour follows its state: the active colour while a
 * left press is held, the visited colour once a click opened it, else the normal colour. A colour
 * that is not valid falls back to the palette's link colours. Each state change ends in
 * showCurrentColor().
 */
#include "controls/LinkLabel.h"

#include "platform/widgets/ReadableColours.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    showCurrentColor();
}

bool LinkLabel::SetUnderline(bool on)
{
    QFont linkFont = font();
    linkFont.setUnderline(on);
    setFont(linkFont);
    return true;
}

bool LinkLabel::SetLinkCursor(const QCursor& cursor)
{
    setCursor(cursor);
    return true;
}

bool LinkLabel::SetLinkColor(const QColor& color)
{
    normalColor_ = color;
    showCurrentColor();
    return true;
}

bool LinkLabel::SetVisitedColor(const QColor& color)
{
    visitedColor_ = color;
    showCurrentColor();
    return true;
}

bool LinkLabel::SetActiveColor(const QColor& color)
{
    activeColor_ = color;
    showCurrentColor();
    return true;
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Only a press that CanOpen() allows arms the click; without pressed_ the release opens
    // nothing.
    if (event->button() == Qt::LeftButton && CanOpen()) {
        pressed_ = true;
        showCurrentColor();
    }
    QLabel::mousePressEvent(event);
}

// A release away from the label cancels the click, as with any button.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        // The position is in the label's own coordinates, so rect() is the right test.
        if (rect().contains(event->position().toPoint())) {
            OpenLink();
            visited_ = true;
        }
        showCurrentColor();
    }
    QLabel::mouseReleaseEvent(event);
}

// Showing the colour changes the palette too; the same colour again changes nothing, so this ends.
void LinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showCurrentColor();
}

QColor LinkLabel::currentColor() const
{
    // The active colour has no palette fallback: unset, a pressed link keeps its visited or normal
    // colour.
    if (pressed_ && activeColor_.isValid())
        return activeColor_;
    if (visited_)
        return visitedColor_.isValid() ? visitedColor_ : palette().color(QPalette::LinkVisited);
    return normalColor_.isValid() ? normalColor_ : palette().color(QPalette::Link);
}

void LinkLabel::showCurrentColor()
{
    ReadableColours::SetForeground(this, currentColor());
}
