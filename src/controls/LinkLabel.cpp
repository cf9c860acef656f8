#include "controls/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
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
    return true;
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && CanOpen()) {
        showColor(activeColor_);
        pressed_ = true;
    }
    QLabel::mousePressEvent(event);
}

// A release away from the label cancels the click, as with any button.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (rect().contains(event->position().toPoint())) {
            OpenLink();
            visited_ = true;
        }
        showCurrentColor();
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::showColor(const QColor& color)
{
    if (!color.isValid())
        return;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void LinkLabel::showCurrentColor()
{
    showColor(visited_ ? visitedColor_ : normalColor_);
}
