#include "platform/widgets/ResizeShares.h"

#include <QResizeEvent>
#include <QStringList>

ResizeShares* ResizeShares::attach(QWidget* container)
{
    return new ResizeShares(container);
}

ResizeShares::ResizeShares(QWidget* container) : QObject(container), m_container(container), m_lastSize(container->size())
{
    for (QWidget* widget : container->findChildren<QWidget*>()) {
        const QStringList parts = widget->property(property).toString().split(QLatin1Char(','));
        if (parts.size() != 4)
            continue;
        Control control;
        control.widget = widget;
        for (int i = 0; i < 4; ++i)
            control.shares[i] = parts[i].trimmed().toInt();
        m_controls.push_back(control);
    }
    container->installEventFilter(this);
}

int ResizeShares::step(int delta, int share, int& remainder)
{
    const int scaled = delta * share + remainder;
    remainder = scaled % 100;
    return scaled / 100;
}

void ResizeShares::apply(int dx, int dy)
{
    for (Control& control : m_controls) {
        if (!control.widget)
            continue;
        QRect geometry = control.widget->geometry();
        geometry.translate(step(dx, control.shares[0], control.remainders[0]),
                           step(dy, control.shares[1], control.remainders[1]));
        geometry.setWidth(geometry.width() + step(dx, control.shares[2], control.remainders[2]));
        geometry.setHeight(geometry.height() + step(dy, control.shares[3], control.remainders[3]));
        control.widget->setGeometry(geometry);
    }
}

bool ResizeShares::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        apply(size.width() - m_lastSize.width(), size.height() - m_lastSize.height());
        m_lastSize = size;
    }
    return false;
}
