#include "platform/widgets/WUpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

WUpDown::WUpDown(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void WUpDown::setBuddy(QLineEdit* buddy)
{
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
        disconnect(m_buddy, nullptr, this, nullptr);
    }
    m_buddy = buddy;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
        connect(m_buddy, &QObject::destroyed, this, [this] { m_buddy = nullptr; });
    }
    writeBuddy();
}

void WUpDown::setRange(qint64 lower, qint64 upper)
{
    m_lower = lower;
    m_upper = upper;
}

void WUpDown::setPosition(qint64 position)
{
    m_position = bounded(position);
    writeBuddy();
}

qint64 WUpDown::bounded(qint64 value) const
{
    return qBound(qMin(m_lower, m_upper), value, qMax(m_lower, m_upper));
}

void WUpDown::stepBy(int steps)
{
    readBuddy();
    const qint64 low = qMin(m_lower, m_upper);
    const qint64 high = qMax(m_lower, m_upper);
    qint64 next = m_position + (m_upper >= m_lower ? steps : -steps);
    if (next > high)
        next = m_wrap ? low : high;
    else if (next < low)
        next = m_wrap ? high : low;
    m_position = next;
    writeBuddy();
}

bool WUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (m_arrowKeys && watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void WUpDown::readBuddy()
{
    if (!m_buddy)
        return;
    bool ok = false;
    const qint64 typed = m_buddy->text().trimmed().toLongLong(&ok);
    if (ok)
        m_position = bounded(typed);
}

void WUpDown::writeBuddy()
{
    if (m_buddy)
        m_buddy->setText(QString::number(m_position));
}
