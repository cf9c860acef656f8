/*
 * Keeps a number within a range for a line-edit buddy. Each step first reads back the digits typed
 * into the buddy, moves by the step count, stops at an end or wraps past it, and writes the plain
 * number into the buddy. The arrow buttons and, with arrowKeys_ on, Up and Down in the buddy all
 * go through stepBy.
 */
#include "platform/widgets/WUpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

WUpDown::WUpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // No focus for the buttons, so the keyboard stays in the buddy while they are clicked.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void WUpDown::setBuddy(QLineEdit* buddy)
{
    if (buddy_) {
        buddy_->removeEventFilter(this);
        // This also drops the old buddy's destroyed handler, so deleting that buddy later leaves
        // buddy_ alone.
        disconnect(buddy_, nullptr, this, nullptr);
    }
    buddy_ = buddy;
    if (buddy_) {
        buddy_->installEventFilter(this);
        connect(buddy_, &QObject::destroyed, this, [this] { buddy_ = nullptr; });
    }
    writeBuddy();
}

void WUpDown::setRange(qint64 lower, qint64 upper)
{
    lower_ = lower;
    upper_ = upper;
}

void WUpDown::setPosition(qint64 position)
{
    position_ = bounded(position);
    writeBuddy();
}

qint64 WUpDown::bounded(qint64 value) const
{
    return qBound(qMin(lower_, upper_), value, qMax(lower_, upper_));
}

void WUpDown::stepBy(int steps)
{
    // Typed text counts first, so a step starts from what the buddy shows; text that is not a
    // number leaves position_ as it was.
    readBuddy();
    emit aboutToStep(position_, steps);
    const qint64 low = qMin(lower_, upper_);
    const qint64 high = qMax(lower_, upper_);
    // With a reversed range, such as lower 10 and upper 0, a step of +1 from 5 gives 4: up counts
    // toward upper.
    qint64 next = position_ + (upper_ >= lower_ ? steps : -steps);
    // With range 0 to 100 and position 100, a step of +1 gives 0 with wrap_ and 100 without it.
    if (next > high)
        next = wrap_ ? low : high;
    else if (next < low)
        next = wrap_ ? high : low;
    position_ = next;
    writeBuddy();
}

bool WUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (arrowKeys_ && watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Returning true swallows the key, so the line edit does not also handle it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void WUpDown::readBuddy()
{
    if (!buddy_)
        return;
    bool ok = false;
    const qint64 typed = buddy_->text().trimmed().toLongLong(&ok);
    if (ok)
        position_ = bounded(typed);
}

void WUpDown::writeBuddy()
{
    if (buddy_)
        buddy_->setText(QString::number(position_));
}
